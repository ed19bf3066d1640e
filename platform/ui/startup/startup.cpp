/*
 * Chooses and installs the window backend. KV_UI picks headless or wx by name; otherwise, a
 * display picks wx. When wx is chosen but its module cannot be opened or will not install, a line
 * goes to standard error and the headless backend is installed instead. Host windows can be opened
 * only under wx.
 */
#include "platform/ui/startup/startup.h"

#include "platform/process/shell.h"
#include "platform/text/ansi.h"
#include "platform/ui/control_host.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/startup/internal/wx_module.h"

#include <cstdio>
#include <cstdlib>

namespace kv::ui {

// Any other value of kvUi, including an empty one, leaves the choice to display.
BackendKind chooseBackend(const char* kvUi, bool display) {
    if (kvUi && text::equalsNoCase(kvUi, "headless")) return BackendKind::Headless;
    if (kvUi && text::equalsNoCase(kvUi, "wx")) return BackendKind::Wx;
    return display ? BackendKind::Wx : BackendKind::Headless;
}

namespace {

bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

BackendKind installBackendFromEnvironment(bool webViews) {
    if (chooseBackend(std::getenv("KV_UI"), displayAvailable()) == BackendKind::Wx) {
        const wx::ModuleApi* module = internal::openWxModule(webViews);
        if (module && module->install(96)) {
            process::setHostOpenerEnabled(true); // only the wx backend opens host windows
            return BackendKind::Wx;
        }
        std::fputs("KV_UI: the wx backend cannot start here; using headless\n", stderr);
    }
    headless::install();
    process::setHostOpenerEnabled(false);
    return BackendKind::Headless;
}

// Without an opened module, a null pages gives a fresh ControlHost, so the caller always gets a
// host.
std::unique_ptr<ControlHost> realWindowsHost(std::unique_ptr<ControlHost> pages) {
    if (const wx::ModuleApi* module = internal::openedWxModule())
        return module->popupHost(std::move(pages));
    return pages ? std::move(pages) : std::make_unique<ControlHost>();
}

} // namespace kv::ui
