/*
 * Fills the single table of entry points the wx module exports: installing reports only whether a
 * backend came up, pixels per inch fall back to 0 without display metrics, and pop-up hosts wrap
 * the page host given.
 */
#include "platform/ui/wx/module/module_api.h"

#include "platform/ui/wx/display.h"
#include "platform/ui/wx/wx_backend.h"

namespace kv::ui::wx {
namespace {

bool installBackend(int pixelsPerInch) {
    return install(pixelsPerInch) != nullptr;
}

int displayPixelsPerInch() {
    const std::optional<DisplayMetrics> display = displayMetrics();
    return display ? display->pixelsPerInch : 0;
}

std::unique_ptr<ControlHost> makePopupHost(std::unique_ptr<ControlHost> pages) {
    return std::make_unique<PopupHost>(std::move(pages));
}

const ModuleApi kApi{&installBackend, &setPixelsPerInch, &displayPixelsPerInch, &makePopupHost};

} // namespace
} // namespace kv::ui::wx

// C linkage and default visibility let the program find this by the name in kWxModuleApiSymbol;
// the table is a namespace-scope constant, so the pointer returned stays valid.
extern "C" __attribute__((visibility("default"))) const kv::ui::wx::ModuleApi*
kv_ui_wx_module_api() {
    return &kv::ui::wx::kApi;
}
