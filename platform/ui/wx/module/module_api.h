#pragma once
// What the wx backend's shared module hands the program that opens it for real windows
// (platform/ui/startup): one table of entry points, returned by kv_ui_wx_module_api().

#include <memory>

namespace kv::ui {
class ControlHost;
}

namespace kv::ui::wx {

struct ModuleApi {
    // Resets the application and installs the wx backend, fonts sized for a display of
    // `pixelsPerInch`; false (nothing installed) when the toolkit cannot start.
    bool (*install)(int pixelsPerInch);
    // Sizes the fonts of real windows for a display of `pixelsPerInch`.
    void (*setPixelsPerInch)(int pixelsPerInch);
    // The pixels per inch the display's desktop sizes its fonts by; 0 when unknown.
    int (*displayPixelsPerInch)();
    // The control host of real windows: pop-up menus at the pointer, pages from `pages`.
    std::unique_ptr<ControlHost> (*popupHost)(std::unique_ptr<ControlHost> pages);
};

} // namespace kv::ui::wx

// The name the program looks the table up by.
inline constexpr const char* kWxModuleApiSymbol = "kv_ui_wx_module_api";
