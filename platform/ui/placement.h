#pragma once
// Placing a form on the screen the application shows its windows on.

namespace kv::ui {

class Form;

// Moves the form so that its centre is the screen's centre (in the form's units: twips at
// the screen's pixels per inch, or pixels).
void centreOnScreen(Form& form);

} // namespace kv::ui
