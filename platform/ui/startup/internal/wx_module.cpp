#include "platform/ui/startup/internal/wx_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace kv::ui::internal {
namespace {

// The module opened, for the whole process (it is never closed: the toolkit stays started).
const wx::ModuleApi* g_module = nullptr;

// Where the module is looked for: beside the program's host file, then where the build put it.
std::string modulePath(bool webViews) {
    const std::filesystem::path built = webViews ? KV_WX_WEB_MODULE_PATH : KV_WX_MODULE_PATH;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = self.parent_path() / built.filename();
        if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
    }
    return built.string();
}

} // namespace

const wx::ModuleApi* openWxModule(bool webViews) {
    if (g_module) return g_module;
    const std::string path = modulePath(webViews);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "KV_UI: %s\n", ::dlerror());
        return nullptr;
    }
    using Entry = const wx::ModuleApi* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, kWxModuleApiSymbol));
    if (!entry) {
        std::fprintf(stderr, "KV_UI: %s has no %s\n", path.c_str(), kWxModuleApiSymbol);
        return nullptr;
    }
    g_module = entry();
    return g_module;
}

const wx::ModuleApi* openedWxModule() {
    return g_module;
}

} // namespace kv::ui::internal
