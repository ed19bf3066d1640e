/*
 * Carries out the machine's file operations (tests, folder creation and removal, delete, copy,
 * move, whole-file read and write) on the host file system. Each public function resolves the
 * machine path with internal::resolve, refuses missing, write-protected or in-use entries, and
 * then acts on the host path. After a change it keeps the drive's table, keyed by tableKey, in
 * step: entries are forgotten on delete, carried to new keys on a same-drive move, and given
 * attributes on copy. Results are reported through setLastError, with fail and succeed pairing the
 * error code with the returned bool.
 */
#include "platform/fs/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "platform/fs/attributes.h"
#include "platform/fs/errors.h"
#include "platform/fs/file.h"
#include "platform/fs/internal/partial_copies.h"
#include "platform/fs/internal/resolve.h"
#include "platform/fs/internal/table.h"
#include "platform/fs/path.h"
#include "platform/system/disk_space.h"
#include "platform/text/ansi.h"

namespace kv::fs {

namespace {

using internal::Resolved;

bool fail(int code) {
    setLastError(code);
    return false;
}

bool succeed() {
    setLastError(kErrorSuccess);
    return true;
}

// found counts the leading components that exist. If every component but the last exists, the file
// itself is missing: for host {a,b,c}, found 2 gives 3 >= 3 and FileNotFound, while found 1 gives
// PathNotFound.
int missingError(const Resolved& r) {
    if (!r.valid) return kErrorPathNotFound;
    return r.found + 1 >= r.host.size() ? kErrorFileNotFound : kErrorPathNotFound;
}

// lstat does not follow a final link, so callers see a link as itself and not its target.
bool statOf(const Resolved& r, struct stat& st) {
    return ::lstat(r.path().c_str(), &st) == 0;
}

// Whether a file may be replaced or deleted: not read-only and not in use.
bool replaceable(const std::filesystem::path& host, const struct stat& st) {
    if (!(st.st_mode & S_IWUSR)) return fail(kErrorAccessDenied);
    if (isInUse(host)) return fail(kErrorSharingViolation);
    return true;
}

std::string prefixOf(const std::string& key) {
    return key + "/";
}

// Whether the table has an entry for the key or (for a folder) below it.
bool hasEntries(const internal::Table& t, const std::string& key) {
    // The prefix ends in '/', so key "a" matches "a/x" but not "ab". Keys below a folder sort
    // together right after lower_bound(prefix).
    if (t.count(key)) return true;
    const std::string prefix = prefixOf(key);
    auto it = t.lower_bound(prefix);
    return it != t.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

// Drops the table entries of a key and (for a folder) of everything below it.
void forgetEntries(char drive, const std::string& key) {
    // The table is read first so that a key with no entries takes no file lock and causes no
    // write.
    if (!hasEntries(*internal::readTable(drive), key)) return;
    internal::updateTable(drive, [&](internal::Table& t) {
        bool changed = t.erase(key) > 0;
        std::string prefix = prefixOf(key);
        for (auto it = t.lower_bound(prefix);
             it != t.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
            it = t.erase(it);
            changed = true;
        }
        // Returning false when nothing was erased makes updateTable skip the save.
        return changed;
    });
}

// Carries attributes of moved entries to their new keys; short names are given anew.
void moveEntries(const Resolved& from, const Resolved& to) {
    if (from.drive != to.drive) {
        // Each drive has its own table, so entries cannot be carried across drives and are dropped
        // instead.
        forgetEntries(from.drive, from.tableKey());
        return;
    }
    std::string oldKey = from.tableKey(), newKey = to.tableKey();
    // Most moves (a file replaced by its side file) have no entries to carry.
    const auto known = internal::readTable(from.drive);
    // The move still goes on when only newKey has an entry, because a replaced target's entry must
    // not survive.
    if (!hasEntries(*known, oldKey) && !known->count(newKey)) return;
    internal::updateTable(from.drive, [&](internal::Table& t) {
        internal::Table moved;
        std::string prefix = prefixOf(oldKey);
        for (auto it = t.begin(); it != t.end();) {
            bool self = it->first == oldKey;
            if (self || it->first.compare(0, prefix.size(), prefix) == 0) {
                internal::TableEntry e = it->second;
                if (self) e.shortName.clear();
                // The old key's length is replaced by the new key: moving "a" to "b" turns "a/x"
                // into "b/x". Only the moved entry itself loses its short name.
                moved[newKey + it->first.substr(oldKey.size())] = e;
                it = t.erase(it);
            } else {
                ++it;
            }
        }
        // The target's own entry is erased before the carried entries go in, so a replaced file
        // never keeps stale attributes.
        t.erase(newKey);
        for (auto& [k, e] : moved)
            t[k] = e;
        return true;
    });
}

// The target of a copy or move: its folder must exist; the name keeps the case given
// unless it names the source itself (a rename that changes only the case).
bool targetOf(std::string_view path, Resolved& r) {
    r = internal::resolve(path);
    if (!r.valid || r.host.empty()) return fail(kErrorPathNotFound);
    if (r.writeProtected()) return fail(kErrorWriteProtect);
    // Every component but the last must exist; an empty host, the drive root, is refused earlier.
    if (r.found + 1 < r.host.size()) return fail(kErrorPathNotFound);
    return true;
}

bool copyContent(const Resolved& from, const Resolved& to, const struct stat& st) {
    // The copy goes to a side file named with this process id, so concurrent copies do not
    // collide. It is renamed into place only after its times and mode are set, so the target never
    // shows a half-written file. Each failure removes the side file.
    internal::sweepPartialCopies(to.path().parent_path());
    std::filesystem::path tmp = to.path();
    tmp += std::string(internal::kPartialCopySuffix) + std::to_string(::getpid());
    std::error_code ec;
    // Disk space for the source's full size is taken before any byte is copied.
    if (!machine::takeDiskSpace(static_cast<std::uint64_t>(st.st_size)))
        return fail(kErrorDiskFull);
    std::filesystem::copy_file(from.path(), tmp, std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) {
        const int error = errorFromErrno(ec.value());
        std::filesystem::remove(tmp, ec);
        return fail(error);
    }
    struct timespec ts[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, tmp.c_str(), ts, 0);
    ::chmod(tmp.c_str(), st.st_mode & 07777);
    std::filesystem::rename(tmp, to.path(), ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return fail(kErrorAccessDenied);
    }
    return true;
}

void copyAttributes(const Resolved& from, const Resolved& to) {
    const auto src = internal::readTable(from.drive);
    auto it = src->find(from.tableKey());
    // The copy always carries the archive bit, added to the source's recorded attributes when
    // there are any.
    std::uint32_t bits = kAttrArchive;
    if (it != src->end() && it->second.hasAttributes) bits = it->second.attributes | kAttrArchive;
    std::string key = to.tableKey();
    internal::updateEntry(to.drive, key, [&](internal::TableEntry& e) {
        e.hasAttributes = true;
        e.attributes = bits;
        return true;
    });
}

} // namespace

bool exists(std::string_view path) {
    return internal::resolve(path).exists();
}

bool isDirectory(std::string_view path) {
    Resolved r = internal::resolve(path);
    std::error_code ec;
    return r.exists() && std::filesystem::is_directory(r.path(), ec);
}

bool createFolder(std::string_view path) {
    Resolved r = internal::resolve(path);
    // Only the last component may be missing; errors are checked in the order missing, already
    // there, write-protected.
    if (!r.valid || r.host.empty() || r.found + 1 < r.host.size()) return fail(kErrorPathNotFound);
    if (r.exists()) return fail(kErrorAlreadyExists);
    if (r.writeProtected()) return fail(kErrorWriteProtect);
    if (::mkdir(r.path().c_str(), 0755) != 0) return fail(kErrorAccessDenied);
    return succeed();
}

bool createFolders(std::string_view path) {
    Resolved r = internal::resolve(path);
    if (!r.valid) return fail(kErrorPathNotFound);
    std::filesystem::path at = r.root;
    std::error_code ec;
    // A path that already exists succeeds even on a write-protected drive, since nothing is made.
    if (!r.exists() && r.writeProtected()) return fail(kErrorWriteProtect);
    for (size_t i = 0; i < r.host.size(); ++i) {
        at /= r.host[i];
        // mkdir starts at the first missing component. EEXIST is tolerated when another process
        // makes the folder first.
        if (i >= r.found && ::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST)
            return fail(kErrorAccessDenied);
    }
    // When the final component exists but is not a folder, the call fails with AlreadyExists.
    if (!std::filesystem::is_directory(at, ec)) return fail(kErrorAlreadyExists);
    return succeed();
}

bool removeFolder(std::string_view path) {
    Resolved r = internal::resolve(path);
    struct stat st;
    if (!r.exists() || !statOf(r, st)) return fail(missingError(r));
    // A link to a folder is removed as the link, whatever its target holds.
    struct stat target;
    const bool link = S_ISLNK(st.st_mode);
    const bool folder = link ? ::stat(r.path().c_str(), &target) == 0 && S_ISDIR(target.st_mode)
                             : S_ISDIR(st.st_mode);
    // The drive root, an empty host, cannot be removed and gives AccessDenied.
    if (!folder || r.host.empty())
        return fail(r.host.empty() ? kErrorAccessDenied : kErrorPathNotFound);
    // entryWriteProtected is used so that a last component which is an outside link can still be
    // removed.
    if (r.entryWriteProtected()) return fail(kErrorWriteProtect);
    if ((link ? ::unlink(r.path().c_str()) : ::rmdir(r.path().c_str())) != 0)
        return fail(errno == ENOTEMPTY || errno == EEXIST ? kErrorDirNotEmpty : kErrorAccessDenied);
    forgetEntries(r.drive, r.tableKey());
    return succeed();
}

bool deleteFile(std::string_view path) {
    Resolved r = internal::resolve(path);
    struct stat st;
    if (!r.exists() || !statOf(r, st)) return fail(missingError(r));
    // lstat sees a link to a folder as a link, so that link is deleted here, not refused.
    if (S_ISDIR(st.st_mode)) return fail(kErrorAccessDenied);
    // A link is deleted as itself (unlink never touches its target).
    if (r.entryWriteProtected()) return fail(kErrorWriteProtect);
    if (!replaceable(r.path(), st)) return false;
    if (::unlink(r.path().c_str()) != 0) return fail(kErrorAccessDenied);
    forgetEntries(r.drive, r.tableKey());
    return succeed();
}

bool copyFile(std::string_view from, std::string_view to, bool failIfExists) {
    Resolved src = internal::resolve(from);
    struct stat st;
    // stat follows links, so the copy takes the content the link points to.
    if (!src.exists() || ::stat(src.path().c_str(), &st) != 0) return fail(missingError(src));
    if (S_ISDIR(st.st_mode)) return fail(kErrorAccessDenied);
    if (isHeldExclusively(src.path())) return fail(kErrorSharingViolation);
    Resolved dst;
    if (!targetOf(to, dst)) return false;
    struct stat dt;
    if (dst.exists() && ::stat(dst.path().c_str(), &dt) == 0) {
        // Matching device and inode catch two names for one file, such as a case-only difference.
        // This check runs before failIfExists.
        if (dt.st_dev == st.st_dev && dt.st_ino == st.st_ino)
            return fail(kErrorSharingViolation); // a file onto itself
        if (failIfExists) return fail(kErrorFileExists);
        if (S_ISDIR(dt.st_mode)) return fail(kErrorAccessDenied);
        if (!replaceable(dst.path(), dt)) return false;
    }
    if (!copyContent(src, dst, st)) return false;
    copyAttributes(src, dst);
    return succeed();
}

bool moveFile(std::string_view from, std::string_view to, bool replaceExisting) {
    Resolved src = internal::resolve(from);
    struct stat st;
    // The drive root cannot be moved.
    if (!src.exists() || src.host.empty() || !statOf(src, st)) return fail(missingError(src));
    // A link is moved as itself.
    if (src.entryWriteProtected()) return fail(kErrorWriteProtect);
    bool dir = S_ISDIR(st.st_mode);
    // Only files are checked for being in use; folders are not.
    if (!dir && isInUse(src.path())) return fail(kErrorSharingViolation);
    Resolved dst;
    if (!targetOf(to, dst)) return false;
    struct stat dt;
    if (dst.exists() && statOf(dst, dt)) {
        // dst was found by a case-insensitive match to the source itself. Its last name is set as
        // written so the rename changes only the case.
        if (dt.st_dev == st.st_dev && dt.st_ino == st.st_ino) {
            // The same entry: a change of case only; take the name as given.
            dst.host.back() = kv::text::toUtf8(fileNamePart(fullPath(to)));
        } else {
            if (!replaceExisting || dir || S_ISDIR(dt.st_mode)) return fail(kErrorAlreadyExists);
            if (!replaceable(dst.path(), dt)) return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(src.path(), dst.path(), ec);
    // Across devices only a file falls back to copy, unlink and forget; a folder gets
    // NotSameDevice.
    if (ec == std::errc::cross_device_link && !dir) {
        if (!copyContent(src, dst, st)) return false;
        copyAttributes(src, dst);
        ::unlink(src.path().c_str());
        forgetEntries(src.drive, src.tableKey());
        return succeed();
    }
    if (ec)
        return fail(ec == std::errc::cross_device_link ? kErrorNotSameDevice : kErrorAccessDenied);
    // Table entries are carried only after the host rename succeeded.
    moveEntries(src, dst);
    return succeed();
}

std::optional<std::string> readFile(std::string_view path) {
    File f = File::open(path, Access::Read, Share::Shared, Disposition::OpenExisting);
    if (!f.isOpen()) return std::nullopt;
    std::string content;
    char buffer[65536];
    long n;
    // The file is read in 64 KiB chunks until read returns 0 at end of file; a negative result is
    // an error.
    while ((n = f.read(buffer, sizeof buffer)) > 0)
        content.append(buffer, size_t(n));
    // A failed read returns nullopt; only success clears the last error.
    if (n < 0) return std::nullopt;
    setLastError(kErrorSuccess);
    return content;
}

bool writeFile(std::string_view path, std::string_view content) {
    File f = File::open(path, Access::Write, Share::Shared, Disposition::CreateAlways);
    if (!f.isOpen()) return false;
    // The write has set the error (a full disk, access denied).
    if (f.write(content.data(), content.size()) != long(content.size())) return false;
    return succeed();
}

} // namespace kv::fs
