/*
 * Writes and reads the installer's registry entries under HKEY_LOCAL_MACHINE: the uninstall entry,
 * the size cache, user registration, the program key, App Paths, the registered owner and
 * organization, and shared-DLL counts. Key paths are built as text, split by SplitRegPath, and
 * written through RegWriteString or the registry primitives. The size cache value is a fixed-size
 * binary record built byte by byte from the program file name and the current time.
 * WriteUninstallEntry, WriteInstallSize and WriteUserRegistration return the key path they used,
 * or empty when they refuse or fail.
 */
#include "installer/common/install_registry.h"

#include "installer/common/registry_primitives.h"
#include "installer/common/system_queries.h"
#include "installer/common/text_utils.h"
#include "platform/text/ansi.h"

#include <array>
#include <chrono>

namespace kv::installer {
namespace {

constexpr const char* kMachine = "HKEY_LOCAL_MACHINE\\";
constexpr const char* kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr std::size_t kSlowInfoSize = 552;
constexpr std::size_t kNameOffset = 28;
// (552 - 28) / 2 = 262 UTF-16 units fit after the header.
constexpr std::size_t kNameUnits = (kSlowInfoSize - kNameOffset) / 2;

std::string uninstallKey(std::string_view program) {
    return std::string(kCurrentVersion) + "\\UnInstall\\" + std::string(program);
}

std::string appPathsKey(std::string_view programFile) {
    return std::string(kMachine) + kCurrentVersion + "\\App Paths\\" + std::string(programFile);
}

// Writes the low width bytes of value, least significant first: value 552 with width 4 gives 28 02
// 00 00.
void putLittleEndian(std::string& bytes, std::size_t offset, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The UTF-16 code units of an ANSI text.
std::u16string utf16Of(std::string_view ansi) {
    // Decodes the UTF-8 form by its lead byte: the lead keeps 0x3F >> extra bits (5, 4 or 3), and
    // each following byte adds 6 more; a sequence cut short at the end just stops early.
    const std::string utf8 = text::toUtf8(ansi);
    std::u16string result;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) cp = c & (0x3F >> extra);
        for (++i; extra > 0 && i < utf8.size(); --extra, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // Code points above 0xFFFF become surrogate pairs: U+1F600 minus 0x10000 is 0xF600, which
        // gives 0xD83D and then 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(cp));
        }
    }
    return result;
}

// The current time in the platform's units (100 ns since 1601, UTC).
std::uint64_t nowAsFileTime() {
    // The number of 100 ns intervals from 1601 to 1970, added to the Unix-epoch nanoseconds
    // divided by 100.
    constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return kUnixEpoch + static_cast<std::uint64_t>(ns / 100);
}

// Lays out the record: its own size at offset 0, the constant 1 at 4, the install size at 8, the
// current time at 16, the constant 5 at 24, and then the name from offset 28 as little-endian
// UTF-16.
std::string slowInfoRecord(std::string_view programFile, std::uint64_t size) {
    std::string bytes(kSlowInfoSize, '\0');
    putLittleEndian(bytes, 0, kSlowInfoSize, 4);
    putLittleEndian(bytes, 4, 1, 4);
    putLittleEndian(bytes, 8, size, 8);
    putLittleEndian(bytes, 16, nowAsFileTime(), 8);
    putLittleEndian(bytes, 24, 5, 4);
    std::u16string name = utf16Of(programFile);
    // The last unit stays zero so the name is always terminated.
    if (name.size() > kNameUnits - 1) name.resize(kNameUnits - 1);
    for (std::size_t i = 0; i < name.size(); ++i)
        putLittleEndian(bytes, kNameOffset + 2 * i, name[i], 2);
    return bytes;
}

} // namespace

std::string WriteUninstallEntry(std::string_view program, std::string_view uninstallCommand,
                                std::string_view displayVersion, std::string_view publisher) {
    // Nothing is written without a program name and an uninstall command; the version and
    // publisher are written even when empty.
    if (program.empty() || uninstallCommand.empty()) return {};
    const std::string key = kMachine + uninstallKey(program);
    const RegPath p = SplitRegPath(key);
    RegWriteString(p, "DisplayName", program);
    RegWriteString(p, "UnInstallString", uninstallCommand);
    RegWriteString(p, "DisplayVersion", displayVersion);
    RegWriteString(p, "Publisher", publisher);
    return key;
}

