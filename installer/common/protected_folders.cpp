#include "installer/common/protected_folders.h"

#include "installer/common/folders.h"
#include "installer/common/paths.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/system_queries.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/registry/registry.h"
#include "platform/system/known_folders.h"
#include "platform/text/ansi.h"

#include <filesystem>

namespace kv::installer {
namespace {

constexpr const char* kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Every text value of the Explorer's shell-folder key of the root.
void addShellFolders(registry::Root root, std::vector<std::string>& folders) {
    registry::Key key;
    if (registry::openKey(registry::rootKey(root), kShellFolders, key) != registry::Status::Success)
        return;
    std::vector<std::string> names;
    registry::valueNames(key, names);
    for (const std::string& name : names) {
        registry::Value value;
        if (registry::queryValue(key, name, value) != registry::Status::Success) continue;
        folders.push_back(registry::textOf(value));
    }
}

// The absolute form without a trailing backslash ("C:\" becomes "C:"); empty for a path
// that names no folder of a drive.
std::string normalised(std::string_view path) {
    const std::string full = fs::fullPath(path);
    if (full.size() < 2 || full[1] != ':') return "";
    return SetTrailingSlash(full, false);
}

// Whether `inner` is `outer` or lies below it, as written.
bool withinAsWritten(const std::string& inner, const std::string& outer) {
    if (text::equalsNoCase(inner, outer)) return true;
    return inner.size() > outer.size() && inner[outer.size()] == '\\' &&
           text::startsWithNoCase(inner, outer);
}

// Whether the existing folder `inner` is `outer` or lies below it on the host, so that
// another spelling of `outer` (a short name, a different case) is found too.
bool withinOnHost(const std::string& inner, const std::string& outer) {
    const std::string innerFolder = inner + "\\";
    const std::string outerFolder = outer + "\\";
    if (!fs::isDirectory(innerFolder) || !fs::isDirectory(outerFolder)) return false;
    const std::filesystem::path in = fs::hostPath(innerFolder).lexically_normal();
    const std::filesystem::path out = fs::hostPath(outerFolder).lexically_normal();
    if (in.empty() || out.empty()) return false;
    auto o = out.begin();
    auto i = in.begin();
    for (; o != out.end() && !o->empty(); ++o, ++i)
        if (i == in.end() || *i != *o) return false;
    return true;
}

} // namespace

std::vector<std::string> protectedFolders() {
    std::vector<std::string> folders = {
        GetWindowsDir(false), GetSystemDir(false),  GetSystem16Dir(),    GetFontsDir(),
        GetTempDir(false),    GetProgramFilesDir(), GetCommonFilesDir(),
    };
    for (machine::KnownFolder known : machine::allKnownFolders())
        folders.push_back(machine::knownFolderPath(known));
    addShellFolders(registry::Root::CurrentUser, folders);
    addShellFolders(registry::Root::LocalMachine, folders);
    std::erase_if(folders, [](const std::string& f) { return normalised(f).empty(); });
    return folders;
}

bool isProtectedFolderItself(std::string_view path) {
    const std::string folder = normalised(path);
    if (folder.empty()) return false;
    for (const std::string& candidate : protectedFolders()) {
        const std::string other = normalised(candidate);
        if (text::equalsNoCase(folder, other)) return true;
        if (withinOnHost(folder, other) && withinOnHost(other, folder)) return true;
    }
    return false;
}

bool holdsProtectedFolder(std::string_view path) {
    const std::string folder = normalised(path);
    if (folder.empty()) return false;
    if (folder.size() == 2) return true; // a drive's root
    for (const std::string& candidate : protectedFolders()) {
        const std::string other = normalised(candidate);
        if (withinAsWritten(other, folder) || withinOnHost(other, folder)) return true;
    }
    return false;
}

} // namespace kv::installer
