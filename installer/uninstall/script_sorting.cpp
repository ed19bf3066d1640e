/*
 * Turns the uninstall script's lines into per-command item lists. Each line is matched against a
 * fixed keyword table. Its bracketed argument is stored in that keyword's list or taken as the
 * execution library's name. Directories that are also forced are then struck from the plain
 * directory list.
 */
#include "installer/uninstall/script_sorting.h"

#include "platform/text/ansi.h"

#include <algorithm>

namespace kv::installer::uninstall {
namespace {

// A keyword without a list sets the library name instead of adding an item.
struct Keyword {
    const char* text;
    std::optional<ItemList> list; // none: the library name
};

// In the order the lines are tried: the first keyword a line begins with sorts it.
constexpr Keyword kKeywords[] = {
    {"SET_EXECUTION_DLL_NAME", std::nullopt},
    {"REMOVE_SHARED_FILE", ItemList::SharedFiles},
    {"REMOVE_READONLY_FILE", ItemList::ReadOnlyFiles},
    {"REMOVE_FILE", ItemList::Files},
    {"REMOVE_SERVICE_FILE", ItemList::ServiceFiles},
    {"REMOVE_DIR", ItemList::Dirs},
    {"FORCE_REMOVE_DIR", ItemList::ForcedDirs},
    {"DONT_REMOVE_DIR", ItemList::KeptDirs},
    {"AVOID_ERR_REMOVE_DIR", ItemList::ForgivenDirs},
    {"REMOVE_FOLDER", ItemList::MenuFolders},
    {"FORCE_REMOVE_FOLDER", ItemList::ForcedMenuFolders},
    {"REMOVE_REG_KEY", ItemList::RegKeys},
    {"SET_PERFORM_REGISTRY_OP", ItemList::RegistryOps},
    {"SET_PERFORM_INIFILE_OP", ItemList::IniOps},
    {"SET_PERFORM_ENVIRONMENT_OP", ItemList::EnvironmentOps},
    {"SET_ADD_ASSOCIATION_ITEM", ItemList::Associations},
    {"SET_ADD_OPEN_WITH_ITEM", ItemList::OpenWithItems},
    {"SET_PERFORM_EXECUTE_OP", ItemList::ExecuteOps},
};

// Indexes by the enum's value, so ItemList's order fixes each list's slot among the 18.
std::vector<std::string>& listOf(ItemLists& lists, ItemList list) {
    return lists[static_cast<int>(list)];
}

} // namespace

// Takes the text from the first "(" to the last ")" of the trimmed line:
// "REMOVE_FILE(C:\a(1).txt);" yields "C:\a(1).txt". A missing bracket, or a ")" before the "(",
// gives an empty string.
std::string commandArgument(std::string_view line) {
    const std::string_view stripped = text::trim(line, text::TrimSet::Controls);
    const std::size_t open = stripped.find('(');
    const std::size_t close = stripped.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return "";
    return std::string(stripped.substr(open + 1, close - open - 1));
}

SortedScript sortScriptLines(const std::vector<std::string>& lines) {
    SortedScript sorted;
    for (const std::string& line : lines) {
        const std::string_view stripped = text::trim(line, text::TrimSet::Controls);
        for (const Keyword& keyword : kKeywords) {
            // A case-sensitive prefix test on the trimmed line. The first match breaks the loop,
            // so a line lands in at most one list.
            if (!stripped.starts_with(keyword.text)) continue;
            if (keyword.list)
                listOf(sorted.lists, *keyword.list).push_back(commandArgument(line));
            else
                sorted.execDllName = commandArgument(line);
            break;
        }
    }
    // Matching is exact apart from case, so a plain "C:\A\" stays when only "C:\A" is forced.
    const std::vector<std::string>& forced = listOf(sorted.lists, ItemList::ForcedDirs);
    std::erase_if(listOf(sorted.lists, ItemList::Dirs), [&](const std::string& dir) {
        return std::any_of(forced.begin(), forced.end(),
                           [&](const std::string& f) { return text::equalsNoCase(f, dir); });
    });
    return sorted;
}

} // namespace kv::installer::uninstall
