/*
 * A constructor loads the record's "path|count" lines into a case-insensitive map that countBefore
 * reads. add puts an entry in the map and appends its line to the file at once, so a later kill
 * still leaves it recorded. remove deletes the file. An object built without a path keeps its
 * entries in memory only.
 */
#include "installer/uninstall/lowered_shared_files.h"

#include "installer/common/file_ops.h"
#include "platform/fs/files.h"

#include <charconv>

namespace kv::installer::uninstall {

// "C:\app\setup.ini" gives "C:\app\setup.shared". In "C:\my.dir\script" the dot lies before the
// last backslash, so the whole path gets ".shared".
std::string loweredSharedFilesPath(std::string_view scriptPath) {
    const std::size_t dot = scriptPath.rfind('.');
    const std::size_t slash = scriptPath.rfind('\\');
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    return std::string(hasExtension ? scriptPath.substr(0, dot) : scriptPath) + ".shared";
}

LoweredSharedFiles::LoweredSharedFiles(std::string path) : path_(std::move(path)) {
    const std::optional<std::string> bytes = fs::readFile(path_);
    if (!bytes) return;
    std::string_view rest = *bytes;
    // Only whole lines: a kill may have cut the last one short.
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;
         rest.remove_prefix(end + 2)) {
        const std::string_view line = rest.substr(0, end);
        // The last '|' splits path from count, so a path may itself contain '|'. A line with an
        // empty path is skipped.
        const std::size_t bar = line.rfind('|');
        if (bar == std::string_view::npos || bar == 0) continue;
        std::uint32_t count = 0;
        const std::string_view digits = line.substr(bar + 1);
        const auto [at, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), count);
        // The count must be all digits and fit in 32 bits; "12x" or an empty count skips the line.
        if (error != std::errc() || at != digits.data() + digits.size()) continue;
        // emplace keeps the first line read for a path, compared without case, so a later
        // duplicate does not replace its count.
        counts_.emplace(std::string(line.substr(0, bar)), count);
    }
}

std::optional<std::uint32_t> LoweredSharedFiles::countBefore(std::string_view file) const {
    const auto it = counts_.find(std::string(file));
    if (it == counts_.end()) return std::nullopt;
    return it->second;
}

void LoweredSharedFiles::add(const std::string& file, std::uint32_t count) {
    // If the file is already in the map, the earlier count stays, but the line is still appended;
    // on the next load the earlier line wins too.
    counts_.emplace(file, count);
    if (!path_.empty()) AppendTextToFile(path_, file + "|" + std::to_string(count) + "\r\n", 0);
}

void LoweredSharedFiles::remove() {
    if (!path_.empty() && fs::exists(path_)) fs::deleteFile(path_);
}

} // namespace kv::installer::uninstall
