/*
 * Turns the install script into settings. Reset clears everything, then the text is read and Run
 * strips block comments over the whole text, splits it into lines, strips line comments, trims
 * lines and drops empty ones. Execute then turns each line into a command and argument for
 * executeCommand. Free helpers parse group records, copy-file items and quoted arguments.
 * useScriptFile counts down repeated source-file uses, and the page methods walk the comma-framed
 * page text by index.
 */
#include "installer/setup/script.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/messages.h"
#include "installer/common/text_utils.h"
#include "platform/fs/files.h"
#include "platform/text/ansi.h"

#include <algorithm>

namespace kv::installer {
namespace {

// Lines separated by CR LF, LF or CR; no empty line after a final break.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    // Reserves one slot per LF plus one, which fits any split done with LF alone.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t from = 0;
    while (from < text.size()) {
        // When no break is left, find_first_of gives npos and the minimum turns it into the text's
        // end.
        const std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
        lines.emplace_back(text.substr(from, end - from));
        from = end + 1;
        // CR LF counts as one break, and a lone CR or LF also counts as one. For example,
        // "a\r\nb\n" gives "a","b" and "a\n\nb" gives "a","","b".
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++from;
    }
    return lines;
}

} // namespace

std::string groupItem(const ScriptGroup& group, int index) {
    // The record is framed with '|' before ListItem picks item `index`.
    return ListItem("|" + group.record + "|", index);
}

CopyFileItem splitCopyFileItem(std::string_view item) {
    CopyFileItem out;
    std::size_t at = 0;
    // A leading '*' alone gives flags 1: "*name" becomes flags 1 with name "name".
    if (!item.empty() && item[0] == '*') {
        out.flags = 1;
        at = 1;
    }
    std::size_t digits = at;
    while (digits < item.size() && item[digits] >= '0' && item[digits] <= '9')
        ++digits;
    // Digits count as flags only when a '*' follows them. "12*x" gives 12 and "x", "*12*x" also
    // gives 12, but "12x" keeps flags 0 with name "12x".
    if (digits > at && digits < item.size() && item[digits] == '*') {
        int value = 0;
        for (std::size_t i = at; i < digits; ++i)
            value = value > 100000000 ? value : value * 10 + (item[i] - '0');
        out.flags = value;
        at = digits + 1;
    }
    out.name = std::string(item.substr(at));
    return out;
}

std::string UnquoteArgument(std::string_view argument) {
    // One lone quote (size 1) or an unquoted argument comes back as it is, while `""` gives an
    // empty string.
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"')
        return std::string(argument);
    // Inside the outer quotes every run of quotes loses one, so a doubled quote becomes one
    // (also when it stands next to an outer quote).
    const std::string_view inner = argument.substr(1, argument.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i)
        if (inner[i] != '"' || (i > 0 && inner[i - 1] == '"')) out += inner[i];
    return out;
}

void TScript::Reset() {
    lines_.clear();
    texts_.assign(index(ScriptText::Count), std::string());
    flags_.assign(index(ScriptFlag::Count), 0);
    lists_.assign(index(ScriptList::Count), {});
    groups_.clear();
    // The colour defaults are stored as decimal text, which scriptColor reads.
    texts_[index(ScriptText::TopBgColor)] = "16711680";
    texts_[index(ScriptText::BottomBgColor)] = "8388608";
    langFlag_ = 1;
    overwriteFlag_ = 0;
    globalOverwriteFlag_ = 1;
    dialogDx_ = dialogDy_ = bgBitmapDx_ = bgBitmapDy_ = 0;
    copyToUninstall_ = false;
    subDir_.clear();
    subDirPending_ = false;
    pages_.clear();
    pageIndex_ = 0;
}

bool TScript::loadFromFile(const std::string& path) {
    Reset();
    std::optional<std::string> text = fs::readFile(path);
    // A missing file returns false and leaves the script fully reset.
    if (!text) return false;
    Run(std::move(*text));
    return true;
}

void TScript::loadFromText(std::string_view text) {
    Reset();
    Run(std::string(text));
}

void TScript::Run(std::string text) {
    // Block comments may span lines, so they go first, over the whole text.
    StripBlockComments(text);
    lines_ = splitLines(text);
    // Line comments end at the line end, so they are stripped after splitting.
    StripLineComments(lines_);
    // Trimming comes last, so lines that only held comments are dropped.
    TrimAndDropEmpty(lines_);
    Execute();
}

// Repeatedly removes the text from the first "/*" to the first "*/" (which may share its
// star), stopping when either is missing or the first "*/" comes before the first "/*".
// Text already kept holds neither, so each step only looks where a removal joined two
// pieces and further on: one pass.
void TScript::StripBlockComments(std::string& text) {
    const std::size_t n = text.size();
    std::string out;
    out.reserve(n);
    std::size_t at = 0; // the text from here on is not looked at yet
    for (;;) {
        bool joined = false; // the "/*" is the kept text's last '/' and a '*' at `at`
        std::size_t open = std::string::npos;
        if (!out.empty() && at < n) {
            if (out.back() == '*' && text[at] == '/') break;
            joined = out.back() == '/' && text[at] == '*';
        }
        if (!joined) {
            for (std::size_t i = at; i + 1 < n; ++i) {
                if (text[i] == '*' && text[i + 1] == '/') break;
                if (text[i] == '/' && text[i + 1] == '*') {
                    open = i;
                    break;
                }
            }
            if (open == std::string::npos) break;
        }
        std::size_t close = std::string::npos;
        for (std::size_t i = joined ? at : open + 1; i + 1 < n; ++i)
            if (text[i] == '*' && text[i + 1] == '/') {
                close = i;
                break;
            }
        if (close == std::string::npos) break;
        if (joined)
            out.pop_back();
        else
            out.append(text, at, open - at);
        at = close + 2;
    }
    out.append(text, at, std::string::npos);
    text = std::move(out);
}

