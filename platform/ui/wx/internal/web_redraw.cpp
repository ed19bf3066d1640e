#include "platform/ui/wx/internal/web_redraw.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

namespace kv::ui::wx::internal {
namespace {

constexpr const char* kWholeAsked = "kv-whole-redraw-asked";

// Before the engine paints: a redraw of part of the view asks for one of the whole view,
// once (a view that is itself partly hidden is never wholly exposed).
gboolean beforeDraw(GtkWidget* widget, cairo_t* cr, gpointer) {
    if (g_object_get_data(G_OBJECT(widget), kWholeAsked)) {
        g_object_set_data(G_OBJECT(widget), kWholeAsked, nullptr);
        return FALSE;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    if (x1 > 0 || y1 > 0 || x2 < gtk_widget_get_allocated_width(widget) ||
        y2 < gtk_widget_get_allocated_height(widget)) {
        g_object_set_data(G_OBJECT(widget), kWholeAsked, GINT_TO_POINTER(1));
        gtk_widget_queue_draw(widget);
    }
    return FALSE;
}

} // namespace

void redrawWhole(wxWindow* window) {
    auto* view = dynamic_cast<wxWebView*>(window);
    if (!view || !view->GetNativeBackend()) return;
    auto* native = static_cast<GObject*>(view->GetNativeBackend());
    if (!WEBKIT_IS_WEB_VIEW(native)) return;
    g_signal_connect(native, "draw", G_CALLBACK(beforeDraw), nullptr);
}

} // namespace kv::ui::wx::internal
