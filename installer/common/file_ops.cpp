/*
 * Carries out the installer's file and folder operations by combining path-string helpers with the
 * primitives of internal::machine_files. Paths are split and joined only at backslashes. Wildcard
 * routines list a folder with the mask's name part and map each match through WildcardTargetName.
 * Tree routines recurse depth-first over subfolderNames. DeleteByMask, DeleteTree and CopyTree
 * first refuse a drive root, and DeleteTree also refuses protected folders before any walk begins.
 */
#include "installer/common/file_ops.h"

#include "installer/common/internal/machine_files.h"
#include "installer/common/protected_folders.h"
#include "installer/common/text_utils.h"
#include "platform/text/ansi.h"

#include <iostream>

namespace kv::installer {
namespace {

// Adds a separator only when the folder lacks a trailing one: child("C:\", "a") and child("C:",
// "a") both give "C:\a", and an empty folder gives "\a".
std::string child(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + std::string(name);
}

// Everything before the last backslash: "C:\dir\f.txt" gives "C:\dir", "C:\f.txt" gives "C:"
// (hence maskFolder's fix), and a bare name gives empty.
std::string directoryPart(std::string_view path) {
    const auto slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string{} : std::string(path.substr(0, slash));
}

// The folder of a mask: "C:\*.tmp" lies in C:'s root, not in its current folder.
std::string maskFolder(std::string_view mask) {
    std::string folder = directoryPart(mask);
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

// Everything after the last backslash, or the whole path when there is none; a path ending in a
// backslash gives empty, which WildcardTargetName reads as "*.*".
std::string namePart(std::string_view path) {
    const auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool hasStar(std::string_view path) {
    return path.find('*') != std::string_view::npos;
}

// Base and extension split at the last dot; the extension keeps its dot.
std::pair<std::string, std::string> splitExtension(std::string_view name) {
    // Examples: "a.b.txt" gives ("a.b", ".txt"), "readme" gives ("readme", ""), and ".cfg" gives
    // ("", ".cfg").
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return {std::string(name), {}};
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

template <typename Search>
std::string onDrives(std::string_view name, int driveType, Search search) {
    if (name.empty()) return {};
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (internal::driveTypeOf(letter) != driveType) continue;
        std::string found = search(std::string(1, letter) + ":\\", name);
        if (!found.empty()) return found;
    }
    return {};
}

} // namespace

bool AppendTextToFile(std::string_view path, std::string_view text, std::uint64_t fileTime) {
    return internal::appendToFile(path, text, fileTime);
}

// The drive is the path's first character, upper-cased with no check that it is a letter; a failed
// query becomes -1.
double DiskFreeSpace(std::string_view path) {
    const char letter =
        path.empty() ? internal::currentDrive() : text::toUpper(std::string(1, path.front()))[0];
    return internal::freeBytesOn(letter).value_or(-1.0);
}

// Tests the folder's own file before descending, then recurses into each subfolder in enumeration
// order, so a deep match in an earlier subfolder wins over a shallow one in a later subfolder.
std::string FindFileInTree(std::string_view folder, std::string_view fileName) {
    if (fileName.empty()) return {};
    const std::string path = child(folder, fileName);
    if (internal::fileExists(path)) return path;
    for (const std::string& sub : internal::subfolderNames(folder)) {
        std::string found = FindFileInTree(child(folder, sub), fileName);
        if (!found.empty()) return found;
    }
    return {};
}

std::string FindFileOnDrives(std::string_view fileName, int driveType) {
    return onDrives(fileName, driveType, FindFileInTree);
}

std::string FindDirInTree(std::string_view folder, std::string_view name) {
    if (name.empty()) return {};
    // A hit at this folder ends the search before any of its subfolders is visited.
    if (LastPosText(name, folder) == 1) return std::string(folder);
    for (const std::string& sub : internal::subfolderNames(folder)) {
        std::string found = FindDirInTree(child(folder, sub), name);
        if (!found.empty()) return found;
    }
    return {};
}

std::string FindDirOnDrives(std::string_view name, int driveType) {
    return onDrives(name, driveType, FindDirInTree);
}

// Only files directly in the mask's folder are touched; subfolders are left alone, which is why
// deleteTreeBelow recurses on its own.
void DeleteByMask(std::string_view mask, bool clearAttributes) {
    const std::string folder = maskFolder(mask);
    // A drive's root is never emptied, however the mask came to name it.
    if (internal::isDriveRoot(folder)) return;
    for (const std::string& name : internal::fileNames(folder, namePart(mask))) {
        const std::string path = child(folder, name);
        // setReadOnly with false replaces all attributes with normal, not only the read-only bit.
        if (clearAttributes) internal::setReadOnly(path, false);
        internal::deleteFile(path);
    }
}

namespace {

// Deletes the folder's files with the "*.*" mask, recurses into each subfolder and removes it,
// then removes the folder itself; failures are not checked, so whatever cannot be removed stays.
void deleteTreeBelow(std::string_view folder, bool clearAttributes) {
    // A link is removed as the link: the walk never goes through it to its target.
    if (internal::isLink(folder)) {
        internal::removeFolder(folder);
        return;
    }
    DeleteByMask(child(folder, "*.*"), clearAttributes);
    for (const std::string& sub : internal::subfolderNames(folder)) {
        deleteTreeBelow(child(folder, sub), clearAttributes);
        internal::removeFolder(child(folder, sub));
    }
    internal::removeFolder(folder);
}

} // namespace

bool DeleteTree(std::string_view folder, bool clearAttributes) {
    if (folder.empty()) return true;
    // Checked once for the whole tree: what lies below an unprotected folder holds no
    // protected one.
    if (internal::isDriveRoot(folder) || holdsProtectedFolder(folder)) return false;
    // Reports true once the walk has run, even if some entries could not be removed.
    deleteTreeBelow(folder, clearAttributes);
    return true;
}

void CopyTree(std::string_view source, std::string_view target) {
    // The same path, a missing source or a root target ends the copy before anything is created.
    if (text::equalsNoCase(source, target) || !internal::folderExists(source) ||
        internal::isDriveRoot(target))
        return;
    // A target inside the source would be copied into itself without end.
    const std::string inside = std::string(source) + (source.ends_with('\\') ? "" : "\\");
    // Example: source "C:\a" gives inside "C:\a\"; target "C:\a\b" starts with it and is refused,
    // while "C:\ab" does not and is copied.
    if (target.size() > inside.size() &&
        text::equalsNoCase(target.substr(0, inside.size()), inside))
        return;
    // Files are copied before subfolders are recursed into; a target folder that cannot be created
    // stops only this branch.
    if (!internal::createFolders(target)) return;
    for (const std::string& name : internal::fileNames(source))
        internal::copyFile(child(source, name), child(target, name));
    for (const std::string& sub : internal::subfolderNames(source))
        CopyTree(child(source, sub), child(target, sub));
}

// Examples with source "report.txt": "*.bak" gives "report.bak", "new*" gives "new.txt", a bare
// "*" gives "report", and "new*.doc" has no trailing star, so the pattern is returned unchanged.
std::string WildcardTargetName(std::string_view sourceName, std::string_view targetPattern) {
    std::string pattern = namePart(targetPattern);
    if (pattern.empty()) pattern = "*.*";
    if (pattern == "*.*") return std::string(sourceName);
    const auto [sourceBase, sourceExt] = splitExtension(sourceName);
    auto [patternBase, patternExt] = splitExtension(pattern);
    if (pattern.front() == '*') return sourceBase + patternExt;
    if (pattern.back() == '*') {
        while (!patternBase.empty() && patternBase.back() == '*')
            patternBase.pop_back();
        return patternBase + sourceExt;
    }
    return pattern;
}

int CopyFiles(std::string_view source, std::string_view target, bool createFolders) {
    // With no star on either side this is a single copy, counted as 1 or 0.
    if (!hasStar(source) && !hasStar(target)) return internal::copyFile(source, target) ? 1 : 0;
    std::string pattern(target);
    // An existing folder gets a trailing backslash, so its name part is empty and maps to "*.*":
    // target "D:\out" then receives each file under its own name.
    if (internal::folderExists(pattern) && pattern.back() != '\\') pattern += '\\';
    const std::string sourceFolder = directoryPart(source);
    const std::string targetFolder = directoryPart(pattern);
    if (createFolders) internal::createFolders(targetFolder);
    // A missing target folder, whether it was not created or createFolders was false, means
    // nothing is copied.
    if (!internal::folderExists(targetFolder)) return 0;
    int copied = 0;
    for (const std::string& name : internal::fileNames(sourceFolder, namePart(source)))
        if (internal::copyFile(child(sourceFolder, name),
                               child(targetFolder, WildcardTargetName(name, pattern))))
            ++copied;
    return copied;
}

int MoveFiles(std::string_view source, std::string_view target) {
    // A mask renames its matches inside the source's own folder; only the target's name part is
    // used, through WildcardTargetName.
    if (!hasStar(source) && !hasStar(target)) return internal::moveFile(source, target) ? 1 : 0;
    const std::string folder = directoryPart(source);
    int renamed = 0;
    for (const std::string& name : internal::fileNames(folder, namePart(source)))
        if (internal::moveFile(child(folder, name),
                               child(folder, WildcardTargetName(name, target))))
            ++renamed;
    return renamed;
}

// Example: folder "C:\a\old" with "new" moves to "C:\a\new"; with "D:\x\new" the parent D:\x must
// already exist.
bool RenameDirectory(std::string_view folder, std::string_view newNameOrPath) {
    if (!internal::folderExists(folder)) return false;
    std::string parent = directoryPart(newNameOrPath);
    if (parent.empty()) parent = directoryPart(folder);
    const std::string newName = namePart(newNameOrPath);
    if (!internal::folderExists(parent) || newName.empty()) return false;
    const std::string newPath = child(parent, newName);
    std::cout << ">" << folder << "<    >" << newPath << "<" << std::endl;
    return internal::moveFile(folder, newPath);
}

} // namespace kv::installer
