#include "platform/ui/wx/display.h"

#include <wx/app.h>
#include <wx/display.h>

#include <gtk/gtk.h>

#include <cmath>

namespace kv::ui::wx {

std::optional<DisplayMetrics> displayMetrics() {
    if (!wxTheApp || wxDisplay::GetCount() == 0) return std::nullopt;
    const wxDisplay display(0u);
    const wxRect whole = display.GetGeometry();
    const wxRect work = display.GetClientArea();
    DisplayMetrics m;
    m.size = {whole.width, whole.height};
    m.workArea = {work.x, work.y, work.width, work.height};
    // The resolution the toolkit sizes its fonts by (the desktop's font scale); 96 when
    // the desktop sets none.
    if (GdkScreen* screen = gdk_screen_get_default()) {
        const double dpi = gdk_screen_get_resolution(screen);
        if (dpi > 0) m.pixelsPerInch = static_cast<int>(std::lround(dpi));
    }
    return m;
}

} // namespace kv::ui::wx
