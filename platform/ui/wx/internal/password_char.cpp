#include "platform/ui/wx/internal/password_char.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace kv::ui::wx::internal {

// The toolkit's entry shows its own bullet unless told the character.
void showPasswordChar(wxWindow* text, char c) {
    GtkWidget* widget = text ? text->GetHandle() : nullptr;
    if (!widget || !GTK_IS_ENTRY(widget) || c == '\0') return;
    gtk_entry_set_invisible_char(GTK_ENTRY(widget),
                                 static_cast<gunichar>(static_cast<unsigned char>(c)));
}

} // namespace kv::ui::wx::internal
