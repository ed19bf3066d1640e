#pragma once
// The space the machine's disk has left for this process's writes. Unlimited, unless a test
// limits it: KV_DISK_SPACE_LEFT=<bytes> in the environment (read at the first write) or
// setDiskSpaceLeftForTests. A write that does not fit fails as on a full disk (ENOSPC) and
// fills the disk: every later write fails too. Deleting files gives no space back.

#include <cstdint>
#include <optional>

namespace kv::machine {

// The environment variable a test sets for a program it starts.
constexpr const char* kDiskSpaceVariable = "KV_DISK_SPACE_LEFT";

// Takes the space for a write of `bytes`; false (errno set to ENOSPC) when it does not fit.
bool takeDiskSpace(std::uint64_t bytes);
// Limits the space left (nullopt: unlimited), in place of the environment.
void setDiskSpaceLeftForTests(std::optional<std::uint64_t> bytes);

} // namespace kv::machine
