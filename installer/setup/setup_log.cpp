/*
 * Keeps setup's log lines in memory, only when CreateSetupLog is set, and after each Log call
 * saves the whole list to the log file in the target folder. writeLogHeader writes the opening
 * block of program, version, date, system and folders.
 */
#include "installer/setup/setup_log.h"

#include "installer/common/date_text.h"
#include "installer/common/file_names.h"
#include "installer/common/folders.h"
#include "installer/common/paths.h"
#include "installer/common/system_queries.h"
#include "installer/common/text_lines.h"
#include "installer/common/text_utils.h"
#include "installer/setup/script.h"
#include "platform/fs/errors.h"

namespace kv::installer {
namespace {

// The markers are literal text: two backslashes followed by a letter.
constexpr std::string_view kJoin = "\\\\x";
constexpr std::string_view kTab = "\\\\t";

} // namespace

void SetupLog::Log(std::string_view text) {
    if (!script_.Flag(ScriptFlag::CreateSetupLog)) return;
    // A leading join marker appends the first line to the previous log line instead of starting a
    // new one.
    const bool join = text.substr(0, kJoin.size()) == kJoin;
    if (join) text.remove_prefix(kJoin.size());
    const std::string expanded = ReplaceAll(text, kTab, "\t");
    std::size_t from = 0;
    for (bool first = true;; first = false) {
        const std::size_t end = expanded.find("\r\n", from);
        // When no CR LF is left, `end` is npos and the substring runs to the end.
        std::string line = expanded.substr(from, end - from);
        if (first && join && !lines_.empty())
            lines_.back() += line;
        else
            lines_.push_back(std::move(line));
        // A final CR LF adds no empty line, so "a\r\nb\r\n" gives "a","b".
        if (end == std::string::npos || end + 2 == expanded.size()) break;
        from = end + 2;
    }
    const std::string folder = GetTargetDir();
    // Without a target folder the lines stay in memory, and a later call saves them all.
    if (folder.empty()) return;
    const std::string path = SetTrailingSlash(folder, true) + GetLogFileName(false);
    // A failed save records its path and error, and the next successful save clears that record.
    if (saveTextLines(path, lines_, saved_))
        lastSaveFailure_.reset();
    else
        lastSaveFailure_ = FailedWrite{path, fs::lastError()};
}

void SetupLog::writeLogHeader() {
    Log("Setup Log of: " + script_.Text(ScriptText::ProgName));
    Log("Version: " + script_.Text(ScriptText::ProgVersion));
    Log("");
    Log("Date: " + shortDateTimeNow());
    Log("Operating System: " + GetOSDescription());
    Log("Composer Version: " + script_.Text(ScriptText::ComposerBuild));
    Log("");
    Log("WinTempDir: " + GetTempDir(false));
    Log("SourceDir:  " + GetExeDir(false));
    Log("");
}

} // namespace kv::installer
