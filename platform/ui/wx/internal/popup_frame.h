#pragma once
// The dialog frame of a framed pop-up: a raised edge round the form's canvas, drawn by a
// window that fills the pop-up and keeps the canvas inside the edge.

class wxWindow;

namespace kv::ui::wx::internal {

// Width of the frame on each side, in pixels.
constexpr int kPopupFrameWidth = 3;

// The window that draws the frame inside `top`; the form's canvas is made its child and is
// kept inside the edge whenever the window changes size.
wxWindow* createPopupFrame(wxWindow* top);

} // namespace kv::ui::wx::internal
