/*
 * Builds a small fixed host tree and fingerprints a tree. Each entry below a folder is keyed by
 * its relative path and gets a line with its lstat mode and modification time, plus a link's
 * target or a file's size and content hash, so two fingerprints differ when anything in the tree
 * changed.
 */
#include "platform/system/testing/host_tree.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <system_error>

namespace kv::machine::testing {

std::map<std::string, std::string> hostTreeState(const std::filesystem::path& folder) {
    std::map<std::string, std::string> state;
    std::error_code ec;
    // Iteration stops at the first error, and a missing or unreadable folder gives an empty map.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        std::ostringstream line;
        // The mode is written in octal, e.g. a regular file with permissions 0644 shows as 100644.
        line << std::oct << st.st_mode << std::dec << " " << st.st_mtim.tv_sec << "."
             << st.st_mtim.tv_nsec;
        if (S_ISLNK(st.st_mode)) {
            line << " -> " << std::filesystem::read_symlink(it->path(), ec).string();
        } else if (S_ISREG(st.st_mode)) {
            std::ifstream in(it->path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            line << " " << bytes.size() << " " << std::hash<std::string>{}(bytes);
        }
        state[std::filesystem::relative(it->path(), folder).string()] = line.str();
    }
    return state;
}

void makeHostTree(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Sub");
    std::filesystem::create_directories(folder / "Empty");
    std::ofstream(folder / "a.txt") << "host a";
    std::ofstream(folder / "b.txt") << "host b";
    std::ofstream(folder / "Sub" / "c.txt") << "host c";
}

} // namespace kv::machine::testing
