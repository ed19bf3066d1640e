#pragma once
// The character a password box shows for each character typed.

class wxWindow;

namespace kv::ui::wx::internal {

// Shows `c` (a single-byte character) in place of each character of a one-line text control.
void showPasswordChar(wxWindow* text, char c);

} // namespace kv::ui::wx::internal
