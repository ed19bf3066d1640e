/*
 * Parses UI script text into a Script one line at a time. tokenize splits each line into words;
 * empty lines and lines whose first word starts with # are skipped. The words modal, idle, busy
 * and end open and close the single open block. Box, page and popup lines are top-level entries
 * and are taken whether or not a block is open. Any other first word must be a verb from the
 * table; it is valid only inside an open block and only with an argument count in the table's
 * range. The first error stops the parse and is prefixed with its line number.
 */
#include "platform/text/ansi.h"
#include "platform/ui/script/internal/script.h"

#include <map>

namespace kv::ui::script::internal {
namespace {

// Splits a line into words; "quoted text" is one word, with \" \\ \n \r \t escapes.
bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    // Spaces, tabs and carriage returns separate words, so a CRLF line end leaves no trace. Words
    // are appended to out as they are found, so out may hold some words when an error is returned.
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (c == '"') {
            // A quote opens a word that may hold spaces and ends at the next unescaped quote. Text
            // right after the closing quote starts a new word: "a b"c gives the words a b and c.
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character: n, r and t become control characters, and
                // any other character, such as a quote or backslash, stands for itself. A
                // backslash at the very end of the line is kept literally, and the word then
                // always ends unterminated.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            // A bare word runs to the next separator, so a quote inside it is an ordinary
            // character.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

// Verbs of actions and their argument counts (least, most).
const std::map<std::string, std::pair<int, int>>& verbs() {
    // Each pair is the least and most number of words after the verb; for example, expect takes 3
    // to 5 and key takes 2 or 3. The table is built once, on first use.
    static const std::map<std::string, std::pair<int, int>> table{
        {"set", {2, 2}},       {"tick", {2, 2}},  {"choose", {2, 2}},  {"click", {1, 1}},
        {"dblclick", {1, 1}},  {"key", {2, 3}},   {"mouse", {2, 2}},   {"row", {2, 2}},
        {"dblrow", {2, 2}},    {"check", {3, 3}}, {"column", {2, 2}},  {"menu", {1, 1}},
        {"button", {2, 2}},    {"node", {2, 2}},  {"dblnode", {2, 2}}, {"tab", {2, 2}},
        {"wait", {1, 1}},      {"close", {1, 1}}, {"expect", {3, 5}},  {"dump", {1, 1}},
        {"clipboard", {1, 1}}, {"press", {4, 4}}, {"move", {3, 3}},    {"release", {4, 4}},
        {"resize", {3, 3}},    {"state", {2, 2}}};
    return table;
}

// Matches without regard to case, so "no" gives id::No; any other name gives nullopt.
std::optional<int> answerOf(const std::string& name) {
    static const std::pair<const char*, int> answers[] = {
        {"OK", id::Ok},         {"Cancel", id::Cancel}, {"Abort", id::Abort}, {"Retry", id::Retry},
        {"Ignore", id::Ignore}, {"Yes", id::Yes},       {"No", id::No}};
    for (const auto& [n, a] : answers)
        if (text::equalsNoCase(n, name)) return a;
    return std::nullopt;
}

std::optional<unsigned> numberOf(const std::string& s) {
    if (s.empty() || s[0] == '-') return std::nullopt; // stoul would wrap a negative number
    // Base 0 lets stoul read decimal, 0x hex and leading-0 octal, so 0x24 gives 36. The whole word
    // must be used, so 3000ms fails. A non-number or an out-of-range value throws and becomes
    // nullopt.
    try {
        std::size_t used = 0;
        unsigned long v = std::stoul(s, &used, 0);
        if (used != s.size()) return std::nullopt;
        return static_cast<unsigned>(v);
    } catch (...) {
        return std::nullopt;
    }
}

// Reads the words after "box" as key-value pairs starting at w[1]. A key with no value after it,
// an unknown key, or a bad number or answer fails with error set. A repeated key overwrites the
// earlier one, and keys not given keep the ExpectedBox defaults.
bool parseBox(const std::vector<std::string>& w, Box& box, std::string& error) {
    for (std::size_t i = 1; i < w.size(); i += 2) {
        if (i + 1 >= w.size()) {
            error = "box: \"" + w[i] + "\" needs a value";
            return false;
        }
        const std::string& key = w[i];
        const std::string& value = w[i + 1];
        if (key == "caption") {
            box.expected.caption = value;
        } else if (key == "text") {
            box.expected.text = value;
        } else if (key == "plain") {
            box.expected.plainText = value;
        } else if (key == "style") {
            auto n = numberOf(value);
            // The comma expression sets error, then returns false.
            if (!n) return error = "box: style is not a number: " + value, false;
            box.expected.style = *n;
        } else if (key == "answer") {
            auto a = answerOf(value);
            if (!a) return error = "box: unknown answer: " + value, false;
            box.expected.answer = *a;
        } else if (key == "after") {
            auto n = numberOf(value);
            if (!n) return error = "box: after is not a number of ms: " + value, false;
            box.expected.after = *n;
        } else {
            error = "box: unknown field: " + key;
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Script> parse(std::string_view text, std::string& error) {
    Script script;
    // open points at the last element of modal, idle or busy. It stays valid because a new block
    // is pushed only while open is null, and box, page and popup lines push to other vectors.
    Block* open = nullptr;
    bool openModal = false;
    int number = 0;
    // Prefixes the current line number and returns nullopt, so each branch can return its result
    // straight from parse.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    std::size_t start = 0;
    // Using <= gives one more pass after a final newline; that pass sees an empty line and skips
    // it. A text with no newline, even an empty one, is read as one line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<std::string> w;
        std::string why;
        if (!tokenize(line, w, why)) return fail(why);
        // A quoted first word starting with # is also taken as a comment.
        if (w.empty() || w[0].starts_with("#")) continue;
        const std::string& verb = w[0];
        if (verb == "busy") {
            if (open) return fail("\"busy\" inside a block (missing \"end\")");
            // With no argument the block takes 1 turn. "busy 0", a non-number or extra words all
            // fail.
            std::optional<unsigned> turns = 1u;
            if (w.size() == 2) turns = numberOf(w[1]);
            if (w.size() > 2 || !turns || *turns == 0)
                return fail("busy: give no argument or a number of turns from 1");
            script.busy.push_back(Block{number, {}, {}, false, static_cast<int>(*turns)});
            open = &script.busy.back();
            openModal = false;
        } else if (verb == "modal" || verb == "idle") {
            if (open) return fail("\"" + verb + "\" inside a block (missing \"end\")");
            // A block is optional only for exactly "modal <form> optional"; any other third word
            // fails on the next check.
            const bool optional = verb == "modal" && w.size() == 3 && w[2] == "optional";
            if (verb == "modal" && w.size() != 2 && !optional)
                return fail("modal: give one form name, then optionally \"optional\"");
            if (verb == "idle" && w.size() != 1) return fail("idle takes no arguments");
            openModal = verb == "modal";
            auto& list = openModal ? script.modal : script.idle;
            // Idle blocks get an empty form name; turns keeps its default of 1.
            list.push_back(Block{number, openModal ? w[1] : std::string(), {}, optional});
            open = &list.back();
        } else if (verb == "end") {
            if (!open) return fail("\"end\" without a block");
            // end closes whichever kind of block is open.
            open = nullptr;
        } else if (verb == "box" && w.size() > 1 && w[1] == "other") {
            // The answer to every box not listed.
            if (w.size() != 4 || w[2] != "answer")
                return fail("box other: \"box other answer <answer>\"");
            // A second "box other" line fails even if it gives the same answer.
            if (script.otherBoxAnswer) return fail("box other: given twice");
            script.otherBoxAnswer = answerOf(w[3]);
            if (!script.otherBoxAnswer) return fail("box other: unknown answer: " + w[3]);
        } else if (verb == "box") {
            // Boxes keep script order, and a box line inside a block is still a top-level entry.
            Box box{number, {}};
            if (!parseBox(w, box, why)) return fail(why);
            script.boxes.push_back(std::move(box));
        } else if (verb == "page") {
            if (w.size() != 3 && w.size() != 4)
                return fail("page: \"page <address> <title> [<html>]\"");
            // When the html word is left out it becomes an empty string.
            script.pages.push_back(Page{w[1], w[2], w.size() == 4 ? w[3] : std::string()});
        } else if (verb == "popup") {
            bool pick = w.size() == 4 && w[2] == "pick";
            bool dismiss = w.size() == 3 && w[2] == "dismiss";
            if (!pick && !dismiss)
                return fail("popup: \"popup form.menu pick item\" or \"popup form.menu dismiss\"");
            // The split is at the first dot, so "a.b.c" gives form a and menu b.c. For dismiss the
            // item stays empty.
            auto dot = w[1].find('.');
            if (dot == std::string::npos) return fail("popup: address the menu as form.menu");
            script.popups.push_back(Popup{number, w[1].substr(0, dot), w[1].substr(dot + 1),
                                          pick ? w[3] : std::string()});
        } else if (auto v = verbs().find(verb); v != verbs().end()) {
            if (!open) return fail("\"" + verb + "\" outside a modal, idle or busy block");
            // args counts the words after the verb: "check frmMain.lv 1" has 2, below check's
            // least of 3, and fails.
            int args = static_cast<int>(w.size()) - 1;
            if (args < v->second.first || args > v->second.second)
                return fail(verb + ": wrong number of arguments");
            // Each action keeps its line so that mismatches at run time can name it.
            open->actions.push_back(Action{number, verb, {w.begin() + 1, w.end()}});
        } else {
            return fail("unknown word: " + verb);
        }
    }
    // An unclosed block is reported at its opening line, not at the end of the text.
    if (open) {
        number = open->line;
        return fail("block not closed with \"end\"");
    }
    return script;
}

} // namespace kv::ui::script::internal
