/*
 * Keeps one process-wide, mutex-guarded count of the bytes that writes may still use; nullopt
 * means unlimited. The environment is read lazily on the first take, the test setter overrides it,
 * and the reset makes the next take read it again. Example: with 100 left, taking 60 leaves 40;
 * taking 50 then fails and leaves 0, so any later nonzero take fails too.
 */
#include "platform/system/disk_space.h"

#include "platform/system/internal/reset.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kv::machine {
namespace {

struct Space {
    std::mutex mutex;
    bool read = false; // the environment was looked at
    std::optional<std::uint64_t> left;
};

Space& space() {
    static Space s;
    return s;
}

std::optional<std::uint64_t> fromEnvironment() {
    const char* text = std::getenv(kDiskSpaceVariable);
    if (!text || !*text) return std::nullopt;
    std::uint64_t bytes = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, bytes);
    // Trailing text, a sign, or a number too large for 64 bits leaves the space unlimited.
    if (error != std::errc() || at != end) return std::nullopt;
    return bytes;
}

} // namespace

bool takeDiskSpace(std::uint64_t bytes) {
    Space& s = space();
    std::lock_guard lock(s.mutex);
    if (!s.read) {
        s.read = true;
        s.left = fromEnvironment();
    }
    if (!s.left) return true;
    if (bytes > *s.left) {
        s.left = 0;
        errno = ENOSPC;
        return false;
    }
    *s.left -= bytes;
    return true;
}

void setDiskSpaceLeftForTests(std::optional<std::uint64_t> bytes) {
    Space& s = space();
    std::lock_guard lock(s.mutex);
    s.read = true;
    s.left = bytes;
}

void internal::resetDiskSpace() {
    Space& s = space();
    std::lock_guard lock(s.mutex);
    s.read = false;
    s.left.reset();
}

} // namespace kv::machine
