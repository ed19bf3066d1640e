/*
 * Reads and writes the machine profile, a UTF-8 text of key = value lines. formatProfile writes
 * every field, with text values quoted and converted from the profile's code page. parseProfile
 * starts from defaultProfile and overrides only the keys that parse, so an incomplete or partly
 * bad file still yields a full profile. loadProfile first checks the text with isProfileText and
 * gives nothing when the file cannot be read or is not profile text; saveProfile writes the
 * formatted text through writeHostFileAtomically.
 */
#include "platform/system/profile.h"

#include "platform/system/host_files.h"

#include "platform/text/ansi.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace kv::machine {
namespace {

// Profile lines are trimmed of blanks and of the CR a CR LF file leaves.
std::string trimmed(std::string_view s) {
    return std::string(text::trim(s, text::TrimSet::BlanksAndCr));
}

// A value written in double quotes keeps its blanks; the quotes are not part of it.
std::string unquote(const std::string& v) {
    // Quotes are stripped only in pairs; a lone " or a value quoted at one end stays as it is.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

template <typename T>
void readNumber(const std::map<std::string, std::string>& kv, const char* key, T& out) {
    auto it = kv.find(key);
    if (it == kv.end()) return;
    T value{};
    const std::string& s = it->second;
    // The whole text must be a number that fits T; "1024x", "" or an out-of-range value leaves out
    // unchanged.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc() && p == s.data() + s.size()) out = value;
}

// A screen measure: a whole number from 1 to max, else the default stays (a size of 0 or
// less would leave no work area, and 0 pixels per inch no scale).
void readMeasure(const std::map<std::string, std::string>& kv, const char* key, int max, int& out) {
    int value = 0;
    readNumber(kv, key, value);
    // Example: screen.width = 0, or 2000000 (over the 1000000 cap), keeps the default width.
    if (value >= 1 && value <= max) out = value;
}

void readBool(const std::map<std::string, std::string>& kv, const char* key, bool& out) {
    // Starts from the current value, so a missing or bad entry keeps it; any nonzero number, such
    // as 2, reads as true.
    int v = out ? 1 : 0;
    readNumber(kv, key, v);
    out = v != 0;
}

void readText(const std::map<std::string, std::string>& kv, const char* key, int codePage,
              std::string& out) {
    auto it = kv.find(key);
    // The quotes are removed first, then the UTF-8 text is converted into the profile's code page.
    if (it != kv.end()) out = text::fromUtf8(unquote(it->second), codePage);
}

std::string quoted(const std::string& ansi, int codePage) {
    return "\"" + text::toUtf8(ansi, codePage) + "\"";
}

// A drive's host folder as its line holds it: in double quotes only when it would not read
// back as it stands (blanks at an end, or quotes round it).
std::string driveFolderText(const std::string& folder) {
    // Example: " data" would lose its blank to trimming, so it is written in quotes, while data
    // reads back alike and stays bare. Drive folders are host paths and are not converted by code
    // page.
    return unquote(trimmed(folder)) == folder ? folder : "\"" + folder + "\"";
}

} // namespace

Profile defaultProfile() {
    Profile p;
    // C is fixed at drives/C under the machine folder, and Z is removable on the host root.
    p.drives = {Drive{'C', kDriveFixed, "drives/C"}, Drive{'Z', kDriveRemovable, "/"}};
    return p;
}

std::string formatProfile(const Profile& p) {
    const int cp = p.locale.codePage;
    std::ostringstream o;
    o << "# Machine profile. Text values are in double quotes; drive lines give the drive\n"
         "# type (2 removable, 3 fixed, 4 network, 5 CD-ROM, 6 RAM disk) and the host folder\n"
         "# (relative to the machine folder unless absolute).\n";
    o << "os.platform_id = " << p.os.platformId << "\n";
    o << "os.major = " << p.os.major << "\n";
    o << "os.minor = " << p.os.minor << "\n";
    o << "os.build = " << p.os.build << "\n";
    o << "os.service_pack = " << quoted(p.os.servicePack, cp) << "\n";
    o << "user.name = " << quoted(p.userName, cp) << "\n";
    o << "user.admin = " << (p.isAdmin ? 1 : 0) << "\n";
    o << "computer.name = " << quoted(p.computerName, cp) << "\n";
    o << "visual_styles = " << (p.visualStyles ? 1 : 0) << "\n";
    o << "locale.id = " << p.locale.localeId << "\n";
    o << "locale.code_page = " << p.locale.codePage << "\n";
    o << "locale.decimal = " << quoted(p.locale.decimalSeparator, cp) << "\n";
    o << "locale.thousands = " << quoted(p.locale.thousandsSeparator, cp) << "\n";
    o << "screen.width = " << p.screen.width << "\n";
    o << "screen.height = " << p.screen.height << "\n";
    o << "screen.bits_per_pixel = " << p.screen.bitsPerPixel << "\n";
    o << "screen.planes = " << p.screen.planes << "\n";
    o << "screen.pixels_per_inch = " << p.screen.pixelsPerInch << "\n";
    o << "memory.bytes = " << p.memoryBytes << "\n";
    o << "folder.windows = " << quoted(p.folders.windows, cp) << "\n";
    o << "folder.system = " << quoted(p.folders.system, cp) << "\n";
    o << "folder.program_files = " << quoted(p.folders.programFiles, cp) << "\n";
    o << "folder.profiles = " << quoted(p.folders.profiles, cp) << "\n";
    // The type comes first and the folder after the first blank, which is where parseProfile
    // splits a drive line.
    for (const Drive& d : p.drives)
        o << "drive." << d.letter << " = " << d.type << " "
          << driveFolderText(d.hostFolder.string()) << "\n";
    return o.str();
}

Profile parseProfile(std::string_view textIn) {
    std::map<std::string, std::string> kv;
    std::vector<Drive> drives;
    std::istringstream in{std::string(textIn)};
    std::string line;
    while (std::getline(in, line)) {
        std::string t = trimmed(line);
        // Blank lines, # and ; comments, and lines without = are skipped here; it is isProfileText
        // that rejects the last.
        if (t.empty() || t[0] == '#' || t[0] == ';') continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trimmed(t.substr(0, eq));
        std::string value = trimmed(t.substr(eq + 1));
        // Only keys of exactly drive. plus one letter are drives, e.g. drive.c = 3 drives/C gives
        // drive C of type 3; anything else, such as drive.cd, is an ordinary key.
        if (key.size() == 7 && key.rfind("drive.", 0) == 0 &&
            std::isalpha(static_cast<unsigned char>(key[6]))) {
            size_t sp = value.find(' ');
            if (sp == std::string::npos) continue;
            Drive d;
            d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[6])));
            std::string typeText = value.substr(0, sp);
            auto [p, ec] =
                std::from_chars(typeText.data(), typeText.data() + typeText.size(), d.type);
            // A drive line with a bad type or an empty folder is dropped, leaving any earlier line
            // for its letter.
            if (ec != std::errc() || p != typeText.data() + typeText.size()) continue;
            d.hostFolder = unquote(trimmed(value.substr(sp + 1)));
            if (d.hostFolder.empty()) continue;
            // A later line for the same letter replaces the earlier one.
            std::erase_if(drives, [&](const Drive& x) { return x.letter == d.letter; });
            drives.push_back(d);
            continue;
        }
        // A repeated key keeps its last value.
        kv[key] = value;
    }

    Profile p = defaultProfile();
    readNumber(kv, "locale.code_page", p.locale.codePage);
    // The code page is read first because the text values depend on it; an unknown one keeps its
    // number in the profile, but texts are converted as 1252.
    const int cp = text::isKnownCodePage(p.locale.codePage) ? p.locale.codePage : 1252;
    readNumber(kv, "os.platform_id", p.os.platformId);
    readNumber(kv, "os.major", p.os.major);
    readNumber(kv, "os.minor", p.os.minor);
    readNumber(kv, "os.build", p.os.build);
    readText(kv, "os.service_pack", cp, p.os.servicePack);
    readText(kv, "user.name", cp, p.userName);
    readBool(kv, "user.admin", p.isAdmin);
    readText(kv, "computer.name", cp, p.computerName);
    readBool(kv, "visual_styles", p.visualStyles);
    readNumber(kv, "locale.id", p.locale.localeId);
    readText(kv, "locale.decimal", cp, p.locale.decimalSeparator);
    readText(kv, "locale.thousands", cp, p.locale.thousandsSeparator);
    readMeasure(kv, "screen.width", 1000000, p.screen.width);
    readMeasure(kv, "screen.height", 1000000, p.screen.height);
    readNumber(kv, "screen.bits_per_pixel", p.screen.bitsPerPixel);
    readNumber(kv, "screen.planes", p.screen.planes);
    readMeasure(kv, "screen.pixels_per_inch", 10000, p.screen.pixelsPerInch);
    readNumber(kv, "memory.bytes", p.memoryBytes);
    readText(kv, "folder.windows", cp, p.folders.windows);
    readText(kv, "folder.system", cp, p.folders.system);
    readText(kv, "folder.program_files", cp, p.folders.programFiles);
    readText(kv, "folder.profiles", cp, p.folders.profiles);
    // The default drives are replaced only when at least one drive line was valid, and the drives
    // are then sorted by letter.
    if (!drives.empty()) {
        std::sort(drives.begin(), drives.end(),
                  [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
        p.drives = std::move(drives);
    }
    return p;
}

namespace {

// The length of the UTF-8 sequence at the start of s, or 0 when it is not one.
std::size_t utf8Sequence(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    // Lead bytes C0, C1 and F5 to FF start no sequence, which rules out overlong two-byte forms
    // and values above U+10FFFF.
    std::size_t n = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    // Overlong three-byte forms (E0 followed by less than A0) and UTF-16 surrogates (ED followed
    // by A0 or more) are rejected.
    if (n == 3 && ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0))) return 0;
    // F0 followed by less than 90 is overlong, and F4 followed by 90 or more lies past U+10FFFF.
    if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) >= 0x90))) return 0;
    return n;
}

