/*
 * Loads licence and readme files into rich-text boxes and shows the readme in a small fixed dialog
 * that Escape or Enter hides. Plain ".txt" files are reflowed to the box width; other files load
 * as rich text. Under a right-to-left character set, the text's letters decide the reading
 * direction.
 */
#include "installer/setup/readme_form.h"

#include "installer/common/shared_windows.h"
#include "installer/common/system_queries.h"
#include "installer/setup/internal/text_reflow.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"

namespace kv::installer {
namespace {

constexpr int kTextMargins = 24; // pixels of a text box's width that its text cannot use

} // namespace

bool readsRightToLeft(std::string_view text) {
    int latin = 0;
    int other = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) ++latin;
        // Bytes outside both ranges count for neither side. For example, 3 Latin letters and 5
        // bytes from 224 to 250 give true, while equal counts give false.
        if (byte >= 224 && byte <= 250) ++other;
    }
    return latin < other;
}

void loadTextFile(ui::RichTextBox& box, std::string_view fileName, int charset) {
    const std::string name = fs::fileNamePart(fileName);
    const std::optional<std::string> content =
        name.empty() ? std::nullopt : fs::readFile(GetExeDir(true) + name);
    if (!content)
        box.setText("");
    else if (name.size() >= 4 &&
             text::equalsNoCase(std::string_view(name).substr(name.size() - 4), ".txt"))
        box.setText(internal::reflowForWidth(*content, [&box](std::string_view line) {
            // Lines are reflowed to fit the box width minus the 24 margin pixels, as measured in
            // the box's own font.
            return ui::app().backend().measureText(line, box.font()).width <=
                   box.width() - kTextMargins;
        }));
    else
        box.setRichText(*content);
    box.setLocked(true);
    box.setBackColor(ui::kWindowBackground);
    // The direction is set only under right-to-left character sets and is judged from the loaded
    // text.
    if (isRightToLeftCharset(charset)) box.setRightToLeft(readsRightToLeft(box.text()));
}

TReadmeForm::TReadmeForm() : ui::Form("ReadmeForm", ui::Units::Pixels) {
    using namespace ui;
    applyDesign({
        {.widget = this, .caption = "Readme", .geometry = {0, 0, 560, 420}},
        {.widget = &RichEdit1, .geometry = {0, 0, 552, 393}},
    });
    setBorderStyle(BorderStyle::FixedDialog);
    setCentredOnScreen(true);
    setKeyPreview(true);
    onKeyDown = [this](int& keyCode, int) { Form_KeyDown(keyCode); };
}

// Escape and Enter close the window, as a box's buttons would.
void TReadmeForm::Form_KeyDown(int& keyCode) {
    if (keyCode != ui::kKeyEscape && keyCode != ui::kKeyReturn) return;
    // The key is cleared so it goes no further. hide() rather than close keeps the form available
    // to be shown again.
    keyCode = 0;
    hide();
}

} // namespace kv::installer
