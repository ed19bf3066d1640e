#include "installer/common/text_lines.h"

#include "platform/fs/errors.h"
#include "platform/fs/file.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"

namespace kv::installer {
namespace {

bool onHostDrive(std::string_view path) {
    const std::string full = fs::fullPath(path);
    return full.empty() || full[0] == 'Z' || full[0] == 'z';
}

// Removes the side file of a failed save (a write that ran out of space leaves a part of
// one), keeping the error that made the save fail.
void dropSideFile(const std::string& side) {
    const int error = fs::lastError();
    if (fs::exists(side)) fs::deleteFile(side);
    fs::setLastError(error);
}

// The record of a whole rewrite of the lines.
void remember(SavedLines& saved, std::string_view path, const std::vector<std::string>& lines) {
    saved.path = path;
    saved.count = lines.size();
    saved.bytes = 0;
    for (const std::string& line : lines)
        saved.bytes += line.size() + 2;
    saved.last = lines.empty() ? std::string() : lines.back();
    saved.valid = true;
}

// Writes what changed since the record in one write at the end of the file: the lines
// added, after the last line's new part or the whole last line again. False, with the file
// as it was (or cut after its last whole line), when that cannot be done.
bool appendChange(std::string_view path, const std::vector<std::string>& lines, SavedLines& saved) {
    if (!saved.valid || saved.path != path || saved.count == 0 || lines.size() < saved.count ||
        onHostDrive(path))
        return false;
    const std::string& now = lines[saved.count - 1];
    const std::uint64_t lastStart = saved.bytes - saved.last.size() - 2;
    std::uint64_t at = saved.bytes;
    std::string tail;
    if (now != saved.last) {
        if (now.starts_with(saved.last)) {
            at = saved.bytes - 2; // over the old CR LF
            tail.append(now, saved.last.size()).append("\r\n");
        } else {
            at = lastStart;
            tail.append(now).append("\r\n");
        }
    }
    for (std::size_t i = saved.count; i < lines.size(); ++i)
        tail.append(lines[i]).append("\r\n");
    if (tail.empty()) return true;
    fs::File file = fs::File::open(path, fs::Access::Write);
    if (!file.isOpen() || file.size() != std::int64_t(saved.bytes)) return false;
    // A last line rewritten goes first, so that the file ends after a whole line meanwhile.
    if ((at == lastStart && !file.truncate(std::int64_t(at))) || !file.seek(std::int64_t(at)) ||
        file.write(tail.data(), tail.size()) != long(tail.size())) {
        // Back to the earlier file, or at least to its whole lines before the last.
        const std::string before = (saved.last + "\r\n").substr(at - lastStart);
        if (!file.truncate(std::int64_t(at)) || !file.seek(std::int64_t(at)) ||
            file.write(before.data(), before.size()) != long(before.size()))
            file.truncate(std::int64_t(lastStart));
        return false;
    }
    saved.count = lines.size();
    saved.bytes = at + tail.size();
    saved.last = lines.back();
    return true;
}

} // namespace

std::optional<std::vector<std::string>> readTextLines(std::string_view path) {
    if (fs::isDirectory(path)) return std::nullopt;
    const std::optional<std::string> content = fs::readFile(path);
    if (!content) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < content->size()) {
        std::size_t end = content->find('\n', from);
        if (end == std::string::npos) end = content->size();
        std::string line = content->substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

bool saveTextLines(std::string_view path, const std::vector<std::string>& lines) {
    if (onHostDrive(path) || fs::isDirectory(path)) return false;
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    // Written beside the file and renamed over it, so that a program ended during the save
    // leaves the whole earlier file, never a part of the new one (or none); a side file left
    // so is taken up by the next save.
    const std::string side = std::string(path) + ".kvsave";
    if (fs::writeFile(side, content) && fs::moveFile(side, path, true)) return true;
    dropSideFile(side);
    return false;
}

bool saveTextLines(std::string_view path, const std::vector<std::string>& lines,
                   SavedLines& saved) {
    if (appendChange(path, lines, saved)) return true;
    saved.valid = false;
    if (!saveTextLines(path, lines)) return false;
    remember(saved, path, lines);
    return true;
}

} // namespace kv::installer
