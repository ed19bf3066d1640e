/*
 * Keeps one hive file and its cached tree in step across processes. read() reloads through
 * refresh() only when the file's identity differs from the one last loaded: device, inode, size,
 * times and the generation found in its head. It takes the hive's flock only when the file does
 * not parse. modify() holds the flock through refresh, the caller's change and save(), which
 * writes a per-process temporary file, fsyncs it and renames it over the hive. Problems go to
 * stderr and to process-wide report and lost-change lists, which share one mutex.
 */
#include "platform/registry/internal/hive_store.h"

#include "platform/registry/internal/hive_format.h"
#include "platform/system/disk_space.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kv::registry::internal {
namespace {

// A function-local static, empty until a test sets it; save() splits its write only while it is
// set.
std::function<void()>& saveHook() {
    static std::function<void()> hook;
    return hook;
}

// "/m/reg/user.hive" gives "/m/reg", "/user.hive" gives "/", and a bare "user.hive" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// "/m/reg/user.hive" gives "user.hive"; a path without a slash is returned whole.
std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// 2 seconds and 5 nanoseconds give 2000000005, so two times in the same second still compare
// unequal.
std::int64_t nanos(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// write() may take fewer bytes than asked, so it loops until all are written. An interrupted call
// is retried; any other error returns false with errno left for the caller.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads from offset 0 with pread, so the descriptor's position does not matter. Stops at end of
// file; on an error other than EINTR it returns false with errno set, which refresh() keeps for
// its report.
bool readAll(int fd, std::string& out) {
    out.clear();
    char buf[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
        offset += n;
    }
}

// Whether the hive's folder or file is a host link that leads out of the folder holding the
// hive folder (the machine's): nothing is then written through it, not even a lock file.
bool reachedThroughOutsideLink(const std::string& hivePath) {
    // The parent of the hive folder, made absolute and canonical; a link target must lie inside
    // it. For "/m/reg/user.hive" this is "/m", so a folder linking to "/m/other" passes and one
    // linking to "/tmp/reg" does not.
    const std::filesystem::path folder = folderOf(hivePath);
    std::error_code ec;
    const std::filesystem::path within =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec).parent_path(), ec);
    for (const std::filesystem::path& p : {folder, std::filesystem::path(hivePath)}) {
        struct stat st {};
        // lstat does not follow the link, so paths that are missing or are not links are skipped.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
        const std::filesystem::path target = std::filesystem::canonical(p, ec);
        // A target that cannot be resolved, such as a dangling link, counts as leading outside.
        if (ec) return true;
        auto t = target.begin();
        // Prefix test by components: the target must have every component of `within`, in order.
        for (auto w = within.begin(); w != within.end(); ++w, ++t)
            if (t == target.end() || *t != *w) return true;
    }
    return false;
}

// An exclusive flock on the hive's lock file for the lifetime of the object. The file is
// opened for each change, so processes forked from one another never share the lock. Not
// held for a hive reached through a link leading outside, so no change is made there.
class HiveLock {
public:
    // fd_ stays -1 when the hive is reached through an outside link, the lock file cannot be
    // opened, or flock fails; held() tells the caller.
    explicit HiveLock(const std::string& hivePath) {
        if (reachedThroughOutsideLink(hivePath)) return;
        std::error_code ec;
        // The folder may not exist yet before the first save, and the lock file's open needs it.
        std::filesystem::create_directories(folderOf(hivePath), ec);
        fd_ = ::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        // Blocks until every other holder has closed its descriptor; EINTR is retried.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~HiveLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    // -1 while no lock is held.
    int fd_ = -1;
};

// Removes temporary files left by a process that died while saving. Called under the lock,
// when no other process is writing one.
void removeStaleTemporaries(const std::string& hivePath) {
    // The files save() writes, such as "user.hive.tmp.4242". This process's own earlier one is
    // removed too, and unlink errors are ignored.
    const std::string prefix = baseName(hivePath) + ".tmp.";
    const std::string folder = folderOf(hivePath);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name).starts_with(prefix))
            ::unlink((folder + '/' + entry->d_name).c_str());
    }
    ::closedir(dir);
}

// One mutex for both process-wide lists below, shared by every HiveStore.
std::mutex& reportsMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& pendingReports() {
    static std::vector<std::string> reports;
    return reports;
}

std::vector<LostChange>& lostChangeList() {
    static std::vector<LostChange> lost;
    return lost;
}

} // namespace

