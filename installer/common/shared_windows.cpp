/*
 * These are shared helpers for installer windows: font and right-to-left setup, placement of a
 * control from a named position plus offsets, hover underlining, and bold markup in read-only rich
 * text boxes. PlaceForm resolves the name through AlignmentIndex, whose table order matches
 * PlaceForm's switch cases. SetEditText expands escapes, applies the markup, then styles the box
 * to blend with its parent.
 */
#include "installer/common/shared_windows.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/messages.h"
#include "installer/common/system_queries.h"
#include "platform/system/machine.h"
#include "platform/text/ansi.h"
#include "platform/ui/buttons.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace kv::installer {
namespace {

// The position of each name is its case number in PlaceForm; index 0 is the default.
constexpr std::array<std::string_view, 10> kPlacements = {
    "Center",     "Top/Left",      "Top/Right",   "Bottom/Left",  "Bottom/Right",
    "Top/Center", "Bottom/Center", "Left/Center", "Right/Center", "Hide"};

void setUnderline(ui::Widget& w, bool on) {
    // The font is copied, changed and set back, so the other font attributes stay as they were.
    ui::Font font = w.font();
    font.underline = on;
    w.setFont(font);
}

} // namespace

void SetDefaultFont(ui::Font& font) {
    // Only the face name changes; size and style are kept.
    font.name = "Tahoma";
}

bool isRightToLeftCharset(int charset) {
    // These are the only two charset values treated as right-to-left.
    return charset == 177 || charset == 178;
}

void ApplyBiDiMode(ui::Widget& control, int charset) {
    if (isRightToLeftCharset(charset)) control.setRightToLeft(true);
}

int AlignmentIndex(std::string_view name) {
    // An unknown name stays 0, which is Center. If names repeated, the last match would win.
    int found = 0;
    for (std::size_t i = 0; i < kPlacements.size(); ++i)
        if (text::equalsNoCase(kPlacements[i], name)) found = static_cast<int>(i);
    return found;
}

int placementOffset(const std::string& text) {
    // strtoll gives 0 for a non-number. The clamp keeps the int cast in range: "-2500000" gives
    // -1000000.
    return static_cast<int>(
        std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), -1000000, 1000000));
}

PlacementRecord readPlacementRecord(std::string_view location) {
    const std::vector<std::string_view> items = listItems(location);
    const auto item = [&](std::size_t i) {
        return std::string(i < items.size() ? items[i] : std::string_view());
    };
    // Item 0 is the placement name, and items 1 and 2 are the two offsets; missing items give ""
    // and 0.
    return {item(0), placementOffset(item(1)), placementOffset(item(2))};
}

void PlaceForm(ui::Widget& control, std::string_view placement, int freeHeight, int margin, int top,
               int left, int freeWidth) {
    const int fw = freeWidth, fh = freeHeight, m = margin;
    // These are the coordinates passed to move, that is, the control's top-left corner. The
    // control's width is subtracted only for Hide. With left 0, freeWidth 800 and margin 10,
    // Top/Right gives x 790.
    int x = left + fw / 2, y = top + fh / 2;
    switch (AlignmentIndex(placement)) {
    case 1:
        x = left + m, y = top + m;
        break;
    case 2:
        x = left + fw - m, y = top + m;
        break;
    case 3:
        x = left + m, y = top + fh - m;
        break;
    case 4:
        x = left + fw - m, y = top + fh - m;
        break;
    case 5:
        y = top + m;
        break;
    case 6:
        y = top + fh - m;
        break;
    case 7:
        x = left + m;
        break;
    case 8:
        x = left + fw - m;
        break;
    case 9:
        // The right and bottom edges end up 5 pixels from the origin, so only a small corner of
        // the control stays within view.
        x = 5 - control.width(), y = 5 - control.height();
        break;
    default:
        break;
    }
    control.move(x, y);
}

void TFakeForm::btnEnter(ui::Widget& sender) {
    setUnderline(sender, true);
}

void TFakeForm::btnExit(ui::Widget& sender) {
    setUnderline(sender, false);
}

void SetHoverEffects(ui::Form& form) {
    // Without a theme no handlers are attached at all.
    if (!IsThemed()) return;
    for (ui::Control* c : form.controls()) {
        if (!dynamic_cast<ui::CheckBox*>(c) && !dynamic_cast<ui::OptionButton*>(c)) continue;
        // Only check boxes and option buttons get the underline-on-hover handlers; the lambdas
        // capture the control pointer.
        c->onMouseEnter = [c] { TFakeForm::btnEnter(*c); };
        c->onMouseLeave = [c] { TFakeForm::btnExit(*c); };
    }
}

void ApplyTextMarkup(ui::RichTextBox& box, std::string_view text) {
    // Tags are looked for in an upper-cased copy; what is appended comes from the text.
    std::string rest(text), upper = text::toUpper(text), shown;
    std::vector<ui::TextRun> runs;
    // Each pass removes the first "<B>" and then the first "</B>" still left. Both strings are cut
    // by the same amounts, so positions in the upper-cased copy index the original.
    for (bool found = true; found;) {
        found = false;
        if (const auto open = upper.find("<B>"); open != std::string::npos) {
            shown += rest.substr(0, open);
            rest.erase(0, open + 3);
            upper.erase(0, open + 3);
            found = true;
        }
        if (const auto close = upper.find("</B>"); close != std::string::npos) {
            // The run starts at the shown text's current length and spans the text before the
            // close tag. "a<b>xy</b>z" shows "axyz" and bolds start 1, length 2. Runs beyond
            // kMaxBoldRuns are still shown but not bolded.
            if (runs.size() < kMaxBoldRuns)
                runs.push_back({static_cast<int>(shown.size()), static_cast<int>(close)});
            shown += rest.substr(0, close);
            rest.erase(0, close + 4);
            upper.erase(0, close + 4);
            found = true;
        }
    }
    shown += rest;
    box.setText(std::move(shown));
    for (const ui::TextRun& run : runs)
        box.setBold(run.start, run.length);
}

void SetEditText(ui::RichTextBox& box, std::string_view text) {
    // On screens above 96 pixels per inch the font is set to size 7 before the text goes in.
    if (machine::current().profile().screen.pixelsPerInch > 96) {
        ui::Font font = box.font();
        font.size = 7;
        box.setFont(font);
    }
    ApplyTextMarkup(box, ExpandEscapes(text));
    const ui::Widget* parent = box.container();
    // When there is no container, the form supplies the background colour.
    if (!parent) parent = box.form();
    // A parent colour, no border, locked and no tab stop make the box read like a label.
    box.setBackColor(parent->backColor());
    box.setBorderStyle(ui::BorderStyle::None);
    box.setLocked(true);
    box.setTabStop(false);
}

void MakeRightToLeft(ui::RichTextBox*& box, int charset) {
    // Nothing changes unless there is a box and the charset is right-to-left.
    if (!box || !isRightToLeftCharset(charset)) return;
    // What the replacement does not take over itself.
    const ui::Font font = box->font();
    const bool tabStop = box->tabStop();
    const bool enabled = box->enabled();
    // The caller's pointer is redirected to the replacement box, which receives the font, tab stop
    // and enabled state saved above.
    box = &box->replaceWithNew(true);
    box->setFont(font);
    box->setTabStop(tabStop);
    box->setEnabled(enabled);
}

} // namespace kv::installer
