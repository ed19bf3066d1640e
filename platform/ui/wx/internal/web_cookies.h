#pragma once
// The web view's own cookie jar kept in step with the control host's: before a page is
// shown, what pages changed in the view's jar is handed back to the host and the host's
// cookies are put in its place, so the pictures, frames and scripts the view fetches by
// itself carry the same cookies as the pages loaded through the host.

#include <functional>

class wxWindow;

namespace kv::ui::wx::internal {

// Brings the jar of the web view `view` in step (see above), then runs `show` on the GUI
// thread; `show` runs at once when the view has no jar of its own to keep.
void withPageCookies(wxWindow* view, std::function<void()> show);

} // namespace kv::ui::wx::internal