// Swaps in an empty list, so each message is returned by one call only.
std::vector<std::string> takeReports() {
    std::lock_guard guard(reportsMutex());
    return std::exchange(pendingReports(), {});
}

// Returns a copy taken under the mutex; the list itself is kept.
std::vector<LostChange> lostChanges() {
    std::lock_guard guard(reportsMutex());
    return lostChangeList();
}

void clearLostChanges() {
    std::lock_guard guard(reportsMutex());
    lostChangeList().clear();
}

void setSaveHookForTests(std::function<void()> hook) {
    saveHook() = std::move(hook);
}

// reported_ belongs to the store, so the same message from the same hive is printed and listed
// only once for that store's lifetime.
void HiveStore::report(const std::string& message) {
    if (!reported_.insert(message).second) return;
    std::fprintf(stderr, "registry: %s\n", message.c_str());
    std::fflush(stderr);
    std::lock_guard guard(reportsMutex());
    pendingReports().push_back(message);
}

// Ok means root_ matches the file. A missing file is an empty tree. NeedsLock means the file did
// not parse and the caller holds no lock. Unreadable means open or read failed, or a damaged file
// could not be moved aside.
HiveStore::Refresh HiveStore::refresh(bool locked) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            // Reset only when the tree is stale or came from a file that has since gone; a tree
            // already known empty is kept.
            if (!valid_ || loaded_.exists) {
                root_ = KeyNode{};
                loaded_ = Identity{};
                valid_ = true;
            }
            return Refresh::Ok;
        }
        report("the hive file \"" + path_ + "\" cannot be opened (" + std::strerror(errno) +
               "); it is left as it is and the registry calls on it fail");
        valid_ = false;
        return Refresh::Unreadable;
    }
    struct stat st {};
    Identity id;
    // Only the head is read before deciding whether to reload; what generationOf finds there joins
    // the identity, so a rewrite that keeps size and times still differs once save() has raised
    // the generation.
    char head[64];
    ssize_t headSize = -1;
    // When fstat fails, headSize stays -1, so both the shortcut and the read are skipped and the
    // call reports the file unreadable with fstat's errno.
    if (::fstat(fd, &st) == 0) {
        id.exists = true;
        id.dev = st.st_dev;
        id.ino = st.st_ino;
        id.size = st.st_size;
        id.mtimeNs = nanos(st.st_mtim);
        id.ctimeNs = nanos(st.st_ctim);
        headSize = ::pread(fd, head, sizeof head, 0);
        if (headSize >= 0)
            id.generation = generationOf(std::string_view(head, static_cast<size_t>(headSize)));
    }
    if (headSize >= 0 && valid_ && id == loaded_) {
        ::close(fd);
        return Refresh::Ok;
    }
    std::string content;
    const bool readOk = headSize >= 0 && readAll(fd, content);
    // Kept before close(), which may change errno.
    const int readErrno = errno;
    ::close(fd);
    if (!readOk) {
        report("the hive file \"" + path_ + "\" cannot be read (" + std::strerror(readErrno) +
               "); it is left as it is and the registry calls on it fail");
        valid_ = false;
        return Refresh::Unreadable;
    }
    KeyNode parsed;
    std::uint64_t generation = 0;
    std::string error;
    if (parseHive(content, parsed, generation, error)) {
        root_ = std::move(parsed);
        // The generation from the full parse replaces the one taken from the head.
        loaded_ = id;
        loaded_.generation = generation;
        valid_ = true;
        return Refresh::Ok;
    }
    // Moving the file aside must happen under the hive's lock, so an unlocked reader returns and
    // read() retries while holding it.
    if (!locked) return Refresh::NeedsLock;
    if (!setAside(error)) {
        valid_ = false;
        return Refresh::Unreadable;
    }
    // No identity is kept, so the next refresh finds the file missing and keeps this empty tree.
    root_ = KeyNode{};
    loaded_ = Identity{};
    valid_ = true;
    return Refresh::Ok;
}

