/*
 * Carries out what the user does on forms and controls. Each public entry first checks that the
 * user could act: the control must be reachable, or the form shown and, except for close, enabled.
 * Then, where a real click or typing would, it moves the focus and calls the same model methods
 * the program uses, such as click, setText, setListIndex and the on-handlers. pressKey keeps a
 * fixed order: a menu shortcut first, then key down, key press and key up, with a key-preview form
 * seeing each phase before the control. Enter, Escape and access keys search the form's controls,
 * and the mouse entries only forward events to the control's handlers.
 */
#include "platform/ui/user_input.h"

#include "platform/ui/menu.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/user_controls.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kv::ui::user {
namespace {

// A control answers for itself. Any other widget counts only when it is a form that is both shown
// and enabled; anything else is false.
bool reachable(Widget& w) {
    if (auto* c = dynamic_cast<Control*>(&w)) return c->reachable();
    auto* f = dynamic_cast<Form*>(&w);
    return f && f->shown() && f->enabled();
}

// Focus follows the action only on controls that can take it; the others are acted on without
// moving the focus.
void focus(Control& c) {
    if (c.canFocus()) c.setFocus();
}

// The letter a caption marks with "&" ("&&" shows one ampersand), or 0.
char accessKey(const std::string& caption) {
    // Stopping at i + 1 < size keeps a trailing "&" from reading past the end. Example: in "Save
    // && &Quit" the pair at 5 is skipped by the extra ++i, and the "&" at 8 returns 'Q'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1];
        ++i;
    }
    return 0;
}

// The cast to unsigned char keeps tolower's argument in range for bytes above 127. The compare
// ignores case, so 's' matches "&Save".
bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

} // namespace

bool pressAccessKey(Form& form, char letter) {
    if (!form.shown() || !form.enabled() || letter == 0) return false;
    std::vector<Control*> order = form.controls();
    // stable_sort keeps the form's own order among equal tab indexes, so ties resolve the same way
    // on every press.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    for (auto at = order.begin(); at != order.end(); ++at) {
        auto* label = dynamic_cast<Label*>(*at);
        // Only the first reachable label in tab order whose marked letter matches is used. A
        // caption with no mark gives 0, which never equals a letter, because 0 was refused above.
        if (!label || !label->reachable() || !sameLetter(accessKey(label->caption()), letter))
            continue;
        // The next control that can take the focus, wrapping round to the first.
        for (std::size_t n = 1; n < order.size(); ++n) {
            // Example: with five controls and the label at position 3, n = 1..4 visits 4, 0, 1, 2,
            // so the label itself is never tried.
            Control* next =
                order[(static_cast<std::size_t>(at - order.begin()) + n) % order.size()];
            if (next->canFocus() && next->tabStop() && next->reachable()) {
                next->setFocus();
                return true;
            }
        }
        // A matching label takes the key even when no other control could take the focus.
        return true;
    }
    return false;
}

bool click(Control& control) {
    if (!control.reachable()) return false;
    focus(control);
    control.click();
    return true;
}

bool doubleClick(Control& control) {
    // onDblClick runs only after the single click has run, so it sees that click's effects; an
    // unreachable control gets neither.
    if (!click(control)) return false;
    if (control.onDblClick) control.onDblClick();
    return true;
}

bool typeText(TextBox& box, std::string text) {
    if (!box.reachable() || box.locked()) return false;
    // A maxLength of 0 or less means no limit. Example: maxLength 5 and "abcdefg" keep "abcde",
    // counted in chars of the string.
    if (box.maxLength() > 0 && static_cast<int>(text.size()) > box.maxLength())
        text.resize(static_cast<std::size_t>(box.maxLength()));
    focus(box);
    box.setText(std::move(text));
    return true;
}

bool typeText(ComboBox& box, std::string text) {
    // A drop-down list has no edit field, so typing into it is refused.
    if (!box.reachable() || box.style() == ComboStyle::DropDownList) return false;
    focus(box);
    box.setText(std::move(text));
    return true;
}

bool setChecked(CheckBox& box, bool on) {
    if (!box.reachable()) return false;
    focus(box);
    // A box already in the wanted state is still focused and true is returned, but no click runs.
    if (box.checked() != on) box.click();
    return true;
}

