/*
 * Maps host file state to the platform's attribute bits and time units. Read-only is the owner's
 * write bit, read with stat and changed with chmod; hidden, system and archive live in the drive's
 * table, read through readTable and written through updateEntry under the resolved path's
 * tableKey. Times convert between the platform's 100-nanosecond ticks since 1601 and Unix
 * nanoseconds, and statx supplies the birth time when the host reports one. Each public call sets
 * the thread's last error, to kErrorSuccess when it succeeds.
 */
#include "platform/fs/attributes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/fs/errors.h"
#include "platform/fs/internal/attributes.h"
#include "platform/fs/internal/resolve.h"
#include "platform/fs/internal/table.h"

namespace kv::fs {

namespace {

// Only these bits are stored in the table; directory and read-only come from the host's mode, and
// reparse point from the link itself.
constexpr std::uint32_t kTableBits = kAttrHidden | kAttrSystem | kAttrArchive;
// The Unix epoch expressed in the platform's 100-nanosecond ticks counted from 1601.
constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

// C++ division truncates toward zero, so a time before 1970 leaves a negative remainder, which is
// moved into range by borrowing a second: -1500000000 ns gives -1 s and -500000000, corrected to
// -2 s and 500000000.
struct timespec toTimespec(std::uint64_t fileTime) {
    std::int64_t nanos = unixNanosFromFileTime(fileTime);
    struct timespec ts;
    ts.tv_sec = time_t(nanos / 1000000000);
    ts.tv_nsec = long(nanos % 1000000000);
    if (ts.tv_nsec < 0) {
        ts.tv_nsec += 1000000000;
        --ts.tv_sec;
    }
    return ts;
}

} // namespace

namespace internal {

// A table entry marked hasAttributes supplies its bits as stored, even none; without one a file
// reports archive and a folder nothing. Folders never report read-only.
std::uint32_t attributesOf(const struct stat& st, const TableEntry* entry) {
    std::uint32_t a = 0;
    bool dir = S_ISDIR(st.st_mode);
    if (dir)
        a |= kAttrDirectory;
    else if (!(st.st_mode & S_IWUSR))
        a |= kAttrReadOnly;
    if (entry && entry->hasAttributes)
        a |= entry->attributes & kTableBits;
    else if (!dir)
        a |= kAttrArchive;
    if (S_ISLNK(st.st_mode)) a |= kAttrReparsePoint;
    // For example a writable file whose entry holds no bits ends with 0 and reports kAttrNormal.
    return a == 0 ? kAttrNormal : a;
}

} // namespace internal

// Divides by 100 before adding the offset, dropping sub-tick nanoseconds: 1 s after 1970 gives
// kUnixEpochAsFileTime plus 10000000.
std::uint64_t fileTimeFromUnixNanos(std::int64_t nanos) {
    return std::uint64_t(nanos / 100 + std::int64_t(kUnixEpochAsFileTime));
}

// File times before 1970 give negative nanoseconds.
std::int64_t unixNanosFromFileTime(std::uint64_t fileTime) {
    return (std::int64_t(fileTime) - std::int64_t(kUnixEpochAsFileTime)) * 100;
}

std::uint32_t getAttributes(std::string_view path) {
    internal::Resolved r = internal::resolve(path);
    struct stat st;
    // lstat sees the link itself; a valid path that is missing reads file not found, an invalid
    // one path not found.
    if (!r.exists() || ::lstat(r.path().c_str(), &st) != 0) {
        setLastError(r.valid ? kErrorFileNotFound : kErrorPathNotFound);
        return kInvalidAttributes;
    }
    struct stat target;
    const bool link = S_ISLNK(st.st_mode);
    // A followed link reports its target's mode, so directory and read-only describe the target; a
    // broken link keeps the lstat result. kAttrReparsePoint is added for any link either way.
    if (link && ::stat(r.path().c_str(), &target) == 0) st = target;
    const auto t = internal::readTable(r.drive);
    auto it = t->find(r.tableKey());
    setLastError(kErrorSuccess);
    return internal::attributesOf(st, it == t->end() ? nullptr : &it->second) |
           (link ? kAttrReparsePoint : 0);
}

bool setAttributes(std::string_view path, std::uint32_t attributes) {
    internal::Resolved r = internal::resolve(path);
    struct stat st;
    if (!r.exists() || r.host.empty() || ::stat(r.path().c_str(), &st) != 0) {
        setLastError(r.valid ? kErrorFileNotFound : kErrorPathNotFound);
        return false;
    }
    if (r.writeProtected()) {
        setLastError(kErrorWriteProtect);
        return false;
    }
    // Only the owner's write bit of a non-folder changes, other mode bits kept; folders skip
    // chmod, so read-only has no effect on them.
    if (!S_ISDIR(st.st_mode)) {
        mode_t mode = st.st_mode & 07777;
        mode = (attributes & kAttrReadOnly) ? (mode & ~mode_t(S_IWUSR)) : (mode | S_IWUSR);
        if (::chmod(r.path().c_str(), mode) != 0) {
            setLastError(kErrorAccessDenied);
            return false;
        }
    }
    std::string key = r.tableKey();
    // Marking hasAttributes stops attributesOf from reporting the default archive; kAttrNormal
    // holds none of the table bits, so it clears all three.
    bool ok = internal::updateEntry(r.drive, key, [&](internal::TableEntry& e) {
        e.hasAttributes = true;
        e.attributes = attributes & kTableBits;
        return true;
    });
    setLastError(ok ? kErrorSuccess : kErrorAccessDenied);
    return ok;
}

std::optional<FileTimes> getFileTimes(std::string_view path) {
    internal::Resolved r = internal::resolve(path);
    struct statx sx;
    if (!r.exists() ||
        ::statx(AT_FDCWD, r.path().c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        setLastError(r.valid ? kErrorFileNotFound : kErrorPathNotFound);
        return std::nullopt;
    }
    auto conv = [](const struct statx_timestamp& t) {
        return fileTimeFromUnixNanos(std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec);
    };
    FileTimes times;
    times.lastAccess = conv(sx.stx_atime);
    times.lastWrite = conv(sx.stx_mtime);
    // When the host reports no birth time, creation falls back to the last write.
    times.creation = (sx.stx_mask & STATX_BTIME) ? conv(sx.stx_btime) : times.lastWrite;
    setLastError(kErrorSuccess);
    return times;
}

bool setFileTimes(std::string_view path, const FileTimes& times) {
    internal::Resolved r = internal::resolve(path);
    if (!r.exists()) {
        setLastError(r.valid ? kErrorFileNotFound : kErrorPathNotFound);
        return false;
    }
    if (r.writeProtected()) {
        setLastError(kErrorWriteProtect);
        return false;
    }
    struct timespec ts[2];
    // A zero time becomes UTIME_OMIT so that field stays as it is; creation is never applied.
    ts[0] = times.lastAccess ? toTimespec(times.lastAccess) : timespec{0, UTIME_OMIT};
    ts[1] = times.lastWrite ? toTimespec(times.lastWrite) : timespec{0, UTIME_OMIT};
    bool ok = ::utimensat(AT_FDCWD, r.path().c_str(), ts, 0) == 0;
    setLastError(ok ? kErrorSuccess : kErrorAccessDenied);
    return ok;
}

} // namespace kv::fs
