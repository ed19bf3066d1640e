#pragma once
// The web engine under the toolkit's web view paints nothing when only part of it is exposed
// (where a menu or a drop-down list closed over it), so what lies below it (the list it
// covers) shows through there. The view is redrawn whole instead.

class wxWindow;

namespace kv::ui::wx::internal {

// Makes every partial redraw of the web view `view` one of the whole view.
void redrawWhole(wxWindow* view);

} // namespace kv::ui::wx::internal
