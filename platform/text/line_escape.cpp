/*
 * Escapes text onto one line and back: tab, line feed and carriage return become backslash
 * letters, and chosen characters get a backslash before them.
 */
#include "platform/text/line_escape.h"

namespace kv::text {

std::string escapeBreaks(std::string_view text, std::string_view withBackslash) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (withBackslash.find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

std::string escapeLine(std::string_view text) {
    return escapeBreaks(text, "\\");
}

std::string unescapeLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        const char c = line[++i];
        // Any other escaped character stands for itself, so two backslashes give one.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

} // namespace kv::text
