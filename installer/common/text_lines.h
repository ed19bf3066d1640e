#pragma once
// Whole text files of lines (single-byte text, CR LF) on machine paths, as the installer's
// own record files are kept: read in full, and saved after every change so that the file
// always holds every line so far.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::installer {

// The lines of a file, each without its CR LF (a lone LF also ends a line); a final line
// break adds no empty line. Nothing when the file does not exist or cannot be read.
std::optional<std::vector<std::string>> readTextLines(std::string_view path);
// Replaces the file with the lines, each followed by CR LF, at once (a program ended
// during the save leaves the earlier file whole); the folder must exist. False when the file
// cannot be written (fs::lastError() tells why; no side file stays), and always for a path
// on the host drive Z:, which the installer programs never write.
bool saveTextLines(std::string_view path, const std::vector<std::string>& lines);

// What the last save through it wrote, so that the next save writes only what changed.
struct SavedLines {
    std::string path;
    std::size_t count = 0;   // lines in the file
    std::uint64_t bytes = 0; // the file's size
    std::string last;        // its last line
    bool valid = false;      // false: the next save rewrites the whole file
};
// Saves the lines, which since the last save through `saved` may differ from what it wrote
// only from its last line on (changed, or lines added after it), leaving the same bytes as
// the whole rewrite above: the lines added are appended, after the last line's new end
// when it was only lengthened, else after it rewritten. The whole file is rewritten on the
// first save, for another path, when the file's size is not what was written, and after
// an append that failed (which leaves no part of a line behind). False as above.
bool saveTextLines(std::string_view path, const std::vector<std::string>& lines, SavedLines& saved);

} // namespace kv::installer
