/*
 * Builds text about the running OS from OsVersionValues and pulls switches out of the program's
 * command line. versionText joins major and minor with a dot. osShortName maps the known platform
 * and version pairs to a short name and falls back to the version text. osDescription puts the
 * short name, the version, the build and any service pack together. commandTail removes the
 * executable path and the blanks and quotes around the rest. switchValue then reads one switch's
 * value from that tail.
 */
#include "installer/common/internal/system_text.h"

#include "installer/common/text_utils.h"
#include "platform/text/ansi.h"

#include <cstddef>

namespace kv::installer::internal {

std::string versionText(const OsVersionValues& v) {
    // Each part is printed as a plain integer, so a minor version of 10 gives "4.10", which
    // osShortName compares against.
    return std::to_string(v.major) + "." + std::to_string(v.minor);
}

bool isWinXP(const OsVersionValues& v) {
    return v.platformId == 2 && versionText(v) == "5.1";
}

std::string osShortName(const OsVersionValues& v) {
    const std::string version = versionText(v);
    if (v.platformId == 0) return "32S";
    if (v.platformId == 1) {
        if (version == "4.0") return "95";
        if (version == "4.10") return "98";
        if (version == "4.90") return "ME";
    } else if (v.platformId == 2) {
        if (version == "4.0") return "NT";
        if (version == "5.0") return "2000";
        if (version == "5.1") return "XP";
    }
    // An unknown pair, or platform ids other than 0, 1 and 2, gives the bare version text, so
    // osDescription then reads like "Win6.0  6.0  6000".
    return version;
}

std::string osDescription(const OsVersionValues& v) {
    std::string result =
        "Win" + osShortName(v) + "  " + versionText(v) + "  " + std::to_string(v.build);
    if (!text::trim(v.servicePack, text::TrimSet::Spaces).empty())
        result += " (" + v.servicePack + ")";
    return result;
}

std::string commandTail(std::string_view commandLine, std::string_view exePath) {
    std::string tail(commandLine);
    // PosText's result is used as a 1-based position with 0 for not found, hence the p - 1 index.
    // For example, command line "\"C:\\app.exe\" /s" with path "C:\\app.exe" gives p = 2, the
    // erase leaves "\"\" /s", and the trim of blanks and quotes returns "/s".
    const int p = PosText(exePath, tail);
    if (p > 0) tail.erase(static_cast<std::size_t>(p - 1), exePath.size());
    const std::size_t first = tail.find_first_not_of(" \"");
    if (first == std::string::npos) return {};
    const std::size_t last = tail.find_last_not_of(" \"");
    return tail.substr(first, last - first + 1);
}

std::string switchValue(std::string_view tail, std::string_view switchText) {
    const int p = PosText(switchText, tail);
    if (p == 0) return {};
    // The value starts right after the switch text, so with tail "/s /d:x" and switch "/d:" the
    // rest is "x".
    std::string_view rest = tail.substr(static_cast<std::size_t>(p - 1) + switchText.size());
    std::string_view value;
    if (!rest.empty() && rest.front() == '"') {
        // A quoted value runs to the next quote, or to the end when the quote was stripped.
        rest.remove_prefix(1);
        value = rest.substr(0, rest.find('"'));
    } else {
        value = rest.substr(0, rest.find_first_of(" /"));
    }
    value = text::trim(value, text::TrimSet::Spaces);
    // A switch followed directly by a blank, a slash or the end has an empty value and yields
    // "TRUE". For example, "/s" in "/s /d:x" finds a blank at offset 0.
    if (value.empty()) return "TRUE";
    return std::string(value);
}

} // namespace kv::installer::internal
