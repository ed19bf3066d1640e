/*
 * Reads and lowers the shared-file reference counts, kept as DWORD values named by file path under
 * the SharedDLLs key.
 */
#include "installer/uninstall/shared_dll.h"

#include "installer/common/registry_primitives.h"

namespace kv::installer::uninstall {
namespace {

constexpr const char* kSharedDlls =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// A count as the removal reads it: a signed number, anything below 0 read as 0.
std::uint32_t countOf(const registry::Value& value) {
    // A DWORD above 0x7FFFFFFF turns negative here and reads as 0, as does a value dwordOf yields
    // nothing for.
    const auto count = static_cast<std::int32_t>(registry::dwordOf(value).value_or(0));
    return count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

} // namespace

std::uint32_t DecSharedDll(std::string_view filePath) {
    const RegPath p = SplitRegPath(kSharedDlls);
    registry::Key key;
    // The key is created when absent. A failure, or a file without a value, changes nothing and
    // returns 0.
    if (registry::createKey(p.root, p.subKey, key) != registry::Status::Success) return 0;
    registry::Value value;
    if (registry::queryValue(key, filePath, value) != registry::Status::Success) return 0;
    const std::uint32_t count = countOf(value);
    // For example, 3 becomes 2, and 1 or 0 becomes 0.
    const std::uint32_t lowered = count > 1 ? count - 1 : 0;
    registry::setValue(key, filePath, registry::dwordValue(lowered));
    // The 0 is written before the delete, so a failed delete leaves 0 rather than the old count.
    if (lowered == 0) registry::deleteValue(key, filePath);
    return lowered;
}

std::uint32_t sharedDllCount(std::string_view filePath) {
    const RegPath p = SplitRegPath(kSharedDlls);
    registry::Key key;
    registry::Value value;
    if (registry::openKey(p.root, p.subKey, key) != registry::Status::Success ||
        registry::queryValue(key, filePath, value) != registry::Status::Success)
        return 0;
    return countOf(value);
}

} // namespace kv::installer::uninstall
