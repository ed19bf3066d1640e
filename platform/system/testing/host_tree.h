#pragma once
// Test support: a host folder beside a test machine, and a fingerprint of a host tree to
// show that nothing in it changed.

#include <filesystem>
#include <map>
#include <string>

namespace kv::machine::testing {

// Each entry below the folder (not following links) by its relative path: its kind, mode,
// last write time, a link's target and a file's bytes hashed. Equal maps: nothing changed.
std::map<std::string, std::string> hostTreeState(const std::filesystem::path& folder);

// Makes a host folder with files and a sub folder ("a.txt", "b.txt", "Sub/c.txt", the empty
// "Empty"), for links to point at.
void makeHostTree(const std::filesystem::path& folder);

} // namespace kv::machine::testing
