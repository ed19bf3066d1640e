/*
 * A full registry path is parsed into a root and a sub-key, and values are read, written and
 * deleted under it. The INI routines map a machine path to a host file before calling the profile
 * functions. Either path form works for the string routines: the text form splits and forwards to
 * the RegPath form.
 */
#include "installer/common/registry_primitives.h"

#include "installer/common/internal/machine_files.h"
#include "platform/ini/ini_file.h"
#include "platform/text/ansi.h"

namespace kv::installer {
namespace {

// The platform's buffer for a value read as text.
constexpr std::size_t kValueBuffer = 2048;

} // namespace

registry::Key RootKeyOf(std::string_view rootName) {
    // An unrecognised name quietly becomes HKEY_CURRENT_USER; no error is reported.
    return registry::rootKey(registry::rootByName(rootName).value_or(registry::Root::CurrentUser));
}

RegPath SplitRegPath(std::string_view fullPath) {
    const std::string_view path = text::trim(fullPath, text::TrimSet::Spaces);
    const auto slash = path.find('\\');
    // A path needs both an "HKEY_" prefix and a backslash to carry a root. "HKEY_LOCAL_MACHINE"
    // alone becomes a sub-key of that name under HKEY_CURRENT_USER.
    if (path.size() < 5 || !text::equalsNoCase(path.substr(0, 5), "HKEY_") ||
        slash == std::string_view::npos)
        return {registry::rootKey(registry::Root::CurrentUser), std::string(path)};
    // "HKEY_LOCAL_MACHINE\Software\X" gives the root HKEY_LOCAL_MACHINE and the sub-key
    // "Software\X". An unknown root name such as "HKEY_FOO\x" gives HKEY_CURRENT_USER and the
    // sub-key "x".
    return {RootKeyOf(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

bool RegWriteString(std::string_view keyPath, std::string_view valueName, std::string_view text) {
    return RegWriteString(SplitRegPath(keyPath), valueName, text);
}

bool RegWriteString(const RegPath& p, std::string_view valueName, std::string_view text) {
    registry::Key key;
    if (registry::createKey(p.root, p.subKey, key) != registry::Status::Success) return false;
    return registry::setValue(key, valueName, registry::stringValue(text)) ==
           registry::Status::Success;
}

std::string RegReadValue(std::string_view keyPath, std::string_view valueName,
                         std::string_view defaultValue) {
    return RegReadValue(SplitRegPath(keyPath), valueName, defaultValue);
}

std::string RegReadValue(const RegPath& p, std::string_view valueName,
                         std::string_view defaultValue) {
    registry::Key key;
    registry::Value value;
    // A value with more than 2048 bytes of data is treated as unreadable and yields the default.
    if (registry::openKey(p.root, p.subKey, key) != registry::Status::Success ||
        registry::queryValue(key, valueName, value) != registry::Status::Success ||
        value.data.size() > kValueBuffer)
        return std::string(defaultValue);
    if (value.type == registry::ValueType::Dword) {
        // A DWORD that dwordOf cannot decode falls through and is returned through textOf.
        if (const auto number = registry::dwordOf(value)) return std::to_string(*number);
    }
    return registry::textOf(value);
}

bool RegDeleteValueAt(std::string_view keyPath, std::string_view valueName) {
    const RegPath p = SplitRegPath(keyPath);
    registry::Key key;
    return registry::openKey(p.root, p.subKey, key) == registry::Status::Success &&
           registry::deleteValue(key, valueName) == registry::Status::Success;
}

std::string IniReadString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
    return ini::getProfileString(section, key, defaultValue, internal::profileHostFile(file),
                                 ini::kDefaultBuffer);
}

bool IniWriteString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value) {
    const std::string host = internal::writableProfileHostFile(file);
    // An empty host name means no writable file, so nothing is written.
    return !host.empty() && ini::writeProfileString(section, key, value, host);
}

} // namespace kv::installer
