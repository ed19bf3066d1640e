/*
 * Answers questions about drives from the current machine's profile and the host folder behind
 * each letter. Letters come from the profile, a drive counts as present only when its host folder
 * is a directory, write protection checks the drive and then the resolved path, and free space
 * comes from statvfs on the drive's host folder.
 */
#include "platform/fs/drives.h"

#include <sys/statvfs.h>

#include <system_error>

#include "platform/fs/errors.h"
#include "platform/fs/internal/resolve.h"
#include "platform/fs/path.h"
#include "platform/system/machine.h"

namespace kv::fs {

namespace {

// For example "c:" gives 'C'; an empty root or one starting with a non-letter gives 0.
char letterOf(std::string_view root) {
    if (root.empty()) return 0;
    char c = root[0];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return (c >= 'A' && c <= 'Z') ? c : 0;
}

} // namespace

// For example drives C and Z set bits 2 and 25, giving 0x02000004; letters outside A to Z are
// skipped.
std::uint32_t logicalDrives() {
    std::uint32_t bits = 0;
    for (const kv::machine::Drive& d : kv::machine::current().profile().drives)
        if (d.letter >= 'A' && d.letter <= 'Z') bits |= 1u << (d.letter - 'A');
    return bits;
}

int driveType(std::string_view root) {
    const kv::machine::Machine& m = kv::machine::current();
    // An empty root takes the current folder's first character as the letter; the string keeps the
    // view valid.
    const std::string current = root.empty() ? currentFolder() : std::string();
    const std::string_view r = root.empty() ? std::string_view(current) : root;
    const kv::machine::Drive* d = kv::machine::findDrive(m.profile(), letterOf(r));
    std::error_code ec;
    // The error code keeps is_directory from throwing; any error counts as a missing folder.
    if (!d || !std::filesystem::is_directory(m.driveFolder(d->letter), ec))
        return kv::machine::kDriveNoRoot;
    return d->type;
}

bool isWriteProtected(std::string_view path) {
    std::string full = fullPath(path);
    if (full.empty()) return false;
    if (internal::isWriteProtectedDrive(full[0])) return true;
    return internal::resolve(full).writeProtected();
}

std::optional<DiskSpace> diskSpace(std::string_view path) {
    // An empty path means the root of the current drive; the full path's first character is the
    // drive letter.
    std::string full = fullPath(path.empty() ? std::string_view("\\") : path);
    if (full.empty()) {
        setLastError(kErrorPathNotFound);
        return std::nullopt;
    }
    std::filesystem::path folder = kv::machine::current().driveFolder(full[0]);
    struct statvfs vfs;
    if (folder.empty() || ::statvfs(folder.c_str(), &vfs) != 0) {
        setLastError(kErrorInvalidDrive);
        return std::nullopt;
    }
    DiskSpace s;
    // f_bavail counts only blocks available to unprivileged users, so free space excludes reserved
    // blocks.
    s.freeBytes = std::uint64_t(vfs.f_bavail) * vfs.f_frsize;
    s.totalBytes = std::uint64_t(vfs.f_blocks) * vfs.f_frsize;
    setLastError(kErrorSuccess);
    return s;
}

} // namespace kv::fs
