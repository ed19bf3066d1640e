#pragma once
// The record, beside the uninstall script, of the shared files whose counts the removal has
// lowered, so that a removal run again after it was killed lowers none of them twice (a
// count lowered twice would let another product's file go). One line per file: its path,
// "|" and the count it had before, then CR LF; a line cut short by a kill is ignored.

#include "platform/text/ansi.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kv::installer::uninstall {

// The record's path for the script: the script's path with the extension ".shared".
std::string loweredSharedFilesPath(std::string_view scriptPath);

class LoweredSharedFiles {
public:
    // No record: nothing recorded, nothing kept.
    LoweredSharedFiles() = default;
    // The record at the path, with what an earlier run wrote into it.
    explicit LoweredSharedFiles(std::string path);

    // The count the file had when an earlier or this run recorded it; nothing when the
    // record does not name it.
    std::optional<std::uint32_t> countBefore(std::string_view file) const;
    // Records the file with its count before it is lowered (written at once).
    void add(const std::string& file, std::uint32_t count);
    // Deletes the record's file.
    void remove();

private:
    std::string path_;
    std::map<std::string, std::uint32_t, text::LessNoCase> counts_;
};

} // namespace kv::installer::uninstall