bool choose(ListControl& list, int i) {
    // An index outside 0 .. listCount() - 1 is refused before the focus moves.
    if (!list.reachable() || i < 0 || i >= list.listCount()) return false;
    focus(list);
    list.setListIndex(i);
    return true;
}

bool checkItem(ListBox& list, int i, bool on) {
    // Refused as well on a list without check boxes.
    if (!list.reachable() || !list.checkBoxes() || i < 0 || i >= list.listCount()) return false;
    focus(list);
    list.setItemChecked(i, on);
    return true;
}

bool pressKey(Control& control, int keyCode, int shift) {
    if (!reachable(control)) return false;
    // A menu shortcut the user could pick runs its item; the control never sees the key.
    Form* owner = control.form();
    // When no item matches or pickMenu refuses, the key goes on to the form and the control as
    // usual.
    if (Menu* item = owner ? shortcutItem(*owner, keyCode, shift) : nullptr;
        item && pickMenu(*item))
        return true;
    // A form with key preview sees each event first and may swallow it.
    Form* preview = owner && owner->keyPreview() ? owner : nullptr;
    // Each phase works on its own copy of the code. A handler can set it to 0 to swallow it, and
    // the next handler gets whatever the previous one left.
    int key = keyCode;
    if (preview && preview->onKeyDown) preview->onKeyDown(key, shift);
    if (key != 0 && control.onKeyDown) control.onKeyDown(key, shift);
    // Ctrl and Alt make no character of a printable key.
    const bool printable = key >= 32 && key < 127 && (shift & (kCtrlMask | kAltMask)) == 0;
    // Key press runs for Backspace (8), Enter (13), Escape (27) and printable ASCII. Example: 'A'
    // with Ctrl gets only key down and key up.
    if (key != 0 && (key == 8 || key == 13 || key == 27 || printable)) {
        int ascii = key;
        if (preview && preview->onKeyPress) preview->onKeyPress(ascii);
        if (ascii != 0 && control.onKeyPress) control.onKeyPress(ascii);
    }
    // Key up starts again from the original code, so swallowing key down or key press does not
    // stop it.
    int up = keyCode;
    if (preview && preview->onKeyUp) preview->onKeyUp(up, shift);
    if (up != 0 && control.onKeyUp) control.onKeyUp(up, shift);
    return true;
}

namespace {

bool pressButton(Form& form, bool wantDefault) {
    if (!form.shown() || !form.enabled()) return false;
    for (Control* c : form.controls()) {
        auto* b = dynamic_cast<CommandButton*>(c);
        // An unreachable match is skipped and the search goes on, so a later button with the same
        // flag can still take the press.
        if (b && (wantDefault ? b->isDefault() : b->isCancel()) && b->reachable()) {
            b->click();
            return true;
        }
    }
    return false;
}

bool mouse(Control& control, const std::function<void(const MouseEvent&)>& handler,
           const MouseEvent& event) {
    // No focus moves for mouse events; a set handler gets the event unchanged.
    if (!control.reachable()) return false;
    if (handler) handler(event);
    return true;
}

} // namespace

bool pressEnter(Form& form) {
    return pressButton(form, true);
}

bool pressEscape(Form& form) {
    return pressButton(form, false);
}

bool mouseDown(Control& control, const MouseEvent& event) {
    return mouse(control, control.onMouseDown, event);
}

bool mouseUp(Control& control, const MouseEvent& event) {
    return mouse(control, control.onMouseUp, event);
}

bool mouseMove(Control& control, const MouseEvent& event) {
    return mouse(control, control.onMouseMove, event);
}

bool mouseEnter(Control& control) {
    if (!control.reachable()) return false;
    if (control.onMouseEnter) control.onMouseEnter();
    return true;
}

bool mouseLeave(Control& control) {
    if (!control.reachable()) return false;
    if (control.onMouseLeave) control.onMouseLeave();
    return true;
}

bool close(Form& form) {
    if (!form.shown()) return false;
    // Only shown is checked, not enabled. The result is whatever the form's close reports for the
    // control-menu unload mode.
    return form.close(UnloadMode::FromControlMenu);
}

} // namespace kv::ui::user