// Tries "<hive>.corrupt", then "<hive>.corrupt-2", and so on up to "-999". Each attempt hard-links
// the file to the name and unlinks the original. Where link() fails for another reason, it falls
// back to rename().
bool HiveStore::setAside(const std::string& reason) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path_ + ".corrupt" + (n == 1 ? "" : "-" + std::to_string(n));
        // link() never replaces an existing file, so an earlier copy kept aside stays too.
        if (::link(path_.c_str(), aside.c_str()) == 0) {
            ::unlink(path_.c_str());
        } else if (errno == EEXIST) {
            continue;
        } else {
            struct stat st {};
            // The name is taken by something link() could not report as existing; try the next
            // number.
            if (::lstat(aside.c_str(), &st) == 0) continue;
            // A failed rename ends the attempts and reports the hive as stuck.
            if (::rename(path_.c_str(), aside.c_str()) != 0) break;
        }
        report("the hive file \"" + path_ + "\" is damaged (" + reason + "); it is kept as \"" +
               aside + "\" and the registry starts this hive anew");
        return true;
    }
    report("the hive file \"" + path_ + "\" is damaged (" + reason +
           ") and cannot be moved aside; it is left as it is and the registry calls on it fail");
    return false;
}

// Runs only from modify() while the lock is held, so no other process writes a temporary file or
// renames over the hive meanwhile.
Status HiveStore::save() {
    removeStaleTemporaries(path_);
    const std::uint64_t generation = loaded_.generation + 1;
    const std::string text = formatHive(root_, generation);
    const std::string temp = path_ + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::RegistryIoFailed;
    // When machine::takeDiskSpace refuses the size, nothing is written and the save fails.
    bool ok = machine::takeDiskSpace(text.size());
    if (ok && saveHook()) {
        // A 101-byte text is written as 50 bytes, then the hook runs, then the other 51.
        const std::size_t half = text.size() / 2;
        ok = writeAll(fd, text.data(), half);
        saveHook()();
        ok = ok && writeAll(fd, text.data() + half, text.size() - half);
    } else if (ok) {
        ok = writeAll(fd, text.data(), text.size());
    }
    // fsync and close always run, even after a failed write, and a failure of either also fails
    // the save.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // rename() replaces the hive in one step, so readers see either the old file or the whole new
    // one. On failure the temporary file is removed and the loss is recorded with its errno.
    if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        {
            std::lock_guard guard(reportsMutex());
            lostChangeList().push_back(LostChange{baseName(path_), error});
        }
        report("the hive file \"" + path_ + "\" could not be saved (" + std::strerror(error) +
               "); the change is not kept");
        return Status::RegistryIoFailed;
    }
    // Syncing the folder makes the rename itself durable; failures here are ignored because the
    // data is already in place.
    const int dirFd = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    struct stat st {};
    // The file is saved, but loaded_ is not updated; modify() then marks the tree stale, so the
    // next call reloads the file.
    if (::stat(path_.c_str(), &st) != 0) return Status::RegistryIoFailed;
    // Records the new file's identity, so this process's next refresh skips the reload.
    loaded_.exists = true;
    loaded_.dev = st.st_dev;
    loaded_.ino = st.st_ino;
    loaded_.size = st.st_size;
    loaded_.mtimeNs = nanos(st.st_mtim);
    loaded_.ctimeNs = nanos(st.st_ctim);
    loaded_.generation = generation;
    return Status::Success;
}

Status HiveStore::read(const std::function<Status(const KeyNode&)>& fn) {
    // The unlocked path serves most reads. The lock is taken only for a file that did not parse,
    // and it is released before fn runs on the cached tree.
    Refresh r = refresh(false);
    if (r == Refresh::NeedsLock) {
        HiveLock lock(path_);
        if (!lock.held()) return Status::RegistryIoFailed;
        r = refresh(true);
    }
    if (r != Refresh::Ok) return Status::RegistryIoFailed;
    return fn(root_);
}

Status HiveStore::modify(const std::function<Status(KeyNode&, bool& changed)>& fn) {
    // Held until return, so the refresh, fn and save see no other process's change in between.
    HiveLock lock(path_);
    if (!lock.held()) {
        report(reachedThroughOutsideLink(path_)
                   ? "the hive file \"" + path_ +
                         "\" is reached through a link that leads outside the machine; the "
                         "change is not made"
                   : "the lock of the hive file \"" + path_ + "\" cannot be taken (" +
                         std::strerror(errno) + "); the change is not made");
        return Status::RegistryIoFailed;
    }
    if (refresh(true) != Refresh::Ok) return Status::RegistryIoFailed;
    bool changed = false;
    const Status status = fn(root_, changed);
    // Nothing was changed, so fn's status is returned without touching the file.
    if (!changed) return status;
    // Saved whenever fn set changed, whatever status fn returned.
    const Status saved = save();
    if (saved != Status::Success) {
        valid_ = false; // the tree holds a change the file does not: reload next time
        return saved;
    }
    return status;
}

} // namespace kv::registry::internal
