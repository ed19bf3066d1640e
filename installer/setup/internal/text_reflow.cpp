/*
 * Reflows plain text for a box narrower than some of its lines. It splits the text into lines, and
 * joins a line that does not fit to the next when that one continues the paragraph. It then
 * rebuilds the text with the text's own line-end style and final break.
 */
#include "installer/setup/internal/text_reflow.h"

#include <vector>

namespace kv::installer::internal {
namespace {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The "<=" makes a text ending in "\n" yield a last empty line. "a\nb\n" gives "a", "b" and
    // "", and reflowForWidth drops the last one; an empty text gives one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// Whether a line goes on with the paragraph before it: a word at its very start.
bool carriesOn(std::string_view line) {
    if (line.empty()) return false;
    const char c = line.front();
    if (c == ' ' || c == '\t' || c == '-' || c == '*' || c == '=') return false;
    // A numbered item ("1." or "2)") starts a line of its own.
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    // Examples: "12. Item" and "3) Item" start a line of their own, while "10 items" carries on.
    return !(digits > 0 && digits < line.size() && (line[digits] == '.' || line[digits] == ')'));
}

} // namespace

std::string reflowForWidth(std::string_view text,
                           const std::function<bool(std::string_view line)>& fits) {
    const bool endsWithBreak = !text.empty() && text.back() == '\n';
    std::vector<std::string> lines = splitLines(text);
    if (endsWithBreak) lines.pop_back();
    std::vector<std::string> out;
    bool joinedAny = false;
    for (std::string& line : lines) {
        // An empty previous line is never extended, so blank lines keep paragraphs apart. A joined
        // line is tested again against the next line, so a run keeps growing while it does not
        // fit.
        if (!out.empty() && !out.back().empty() && carriesOn(line) && !fits(out.back())) {
            joinedAny = true;
            std::string& last = out.back();
            while (!last.empty() && last.back() == ' ')
                last.pop_back();
            last += ' ';
            last += line;
        } else {
            out.push_back(std::move(line));
        }
    }
    // With nothing joined, the input comes back byte for byte, line ends included.
    if (!joinedAny) return std::string(text);
    // A single CR LF anywhere makes every line end of the result CR LF.
    const std::string_view lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string joined;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i > 0) joined += lineEnd;
        joined += out[i];
    }
    if (endsWithBreak) joined += lineEnd;
    return joined;
}

} // namespace kv::installer::internal