void TScript::StripLineComments(std::vector<std::string>& lines) {
    for (std::string& line : lines) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = line.find("//", from);
            if (at == std::string::npos) break;
            if (at > 0 && line[at - 1] == ':') {
                from = at + 2;
                continue;
            }
            line.erase(at);
            break;
        }
    }
}

void TScript::TrimAndDropEmpty(std::vector<std::string>& lines) {
    std::size_t kept = 0;
    for (std::string& line : lines) {
        const std::string_view body = text::trim(line, text::TrimSet::Controls);
        if (body.empty()) continue;
        const std::size_t b = static_cast<std::size_t>(body.data() - line.data());
        const std::size_t e = b + body.size();
        line.erase(e);
        line.erase(0, b);
        // A line is moved only when earlier empty lines freed a slot before it.
        if (&lines[kept] != &line) lines[kept] = std::move(line);
        ++kept;
    }
    lines.resize(kept);
}

void TScript::Execute() {
    for (const std::string& raw : lines_) {
        // Once copyToUninstall_ is set, each later line goes trimmed into the Removal list and is
        // not executed; its semicolons are kept.
        if (copyToUninstall_) {
            lists_[index(ScriptList::Removal)].push_back(
                std::string(text::trim(raw, text::TrimSet::Controls)));
            continue;
        }
        std::string line = std::string(text::trim(raw, text::TrimSet::Controls));
        // Everything from the last ';' on is dropped.
        if (const std::size_t semi = line.rfind(';'); semi != std::string::npos) line.erase(semi);
        std::string command = line, argument;
        // The argument runs from the first '(' to the last ')', and a missing ')' gives an empty
        // argument. A line starting with '(' is all command.
        if (const std::size_t open = line.find('('); open != std::string::npos && open >= 1) {
            command = line.substr(0, open);
            const std::size_t close = line.rfind(')');
            if (close != std::string::npos && close > open)
                argument = line.substr(open + 1, close - open - 1);
            argument = UnquoteArgument(argument);
        }
        command = text::toUpper(text::trim(command, text::TrimSet::Controls));
        if (command.empty()) continue;
        if (!executeCommand(command, argument))
            ErrorMessage(line + "\\n\\nUnrecognized command in Script file");
    }
}

bool TScript::closePendingSubDir() {
    // With nothing pending, or an empty sub folder, there is nothing to close, which counts as
    // success.
    if (!subDirPending_ || subDir_.empty()) return true;
    // Without a group, the sub folder stays pending.
    if (groups_.empty()) return false;
    groups_.back().entries.push_back(std::to_string(overwriteFlag_) + "|" + subDir_ + "|");
    subDirPending_ = false;
    return true;
}

bool TScript::useScriptFile(std::string_view sourcePath) {
    const std::size_t slash = sourcePath.find_last_of("\\/:");
    const std::string_view name =
        slash == std::string_view::npos ? sourcePath : sourcePath.substr(slash + 1);
    auto& uses = lists_[index(ScriptList::SourceUses)];
    // The uses left per name (folded in the active code page), counted again when the list
    // or the code page changed since.
    if (useCounts_.listSize != uses.size() || useCounts_.codePage != text::activeCodePage()) {
        useCounts_.left.clear();
        for (const std::string& use : uses)
            ++useCounts_.left[text::toUpper(use)];
        useCounts_.codePage = text::activeCodePage();
    }
    const auto left = useCounts_.left.find(text::toUpper(name));
    // A name that is not among the uses returns false and leaves the list untouched.
    if (left == useCounts_.left.end() || left->second == 0) return false;
    // Uses come in list order, so the first is found near the front.
    for (auto it = uses.begin(); it != uses.end(); ++it)
        if (text::equalsNoCase(*it, name)) {
            uses.erase(it);
            break;
        }
    // Recording the new size avoids a rebuild on the next call.
    useCounts_.listSize = uses.size();
    // For example, two uses of "A.DLL": the first call drops one and returns true, and the second
    // returns false.
    return --left->second > 0;
}

int TScript::pageIndexOf(std::string_view name) const {
    const std::string_view wanted = text::trim(name, text::TrimSet::Controls);
    const int count = ListCount(pages_);
    for (int i = 0; i < count; ++i)
        if (text::equalsNoCase(text::trim(ListItem(pages_, i), text::TrimSet::Controls), wanted))
            return i;
    return -1;
}

std::string TScript::currentPage() const {
    // An out-of-range index, such as -1 after SetPage with an unlisted name, gives an empty page.
    if (pageIndex_ < 0 || pageIndex_ >= ListCount(pages_)) return {};
    return std::string(text::trim(ListItem(pages_, pageIndex_), text::TrimSet::Controls));
}

bool TScript::IsPageListed(std::string_view name) const {
    return !name.empty() && PosText(name, pages_) > 0;
}

} // namespace kv::installer
