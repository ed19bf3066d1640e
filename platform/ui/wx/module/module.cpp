#include "platform/ui/wx/module/module_api.h"

#include "platform/ui/wx/wx_backend.h"

namespace kv::ui::wx {
namespace {

bool installBackend(int pixelsPerInch) {
    return install(pixelsPerInch) != nullptr;
}

std::unique_ptr<ControlHost> makePopupHost(std::unique_ptr<ControlHost> pages) {
    return std::make_unique<PopupHost>(std::move(pages));
}

const ModuleApi kApi{&installBackend, &setPixelsPerInch, &makePopupHost};

} // namespace
} // namespace kv::ui::wx

extern "C" __attribute__((visibility("default"))) const kv::ui::wx::ModuleApi*
kv_ui_wx_module_api() {
    return &kv::ui::wx::kApi;
}
