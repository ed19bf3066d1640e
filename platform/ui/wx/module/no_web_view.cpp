// The web view of a module built without the toolkit's: browser controls get no page
// (createWebView's "no web view" answer), so the web engine is never loaded.
#include "platform/ui/wx/internal/web_view.h"

namespace kv::ui::wx::internal {

wxWindow* createWebView(WebBrowser&, wxWindow*, const wxRect&) {
    return nullptr;
}

void showDocument(WebBrowser&, wxWindow*) {}

void bindWebView(WebBrowser&, wxWindow*, const Input&) {}

} // namespace kv::ui::wx::internal