bool isKeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
}

} // namespace

bool isProfileText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Control bytes other than tab, CR and LF, and DEL, make the text no profile; bytes from
        // 0x80 up are left to the UTF-8 check.
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return false;
        const std::size_t n = utf8Sequence(text.substr(i));
        if (n == 0) return false;
        i += n;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        const std::size_t eq = line.find('=');
        // Unlike parseProfile, this rejects a content line without =, and also a key with any
        // other character, e.g. "my key = 1" for its blank.
        if (eq == std::string::npos) return false;
        const std::string key = trimmed(std::string_view(line).substr(0, eq));
        if (key.empty() || !std::all_of(key.begin(), key.end(), isKeyChar)) return false;
    }
    return true;
}

std::optional<Profile> loadProfile(const std::filesystem::path& file) {
    std::string text;
    // A read failure and a text that fails the check both give nothing, which openMachine treats
    // as a profile to set aside.
    if (readHostFile(file, text) != HostRead::Ok || !isProfileText(text)) return std::nullopt;
    return parseProfile(text);
}

bool saveProfile(const std::filesystem::path& file, const Profile& profile) {
    return writeHostFileAtomically(file, formatProfile(profile));
}

const Drive* findDrive(const Profile& profile, char letter) {
    // Letters are compared in upper case, as the profile stores them; the pointer is into
    // profile.drives and stays valid while that vector is unchanged.
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const Drive& d : profile.drives)
        if (d.letter == up) return &d;
    return nullptr;
}

} // namespace kv::machine
