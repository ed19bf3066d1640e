/*
 * Opens machine paths as host file descriptors under a share lock keyed by the file's stat, so
 * processes agree on exclusive and shared opens. open checks, in order, the resolved path, the
 * disposition, write protection, the read-only bit and running images, creates a missing file
 * before locking, then opens with flags matching access and disposition. A File owns the
 * descriptor plus the lock's descriptor and file; moves transfer them and close releases them.
 * write reserves the machine's disk space before writing.
 */
#include "platform/fs/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

#include "platform/fs/errors.h"
#include "platform/fs/internal/resolve.h"
#include "platform/fs/internal/share_lock.h"
#include "platform/system/disk_space.h"
#include "platform/system/machine.h"
#include "platform/system/process_list.h"

namespace kv::fs {

// A file that cannot be stat'ed counts as not held.
bool isHeldExclusively(const std::filesystem::path& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && internal::heldExclusively(st);
}

bool isInUse(const std::filesystem::path& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 &&
           (internal::heldExclusively(st) || kv::machine::isImageInUse(st));
}

File File::open(std::string_view path, Access access, Share share, Disposition disposition) {
    File f;
    internal::Resolved r = internal::resolve(path);
    if (!r.valid) {
        setLastError(kErrorPathNotFound);
        return f;
    }
    // Requires found to reach at least the last entry but one of host; an empty host reads access
    // denied, otherwise path not found.
    if (r.found + 1 < r.host.size() || r.host.empty()) {
        setLastError(r.host.empty() ? kErrorAccessDenied : kErrorPathNotFound);
        return f;
    }
    std::filesystem::path host = r.path();
    struct stat st;
    bool exists = ::stat(host.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        setLastError(kErrorAccessDenied);
        return f;
    }
    if (exists && disposition == Disposition::CreateNew) {
        setLastError(kErrorFileExists);
        return f;
    }
    if (!exists && (disposition == Disposition::OpenExisting ||
                    disposition == Disposition::TruncateExisting)) {
        setLastError(kErrorFileNotFound);
        return f;
    }
    // A read counts as a write when the disposition truncates: Access::Read with CreateAlways
    // writes. Creating a missing file also needs a path that is not write-protected.
    bool writes = access != Access::Read || disposition == Disposition::CreateAlways ||
                  disposition == Disposition::TruncateExisting;
    if ((writes || !exists) && r.writeProtected()) {
        setLastError(kErrorWriteProtect);
        return f;
    }
    if (exists && writes && !(st.st_mode & S_IWUSR)) {
        setLastError(kErrorAccessDenied);
        return f;
    }
    // A running image can still be opened shared for reading; writing or an exclusive open gets a
    // sharing violation.
    if (exists && (writes || share == Share::Exclusive) && kv::machine::isImageInUse(st)) {
        setLastError(kErrorSharingViolation);
        return f;
    }
    if (!exists) {
        // Create the file first so its lock file can be keyed by its inode.
        int made = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made < 0) {
            setLastError(errno == EEXIST ? kErrorFileExists : kErrorAccessDenied);
            return f;
        }
        ::close(made);
        if (::stat(host.c_str(), &st) != 0) {
            setLastError(kErrorFileNotFound);
            return f;
        }
    }
    internal::ShareLock lock;
    // The lock is taken before the descriptor, so a refused share leaves nothing open; a later
    // open failure releases it.
    if (!internal::acquireShareLock(st, share == Share::Exclusive, lock)) {
        setLastError(kErrorSharingViolation);
        return f;
    }
    int flags = O_CLOEXEC | (access == Access::Read    ? O_RDONLY
                             : access == Access::Write ? O_WRONLY
                                                       : O_RDWR);
    bool truncate = exists && (disposition == Disposition::CreateAlways ||
                               disposition == Disposition::TruncateExisting);
    // Truncating needs write access, so a read open is widened to read-write.
    if (truncate && access == Access::Read) flags = (flags & ~O_RDONLY) | O_RDWR;
    if (truncate) flags |= O_TRUNC;
    int fd = ::open(host.c_str(), flags);
    if (fd < 0) {
        internal::releaseShareLock(lock);
        setLastError(kErrorAccessDenied);
        return f;
    }
    f.fd_ = fd;
    f.lockFd_ = lock.fd;
    f.lockFile_ = std::move(lock.file);
    // As on the platform, OpenAlways or CreateAlways on an existing file succeeds but leaves
    // already exists in lastError.
    setLastError(exists && (disposition == Disposition::OpenAlways ||
                            disposition == Disposition::CreateAlways)
                     ? kErrorAlreadyExists
                     : kErrorSuccess);
    return f;
}

File::~File() {
    close();
}

// The source is left with -1 descriptors and so no longer owns the file or the lock.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lockFd_(std::exchange(other.lockFd_, -1)),
      lockFile_(std::move(other.lockFile_)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        // This object's own file and lock are released before taking over; a self-move is skipped.
        close();
        fd_ = std::exchange(other.fd_, -1);
        lockFd_ = std::exchange(other.lockFd_, -1);
        lockFile_ = std::move(other.lockFile_);
    }
    return *this;
}

// Loops until size bytes or end of file, retrying on EINTR; a count below size means end of file.
// Failures do not set lastError.
long File::read(void* buffer, size_t size) {
    if (fd_ < 0) return -1;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += size_t(n);
    }
    return long(done);
}

long File::write(const void* buffer, size_t size) {
    if (fd_ < 0) return -1;
    // The bytes are reserved first; when the machine has too little space nothing is written.
    if (!machine::takeDiskSpace(size)) {
        setLastError(kErrorDiskFull);
        return -1;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write is treated as access denied so the loop cannot spin.
        if (n <= 0) {
            setLastError(n < 0 ? errorFromErrno(errno) : kErrorAccessDenied);
            return -1;
        }
        done += size_t(n);
    }
    return long(done);
}

bool File::seek(std::int64_t offset) {
    // True only when lseek lands exactly at the requested offset.
    return fd_ >= 0 && ::lseek(fd_, off_t(offset), SEEK_SET) == off_t(offset);
}

bool File::truncate(std::int64_t size) {
    return fd_ >= 0 && ::ftruncate(fd_, off_t(size)) == 0;
}

std::int64_t File::size() const {
    struct stat st;
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? std::int64_t(st.st_size) : -1;
}

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The lock moves into a temporary, so the File holds none afterwards and a second close
    // releases nothing of it.
    internal::ShareLock lock{std::exchange(lockFd_, -1), std::move(lockFile_)};
    internal::releaseShareLock(lock); // the last holder removes the lock file
}

} // namespace kv::fs
