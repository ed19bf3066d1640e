/*
 * Creates shortcuts in the current user's or all users' shell folders. ShellFolder looks up a
 * folder path under the Shell Folders registry key, choosing the value by an index into
 * kFolderNames. CreateShortcut appends the optional subfolder and creates it, reporting a failure
 * without stopping. It then writes a .url file for a URL target, or a .lnk shell link otherwise.
 * IsLinkTarget accepts a URL or an existing path that is not a folder.
 */
#include "installer/common/links.h"

#include "installer/common/internal/machine_files.h"
#include "installer/common/messages.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/registry/registry.h"
#include "platform/shell_link/shell_link.h"
#include "platform/text/ansi.h"

namespace kv::installer {
namespace {

constexpr const char* kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// The kind passed to ShellFolder indexes this list, so the kFolder constants CreateShortcut
// compares with pick their names by position.
constexpr const char* kFolderNames[] = {"Desktop", "Start Menu", "Programs",
                                        "Startup", "Personal",   "Sendto"};

// Creates the folder of the links with its parents; never on the host drive Z:.
bool makeLinkFolder(const std::string& folder) {
    const std::string full = fs::fullPath(folder);
    // The empty check comes first so full[0] is never read on an empty result. A path on Z: is
    // refused before anything is created.
    return !full.empty() && full[0] != 'Z' && internal::createFolders(full);
}

} // namespace

std::string ShellFolder(int kind, bool allUsers) {
    // An out-of-range kind gives an empty path before the array is indexed, and CreateShortcut
    // then returns empty too.
    if (kind < 0 || kind >= int(std::size(kFolderNames))) return "";
    registry::Key key;
    const auto root = allUsers ? registry::Root::LocalMachine : registry::Root::CurrentUser;
    if (registry::openKey(registry::rootKey(root), kShellFolders, key) != registry::Status::Success)
        return "";
    const std::string name = kFolderNames[kind];
    registry::Value value;
    // The plain name, such as "Desktop", is tried first; "common Desktop" is queried only when
    // that fails.
    if (registry::queryValue(key, name, value) != registry::Status::Success &&
        registry::queryValue(key, "common " + name, value) != registry::Status::Success)
        return "";
    return registry::textOf(value);
}

bool IsUrl(std::string_view text) {
    for (const char* prefix : {"http:", "ftp:", "www.", "mailto:"})
        if (text::startsWithNoCase(text, prefix)) return true;
    return false;
}

bool IsLinkTarget(std::string_view target) {
    if (target.empty()) return false;
    return IsUrl(target) || (fs::exists(target) && !fs::isDirectory(target));
}

std::string CreateShortcut(int folderKind, std::string_view subFolder, bool allUsers, int showMode,
                           int iconIndex, std::string_view iconFile, std::string_view workingFolder,
                           std::string_view arguments, std::string_view target,
                           std::string_view name) {
    std::string folder = ShellFolder(folderKind, allUsers);
    if (folder.empty()) return "";
    std::string_view sub = text::trim(subFolder, text::TrimSet::Spaces);
    // Blanks are trimmed and one leading backslash is dropped, so " \\Tools " appends "\\Tools" to
    // the shell folder.
    if (!sub.empty() && sub.front() == '\\') sub.remove_prefix(1);
    if (!sub.empty()) folder += "\\" + std::string(sub);
    if (!makeLinkFolder(folder))
        ShowErrorBox(nullptr, BoxText().literal(folder).message(
                                  "\\n\\nUnable to create Link Directory!\\n(RegOp.CreateLink)"));

    const std::string base = folder + "\\" + std::string(name);
    if (IsUrl(target)) {
        const std::string file = base + ".url";
        shell::saveInternetShortcut(
            {std::string(target), std::string(iconFile), iconIndex, std::string(workingFolder)},
            file);
        // A URL shortcut always returns its file, whatever the folder kind or subfolder.
        return file;
    }
    shell::ShellLink link;
    link.arguments = arguments;
    link.target = target;
    link.workingFolder = workingFolder;
    link.showCommand = showMode;
    // The icon index is only set together with an icon file, so an index without a file is
    // ignored.
    if (!iconFile.empty()) {
        link.iconFile = iconFile;
        link.iconIndex = iconIndex;
    }
    const std::string file = base + ".lnk";
    shell::saveShellLink(link, file);
    // The link file is the result for the desktop, start menu and personal kinds, when there is no
    // subfolder, or for an update-check link. Otherwise the caller gets the subfolder that holds
    // it.
    const bool linkIsTheResult = folderKind == kFolderDesktop || folderKind == kFolderStartMenu ||
                                 folderKind == kFolderPersonal || sub.empty() ||
                                 text::startsWithNoCase(name, "Check for New Update");
    return linkIsTheResult ? file : folder;
}

} // namespace kv::installer
