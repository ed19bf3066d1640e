/*
 * Keeps setup's language texts in one static state: the built-in English parsed from the resource,
 * an optional .lng file chosen by TScript::loadLanguage, and the charset in use. LangText looks
 * first in the file, then takes a non-empty default, then the built-in text. loadBuiltInText must
 * follow addEnglishResource, and resetLanguage clears all three parts at once.
 */
#include "installer/setup/language.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/system_queries.h"
#include "installer/common/text_utils.h"
#include "installer/setup/english.h"
#include "installer/setup/internal/reset.h"
#include "installer/setup/script.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/ini_text.h"
#include "platform/system/machine.h"
#include "platform/system/resources.h"

#include <optional>

namespace kv::installer {
namespace {

struct LanguageState {
    ini::IniText builtIn;
    std::optional<ini::IniText> file;
    int charset = 0;
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

int charsetOf(const ini::IniText& ini, int fallback) {
    const auto v = ini.value("General", "Charset");
    // A missing Charset key gives the fallback.
    return v ? wholeNumberOr(*v, fallback) : fallback;
}

// The system's primary language: the low 10 bits of the locale, English (9) for none.
int primaryLanguage() {
    const int locale = machine::current().profile().locale.localeId;
    // Example: locale 0x0409 gives 9, and locale 0 gives 9 as well.
    return locale == 0 ? 9 : (locale & 0x3FF);
}

std::string languageFolder() {
    const std::string setupFolder = GetExeDir(false);
    const std::string lang = setupFolder + "\\LANG";
    // A LANG subfolder of the setup folder wins over the setup folder itself.
    return (fs::isDirectory(lang) ? lang : setupFolder) + "\\";
}

bool isFile(const std::string& path) {
    return fs::exists(path) && !fs::isDirectory(path);
}

} // namespace

void loadBuiltInText() {
    LanguageState& s = state();
    s.builtIn =
        ini::IniText(machine::findResource(kTextResourceType, "ENGLISH").value_or(std::string()));
    s.charset = charsetOf(s.builtIn, 0);
}

std::string LangText(std::string_view section, std::string_view key,
                     std::string_view defaultValue) {
    const LanguageState& s = state();
    if (!s.file) return s.builtIn.value(section, key).value_or(std::string(defaultValue));
    // With a file loaded, a non-empty default wins over the built-in text. Example:
    // LangText("Messages", "Caption", "Error") with the file lacking the key gives "Error".
    std::string fallback = defaultValue.empty()
                               ? s.builtIn.value(section, key).value_or(std::string())
                               : std::string(defaultValue);
    return s.file->value(section, key).value_or(fallback);
}

int GetCharset() {
    return state().charset;
}

bool hasLanguageFile() {
    return state().file.has_value();
}

void internal::resetLanguage() {
    state() = LanguageState{};
}

void TScript::loadLanguage() {
    LanguageState& s = state();
    s.file.reset();
    // Cleared first, so when no language is chosen, no file stays loaded and the charset is 0.
    s.charset = 0;
    const std::string folder = languageFolder();
    std::string chosen;
    // Only a langFlag_ of 2 looks for a language file; any other value keeps the built-in text.
    if (langFlag_ == 2) {
        const std::vector<std::string_view> names = listItems(texts_[index(ScriptText::LangNames)]);
        const std::size_t count = names.size();
        for (std::size_t i = 0; i < count && chosen.empty(); ++i) {
            const std::string name(names[i]);
            const std::string host = fs::hostPath(folder + name + ".lng").string();
            const int id = wholeNumberOr(
                ini::getProfileString("General", "LangID", "", host, ini::kDefaultBuffer), -1);
            // A single listed name is taken whatever its LangID. Otherwise the first name whose
            // LangID equals the system's language is taken, and English.lng, when present, is the
            // last resort.
            if (id == primaryLanguage() || count == 1) chosen = name;
        }
        if (chosen.empty() && isFile(folder + "English.lng")) chosen = "English";
    }
    if (chosen.empty()) return;
    s.file = ini::IniText(fs::readFile(folder + chosen + ".lng").value_or(std::string()));
    // The file's own Charset wins; without one, the charset stays 0.
    s.charset = charsetOf(*s.file, s.charset);
}

} // namespace kv::installer