std::string WriteInstallSize(std::string_view program, std::string_view programFile,
                             std::uint64_t size) {
    const std::string os = GetOSShortName();
    // Systems reported as 95, 98, ME or NT get no size cache entry and an empty result.
    if (os == "95" || os == "98" || os == "ME" || os == "NT") return {};
    if (program.empty() || programFile.empty() || size == 0) return {};
    const std::string key = std::string(kMachine) + kCurrentVersion +
                            "\\App Management\\ARPCache\\" + std::string(program);
    const RegPath p = SplitRegPath(key);
    registry::Key k;
    if (registry::createKey(p.root, p.subKey, k) != registry::Status::Success) return {};
    // The binary record is stored, then Changed is set to 0; neither setValue result is checked.
    registry::setValue(k, "SlowInfoCache",
                       registry::binaryValue(slowInfoRecord(programFile, size)));
    registry::setValue(k, "Changed", registry::dwordValue(0));
    return key;
}

std::string ReadUninstallString(std::string_view program, std::string_view defaultValue) {
    return RegReadValue(kMachine + uninstallKey(program), "UnInstallString", defaultValue);
}

std::string WriteUserRegistration(std::string_view company, std::string_view program,
                                  std::string_view subKey, std::string_view userName,
                                  std::string_view companyName) {
    if (company.empty() || program.empty() || subKey.empty()) return {};
    // Example: company "Vendor", program "Tool" and subKey "Reg\" give "Software\Vendor\Tool\Reg"
    // once the trailing backslash is dropped.
    std::string path = CollapseBackslashes("Software\\" + std::string(company) + "\\" +
                                           std::string(program) + "\\" + std::string(subKey));
    if (!path.empty() && path.back() == '\\') path.pop_back();
    const std::string key = kMachine + path;
    const RegPath p = SplitRegPath(key);
    registry::Key k;
    if (registry::createKey(p.root, p.subKey, k) != registry::Status::Success) return {};
    // Name and Company are written only when given, so an existing value stays when its argument
    // is empty.
    if (!userName.empty()) RegWriteString(p, "Name", userName);
    if (!companyName.empty()) RegWriteString(p, "Company", companyName);
    return key;
}

std::string CreateProgramKey(std::string_view company, std::string_view program,
                             std::string_view subKey) {
    // Returns the program's key, one level above the subkey it creates, whatever createKey
    // reports.
    const std::string programKey =
        std::string(kMachine) + "Software\\" + std::string(company) + "\\" + std::string(program);
    const RegPath p = SplitRegPath(programKey + "\\" + std::string(subKey));
    registry::Key k;
    registry::createKey(p.root, p.subKey, k);
    return programKey;
}

std::string WriteAppPath(std::string_view programPath) {
    // The default value gets the full path and Path gets the part before the last backslash; a
    // bare file name gets an empty Path.
    const auto slash = programPath.rfind('\\');
    const std::string_view file =
        slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    std::string folder(slash == std::string_view::npos ? std::string_view{}
                                                       : programPath.substr(0, slash));
    if (!folder.empty() && folder.back() == ':') folder.pop_back();
    const std::string key = appPathsKey(file);
    const RegPath p = SplitRegPath(key);
    RegWriteString(p, "", programPath);
    RegWriteString(p, "Path", folder);
    return key;
}

std::string ReadAppPathExe(std::string_view programFile) {
    return RegReadValue(appPathsKey(programFile), "", "");
}

std::string ReadAppPathDir(std::string_view programFile) {
    return RegReadValue(appPathsKey(programFile), "Path", "");
}

std::string GetRegisteredOwner() {
    return RegReadValue(std::string(kMachine) + kCurrentVersion, "RegisteredOwner", "");
}

std::string GetRegisteredOrganization() {
    return RegReadValue(std::string(kMachine) + kCurrentVersion, "RegisteredOrganization", "");
}

std::uint32_t IncSharedDll(std::string_view filePath) {
    const RegPath p = SplitRegPath(std::string(kMachine) + kCurrentVersion + "\\SharedDLLs");
    registry::Key k;
    // 0 means the SharedDLLs key could not be opened or created; a stored count is at least 1.
    if (registry::createKey(p.root, p.subKey, k) != registry::Status::Success) return 0;
    registry::Value value;
    std::uint32_t count = 0;
    // A missing value, or one dwordOf cannot read, counts as 0, so the first registration stores
    // 1.
    if (registry::queryValue(k, filePath, value) == registry::Status::Success)
        count = registry::dwordOf(value).value_or(0);
    ++count;
    registry::setValue(k, filePath, registry::dwordValue(count));
    return count;
}

} // namespace kv::installer
