/*
 * Finds the uninstall script beside the running program and reads its "NAME=value" settings, the
 * character set among them as a number.
 */
#include "installer/uninstall/script_values.h"

#include "installer/common/system_queries.h"
#include "installer/common/text_lines.h"
#include "platform/text/ansi.h"

#include <cstdlib>

namespace kv::installer::uninstall {

std::string uninstallScriptPath() {
    const std::string exe = GetExeName();
    const std::size_t dot = exe.rfind('.');
    const std::size_t sep = exe.find_last_of("\\:");
    // A dot inside a folder name doesn't count: "C:\my.app\setup" has its last dot before the last
    // separator, so it becomes "C:\my.app\setup.txt".
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return exe + ".txt";
    return exe.substr(0, dot) + ".txt";
}

std::string ReadScriptValue(std::string_view file, std::string_view name) {
    const auto lines = readTextLines(file);
    if (!lines) return "";
    for (const std::string& line : *lines) {
        // Only the first "=" splits, so "S1=a=b" gives "a=b".
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos &&
            text::equalsNoCase(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return "";
}

int readScriptCharset(std::string_view file) {
    const std::string text = ReadScriptValue(file, "CHAR_SET");
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Trailing text rejects the value: "12" gives 12, while "12x" and "" give 0.
    return end != text.c_str() && *end == '\0' ? static_cast<int>(n) : 0;
}

} // namespace kv::installer::uninstall
