#pragma once
// A window shown modally: the program's other windows take no input while it is up, yet keep
// their look (nothing is greyed), and the window that was active gets the keyboard back
// when it goes.

class wxTopLevelWindow;
class wxWindow;

namespace kv::ui::wx::internal {

class ModalBlock {
public:
    // `modal` is shown (or about to be); the active window is remembered.
    explicit ModalBlock(wxTopLevelWindow* modal);
    // Lifts the block and gives the keyboard back to the window active before, when that
    // window is still shown. Hide the modal window first.
    ~ModalBlock();
    ModalBlock(const ModalBlock&) = delete;
    ModalBlock& operator=(const ModalBlock&) = delete;

private:
    wxTopLevelWindow* modal_;
    wxWindow* before_; // the top-level window active before, if any
};

} // namespace kv::ui::wx::internal
