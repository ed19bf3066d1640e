/*
 * Each routine splits its full path once with SplitRegPath and works on the resulting RegPath.
 * Deletion passes through isProtectedKey first, so a short or mistyped path cannot wipe a whole
 * hive branch. RegistryOp reads a record's install or uninstall action and turns Create into a
 * typed value write and Remove into a key-tree delete.
 */
#include "installer/common/registry_ops.h"

#include "installer/common/internal/actions.h"
#include "installer/common/registry_primitives.h"
#include "platform/text/ansi.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace kv::installer {
namespace {

using registry::Status;

// The text's number as the conversion routines read it; 0 when it is not one.
std::uint32_t numberOf(std::string_view text) {
    // Read as 64-bit so that both the full unsigned DWORD range and negative numbers fit before
    // the range check.
    std::int64_t number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars rejects a leading '+', so it is skipped here; "+7" gives 7.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, number);
    // Trailing text fails the end check ("12a" gives 0). Negatives in range wrap in the cast: "-1"
    // gives 4294967295.
    if (ec != std::errc() || end != last || number < INT32_MIN || number > UINT32_MAX) return 0;
    return static_cast<std::uint32_t>(number);
}

// Keys a removal must never take with it: a root key, HKEY_LOCAL_MACHINE\Software and
// \SYSTEM, HKEY_CURRENT_USER\Software (empty path components ignored).
bool isProtectedKey(const RegPath& p) {
    // Empty components are dropped, so "\Software\" and "Software" both yield the single part
    // "Software".
    std::vector<std::string_view> parts;
    for (std::string_view rest = p.subKey; !rest.empty();) {
        const std::size_t slash = rest.find('\\');
        const std::string_view part = rest.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // An empty sub-key names the root itself.
    if (parts.empty()) return true;
    // Any deeper key is deletable: "Software\Vendor" under HKEY_LOCAL_MACHINE has two parts and is
    // not protected.
    if (parts.size() > 1) return false;
    const bool software = text::equalsNoCase(parts[0], "Software");
    switch (p.root.root) {
    case registry::Root::LocalMachine:
        return software || text::equalsNoCase(parts[0], "SYSTEM");
    case registry::Root::CurrentUser:
        return software;
    default:
        return false;
    }
}

bool keyExists(const RegPath& p) {
    registry::Key key;
    return registry::openKey(p.root, p.subKey, key) == Status::Success;
}

} // namespace

bool RegKeyExists(std::string_view keyPath) {
    return keyExists(SplitRegPath(keyPath));
}

std::string RegReadString(std::string_view keyPath, std::string_view valueName, bool& isDword) {
    isDword = false;
    const RegPath p = SplitRegPath(keyPath);
    registry::Key key;
    registry::Value value;
    if (registry::openKey(p.root, p.subKey, key) != Status::Success ||
        registry::queryValue(key, valueName, value) != Status::Success)
        return {};
    // isDword is set even when dwordOf yields nothing; the text is then "0".
    if (value.type == registry::ValueType::Dword) {
        isDword = true;
        return std::to_string(registry::dwordOf(value).value_or(0));
    }
    return registry::textOf(value);
}

bool RegDeleteKeyIfExists(const RegPath& p) {
    // Checked before existence, so a protected key gives false even when it is absent.
    if (isProtectedKey(p)) return false;
    // A missing key counts as removed, and deleteTree is not called.
    if (!keyExists(p)) return true;
    return registry::deleteTree(p.root, p.subKey) == Status::Success;
}

bool RegDeleteKeyIfExists(std::string_view keyPath) {
    return RegDeleteKeyIfExists(SplitRegPath(keyPath));
}

bool RegWriteTyped(std::string_view keyPath, std::string_view valueName, std::string_view valueText,
                   std::string_view type) {
    const RegPath p = SplitRegPath(keyPath);
    registry::Key key;
    // The key is created before the type is looked at, so an unknown type still leaves the key
    // behind and returns true.
    if (registry::createKey(p.root, p.subKey, key) != Status::Success) return false;
    if (text::equalsNoCase(type, "String"))
        return registry::setValue(key, valueName, registry::stringValue(valueText)) ==
               Status::Success;
    if (text::equalsNoCase(type, "Integer"))
        return registry::setValue(key, valueName, registry::dwordValue(numberOf(valueText))) ==
               Status::Success;
    return true;
}

bool RegistryOp(const RegistryRecord& record, bool install) {
    switch (internal::actionOf(recordAction(record, install))) {
    case internal::Action::Create:
        return RegWriteTyped(record.keyPath, record.valueName, record.valueData, record.valueType);
    case internal::Action::Remove:
        return RegDeleteKeyIfExists(record.keyPath);
    case internal::Action::None:
        break;
    }
    // Action::None, and any action that returns nothing else, reports failure.
    return false;
}

bool RegistryOp(std::string_view record, bool install) {
    return RegistryOp(readRegistryRecord(record), install);
}

} // namespace kv::installer
