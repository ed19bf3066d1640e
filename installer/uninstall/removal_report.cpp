/*
 * Builds the summary box text from failure counts. Each of three groups collects the lines of its
 * failed categories in table order, and a group with any line gets its advice appended.
 * Contributing groups are joined by an escaped blank line.
 */
#include "installer/uninstall/removal_report.h"

#include <utility>
#include <vector>

namespace kv::installer::uninstall {
namespace {

// Category lines in output order, plus the advice that closes the group when any of them appears.
struct Group {
    std::vector<std::pair<FailureCategory, const char*>> lines;
    const char* advice;
};

// "\n" is the boxes' escape for a line break, expanded when the box is shown.
const Group kGroups[] = {
    {{{FailureCategory::Registry, "UnInstall was unable to handle one or more Registry keys\\n"},
      {FailureCategory::Ini, "UnInstall was unable to handle one or more IniFile entries\\n"},
      {FailureCategory::Associations,
       "UnInstall was unable to handle one or more File Association entries\\n"}},
     "\\nTo complete the UnInstall operation, Please handle them manually."},
    {{{FailureCategory::Directories, "UnInstall was unable to remove one or more Directories\\n"},
      {FailureCategory::Files, "UnInstall was unable to remove one or more Files\\n"}},
     "\\nTo complete the UnInstall operation, Please remove them manually."},
    {{{FailureCategory::Execute, "UnInstall was unable to execute one or more operations\\n"}},
     "\\nTo complete the UnInstall operation, Please perform them manually."},
};

} // namespace

std::string removalReport(const FailureCounts& failures) {
    std::string report;
    for (const Group& group : kGroups) {
        std::string text;
        for (const auto& [category, line] : group.lines)
            if (failures[category] > 0) text += line;
        if (text.empty()) continue;
        // For example, if Files and Execute failed: the Files line and the remove advice, then an
        // escaped blank line, then the execute line and its advice. The registry group is left
        // out.
        if (!report.empty()) report += "\\n\\n";
        report += text + group.advice;
    }
    return report;
}

} // namespace kv::installer::uninstall
