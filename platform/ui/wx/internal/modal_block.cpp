#include "platform/ui/wx/internal/modal_block.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace kv::ui::wx::internal {
namespace {

// The top-level window that holds the keyboard focus, or the active one.
wxWindow* activeTopLevel() {
    if (wxWindow* focus = wxWindow::FindFocus()) return wxGetTopLevelParent(focus);
    return wxGetActiveWindow();
}

// Whether `w` is still one of the program's top-level windows (it may have been destroyed
// while the modal window was up).
bool stillThere(const wxWindow* w) {
    for (const wxWindow* top : wxTopLevelWindows)
        if (top == w) return !top->IsBeingDeleted();
    return false;
}

} // namespace

// The toolkit's modal grab sends the clicks and keys meant for the other windows to the
// modal one, so they need not be disabled (which would grey them).
ModalBlock::ModalBlock(wxTopLevelWindow* modal) : modal_(modal), before_(activeTopLevel()) {
    if (before_ == modal_) before_ = nullptr;
    if (GtkWidget* w = modal_->GetHandle(); w && GTK_IS_WINDOW(w))
        gtk_window_set_modal(GTK_WINDOW(w), TRUE);
}

ModalBlock::~ModalBlock() {
    bool up = false;
    if (stillThere(modal_)) {
        if (GtkWidget* w = modal_->GetHandle(); w && GTK_IS_WINDOW(w))
            gtk_window_set_modal(GTK_WINDOW(w), FALSE);
        up = modal_->IsShown();
    }
    // Without a window manager nothing hands the keyboard back when a window goes: the
    // window the user worked in takes it again, with its own focused control.
    if (!up && before_ && stillThere(before_) && before_->IsShown()) before_->Raise();
}

} // namespace kv::ui::wx::internal
