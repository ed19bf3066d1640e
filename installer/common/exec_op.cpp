/*
 * Evaluates and runs execute-operation records. A record is parsed by readExecuteOpRecord;
 * runExecRecord evaluates up to three conditions joined by and, or or xor codes, then runs the two
 * operations of the then-branch or the else-branch. Each type title is looked up in the condition
 * or operation table to get a numeric code, which conditionByCode or operationByCode dispatches. A
 * title not in the table (code -1) goes to the extension library when it has aliases. The setup
 * type name, selected groups and log text are module-level state shared by the checks and the log,
 * and RunStage clears the log and the abort flag before each record.
 */
#include "installer/common/exec_op.h"

#include "installer/common/com_servers.h"
#include "installer/common/delimited_lists.h"
#include "installer/common/exec_cond_str.h"
#include "installer/common/exec_dll.h"
#include "installer/common/exec_probes.h"
#include "installer/common/file_ops.h"
#include "installer/common/folders.h"
#include "installer/common/install_registry.h"
#include "installer/common/internal/reset.h"
#include "installer/common/messages.h"
#include "installer/common/operation_records.h"
#include "installer/common/process_ops.h"
#include "installer/common/program_ops.h"
#include "installer/common/registry_ops.h"
#include "installer/common/service_ops.h"
#include "installer/common/system_queries.h"
#include "installer/common/text_utils.h"
#include "installer/common/version_info.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace kv::installer {
namespace {

// Window show modes passed to the program-running and shell-open calls.
constexpr int kShowNormal = 1;
constexpr int kHide = 0;

// Shared state read by the "Setup Type is" and "Group Selected" checks and by the log;
// internal::resetExecOp restores these starting values.
std::string setupTypeName_ = "Typical";
std::string selectedGroups_;
std::string execLog_;

// The whole text must be a decimal number: "", "12a", " 5", "+5" or a value beyond the 64-bit
// range all give 0.
std::int64_t toInt64(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

// An unknown relation sign gives false whatever the operands.
template <typename T> bool relate(std::string_view relation, const T& a, const T& b) {
    if (relation == "=") {
        return a == b;
    }
    if (relation == "!=") {
        return a != b;
    }
    if (relation == ">") {
        return a > b;
    }
    if (relation == "<") {
        return a < b;
    }
    if (relation == ">=") {
        return a >= b;
    }
    if (relation == "<=") {
        return a <= b;
    }
    return false;
}

// Three-character escapes of appended text: backslash, backslash, n / t.
std::string expandAppendEscapes(std::string_view text) {
    // The newline escape becomes CR LF and the tab escape a tab; other text is unchanged.
    return ReplaceAll(ReplaceAll(text, "\\\\n", "\r\n"), "\\\\t", "\t");
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Maps the three known names to codes without regard to case, so "custom" and "3" compare equal;
// any other text comes back upper-cased, for example "Minimal" as "MINIMAL".
std::string setupTypeCode(std::string_view name) {
    const std::string upper = upperAscii(name);
    if (upper == "TYPICAL") {
        return "1";
    }
    if (upper == "COMPACT") {
        return "2";
    }
    if (upper == "CUSTOM") {
        return "3";
    }
    return upper;
}

// An environment variable as programs get it at start: the user value over the system one
// in the machine's registry, over the variables this program started with.
std::string environmentValue(std::string_view name) {
    bool isDword = false;
    if (RegKeyExists("HKEY_CURRENT_USER\\Environment")) {
        const std::string user = RegReadString("HKEY_CURRENT_USER\\Environment", name, isDword);
        if (!user.empty()) {
            return user;
        }
    }
    const std::string system = RegReadString(
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
        name, isDword);
    if (!system.empty()) {
        return system;
    }
    const std::string key(name);
    // An empty name skips getenv and gives an empty value.
    const char* started = key.empty() ? nullptr : std::getenv(key.c_str());
    return started != nullptr ? std::string(started) : std::string();
}

// A directory of that name does not count as a file.
bool fileFound(const std::string& path) {
    return fs::exists(path) && !fs::isDirectory(path);
}

// Codes come from the condition table; -1 and any unlisted code give false.
bool conditionByCode(int code, const std::string& argument, std::string_view relation,
                     std::string_view value) {
    switch (code) {
    case 11:
        return fileFound(argument);
    case 12:
        return fs::isDirectory(argument);
    case 13:
        // Tests the drive named by the first character: "D" or "D:\Data" checks "D:\".
        return !argument.empty() && fs::isDirectory(std::string(1, argument[0]) + ":\\");
    case 21:
        return !ReadAppPathExe(argument).empty();
    case 22:
        return !ReadAppPathDir(argument).empty();
    case 23:
    // Both codes run the same file-version compare, with the argument as the file.
    case 34:
        return CompareVersions(relation, argument, value);
    case 31:
        return IsProcessRunning(argument);
    case 32:
        return IsServiceRunning(argument);
    case 33:
        // Exact, case-sensitive match in a comma list: "XP,Win7" holds when the short name is
        // "Win7", while "XP, Win7" does not, because of the space.
        return ("," + argument + ",").find("," + GetOSShortName() + ",") != std::string::npos;
    case 41:
        return RegKeyExists(argument);
    case 42:
        return CompareValues(relation, argument, value);
    case 43:
        return CompareText2(relation, argument, value);
    case 51:
        return CheckMemorySize(relation, value);
    case 52:
        return CheckCpuSpeed(relation, value);
    case 53:
        return CheckScreenResolution(relation, getScreenWidth(), getScreenHeight(), value);
    case 54:
        return CheckColorDepth(relation, GetColorBits(), value);
    case 61:
        return AskYesNo(argument);
    case 62:
        return AskOkCancel(argument);
    case 63:
        return CheckSetupType(relation, value);
    case 64:
        return IsGroupSelected(argument);
    default:
        return false;
    }
}

// Returns whether the operation succeeded; `abort` is set only by code 62, and unknown codes,
// including -1, count as success.
bool operationByCode(int code, const std::string& a1, const std::string& a2, bool& abort) {
    switch (code) {
    case 11:
        DeleteByMask(a1, false);
        return true;
    case 12:
        // Success only when CopyFiles reports a positive count.
        return CopyFiles(a1, a2, false) > 0;
    case 13:
        // The sources are deleted only after the copy reported files, so a failed copy leaves them
        // in place.
        if (CopyFiles(a1, a2, false) > 0) {
            DeleteByMask(a1, false);
            return true;
        }
        return false;
    case 14:
        return MoveFiles(a1, a2) > 0;
    case 21:
        return fs::removeFolder(a1);
    case 22:
        return DeleteTree(a1, false);
    case 23:
        return fs::setCurrentFolder(a1);
    case 24:
        CopyTree(a1, a2);
        return true;
    case 25:
        RenameDirectory(a1, a2);
        return true;
    case 31: {
        const std::string exe = ReadAppPathExe(a1);
        // Deletes the program file registered under the application path, only when it names an
        // existing file.
        return !exe.empty() && fileFound(exe) && fs::deleteFile(exe);
    }
    case 32: {
        const std::string dir = ReadAppPathDir(a1);
        if (dir.empty() || !fs::isDirectory(dir)) {
            return false;
        }
        DeleteTree(dir, false);
        // Success is judged by the folder being gone, not by DeleteTree's result.
        return !fs::exists(dir);
    }
    case 33: {
        const std::string command = ReadUninstallString(a1, "");
        // The whole uninstall text must name an existing file before it is run.
        return !command.empty() && fileFound(command) && RunProgram(command, "", true, kShowNormal);
    }
    case 34:
    case 35:
        // The two codes differ only in the flag passed as third argument, true for 35.
        return RunAppPathProgram(a1, a2, code == 35, kShowNormal);
    case 41:
    case 42:
        return RunProgram(a1, a2, code == 42, kShowNormal);
    case 43:
    case 44:
        // Code 43 shows the window; 44 hides it.
        return ShellOpen(a1, a2, code == 43 ? kShowNormal : kHide);
    case 51:
        return StartServiceByName(a1, true);
    case 52:
        return StopServiceByName(a1, true);
    case 53:
        return RegWriteTyped(a1, "", "", "String");
    case 54:
        return RegDeleteKeyIfExists(a1);
    case 55:
    case 56:
        // Code 55 passes true and 56 passes false.
        return RegisterServer(a1, code == 55);
    case 60:
        return AppendTextToFile(a1, expandAppendEscapes(a2), 0);
    case 61:
        AttentionMessage(a1);
        return true;
    case 62:
        // Only raises the flag; callers still run the remaining operation of the record.
        abort = true;
        return true;
    default:
        return true;
    }
}

} // namespace

namespace internal {
void resetExecOp() {
    setupTypeName_ = "Typical";
    selectedGroups_.clear();
    execLog_.clear();
}
} // namespace internal

void SetSetupTypeName(std::string_view name) {
    setupTypeName_ = name;
}
void SetSelectedGroups(std::string_view groups) {
    selectedGroups_ = groups;
}
void ExecLogClear() {
    execLog_.clear();
}
// Each line is stored with a trailing CR LF, so GetExecLog returns ready-to-show text.
void ExecLog(std::string_view line) {
    execLog_ += line;
    execLog_ += "\r\n";
}
std::string GetExecLog() {
    return execLog_;
}

// A plain byte-wise text compare: "10" is less than "9".
bool compareText(std::string_view relation, std::string_view stored, std::string_view value) {
    return relate(relation, stored, value);
}

bool CompareValues(std::string_view relation, std::string_view registryPath,
                   std::string_view value) {
    // Splits at the last backslash: everything before it is the key, the rest is the value name; a
    // path without one gives false.
    const std::size_t slash = registryPath.rfind('\\');
    if (slash == std::string_view::npos) {
        return false;
    }
    bool isDword = false;
    std::string stored =
        RegReadString(registryPath.substr(0, slash), registryPath.substr(slash + 1), isDword);
    std::string wanted(value);
    // Number values are padded to one common width, one more than the longer text, so that the
    // text compare follows numeric order.
    if (isDword) {
        const int width = static_cast<int>(std::max(stored.size(), wanted.size())) + 1;
        stored = PadZeros(stored, width);
        wanted = PadZeros(wanted, width);
    }
    return compareText(relation, stored, wanted);
}

bool CompareText2(std::string_view relation, std::string_view variable, std::string_view value) {
    return compareText(relation, environmentValue(variable), value);
}

bool CompareVersions(std::string_view relation, std::string_view file, std::string_view value) {
    // Both sides are formatted with the same width argument before the text compare.
    return compareText(relation, GetFileVersion(file, 5), NormalizeVersion(value, 5));
}

bool compareNumbers(std::string_view relation, std::int64_t measured, std::string_view value) {
    // A value that is not a whole number counts as 0, so "> abc" holds for any positive
    // measurement.
    return relate(relation, measured, toInt64(value));
}

bool CheckScreenResolution(std::string_view relation, std::int64_t width, std::int64_t height,
                           std::string_view value) {
    // Wraps "1024x768" as "x1024x768x" so the first two list items are the width and the height; a
    // missing part counts as 0.
    const std::string parts = "x" + std::string(value) + "x";
    const std::int64_t w = toInt64(ListItem(parts, 0));
    const std::int64_t h = toInt64(ListItem(parts, 1));
    if (relation == "=") {
        return width == w && height == h;
    }
    if (relation == "!=") {
        return width != w || height != h;
    }
    if (relation == ">") {
        // Neither side may be smaller and at least one must be larger: 1280x768 > 1024x768 holds,
        // 1280x600 > 1024x768 does not.
        return (width > w && height >= h) || (width >= w && height > h);
    }
    if (relation == "<") {
        return (width < w && height <= h) || (width <= w && height < h);
    }
    if (relation == ">=") {
        return width >= w && height >= h;
    }
    if (relation == "<=") {
        return width <= w && height <= h;
    }
    return false;
}

bool CheckColorDepth(std::string_view relation, std::int64_t bits, std::string_view value) {
    // Any text other than the four labels, including "", means 32 bits.
    std::int64_t wanted = 32;
    if (value == "256 (8 bit)") {
        wanted = 8;
    } else if (value == "32K (15 bit)") {
        wanted = 15;
    } else if (value == "64K (16 bit)") {
        wanted = 16;
    } else if (value == "16M (24 bit)") {
        wanted = 24;
    }
    return relate(relation, bits, wanted);
}

bool CheckSetupType(std::string_view relation, std::string_view value) {
    // Both sides go through the same mapping, so "Typical" equals "1".
    return compareText(relation, setupTypeCode(setupTypeName_), setupTypeCode(value));
}

bool IsGroupSelected(std::string_view name) {
    // The groups text needs a bar before and after each name; a partial name such as "Tool" does
    // not match "|Tools|".
    return selectedGroups_.find("|" + std::string(name) + "|") != std::string::npos;
}

namespace {

// Only the argument has folder variables expanded; the relation and value are used as written.
bool evalCondition(std::string_view stage, TExecDll* library, const ExecCondition& condition) {
    const std::string argument = ExpandFolderVars(condition.argument);
    const int code = ConditionCode(ConditionRowOfTitle(condition.type));
    // The built-in check runs first; for an unknown title it gives false and is replaced by the
    // library's answer when one is tried.
    bool result = conditionByCode(code, argument, condition.relation, condition.value);
    if (code == -1 && library != nullptr && library->hasItems()) {
        result =
            library->Call(stage, condition.type, argument, condition.relation, condition.value);
    }
    // Negation applies after the library's answer too.
    if (condition.negated) {
        result = !result;
    }
    ExecLog("    IF " + std::string(condition.negated ? "NOT " : "") + condition.type + "  " +
            argument + " = " + (result ? "TRUE" : "FALSE"));
    return result;
}

bool runOperation(std::string_view stage, TExecDll* library, const ExecOperation& operation,
                  bool& abort) {
    // A disabled operation succeeds without being logged.
    if (!operation.enabled) {
        return true;
    }
    const std::string a1 = ExpandFolderVars(operation.argument1);
    const std::string a2 = ExpandFolderVars(operation.argument2);
    const int code = OperationCode(OperationRowOfTitle(operation.type));
    bool result = true;
    // An unknown title without library aliases reaches operationByCode, whose default counts it as
    // success.
    if (code == -1 && library != nullptr && library->hasItems()) {
        result = library->Call(stage, operation.type, a1, a2);
    } else {
        result = operationByCode(code, a1, a2, abort);
    }
    ExecLog("    THEN " + operation.type + "  " + a1 + "  " + a2);
    return result;
}

// An unconditional record always takes the then-branch.
bool runExecRecord(std::string_view stage, TExecDll* library, const ExecuteOpRecord& record,
                   bool& abort) {
    bool branch = true;
    if (!record.unconditional) {
        branch = evalCondition(stage, library, record.conditions[0]);
        static constexpr std::string_view kJoinWords[] = {"and", "or", "xor"};
        const auto join = [&](const std::string& joinCode, const ExecCondition& condition) {
            // Uses the first character of the join code; an empty code becomes "0" and ends the
            // chain, so condition 3 is only evaluated when join 2 is valid.
            const char code = (joinCode + "0")[0];
            if (code < '1' || code > '3') {
                return false;
            }
            ExecLog("    " + std::string(kJoinWords[code - '1']));
            // Each joined condition is evaluated even when the result is already decided, so its
            // prompts and log lines always occur.
            const bool next = evalCondition(stage, library, condition);
            branch = code == '1'   ? (branch && next)
                     : code == '2' ? (branch || next)
                                   : (branch != next);
            return true;
        };
        if (join(record.join2, record.conditions[1])) {
            join(record.join3, record.conditions[2]);
        }
        ExecLog(std::string("    Result: ") + (branch ? "TRUE" : "FALSE"));
    }
    const auto& operations = branch ? record.thenOperations : record.elseOperations;
    // Both operations of the branch run; the first one's result is ignored and an abort it raises
    // does not stop the second.
    runOperation(stage, library, operations[0], abort);
    return runOperation(stage, library, operations[1], abort);
}

} // namespace

bool EvalCondition(std::string_view stage, TExecDll* library, std::string_view header, int n,
                   std::string_view arguments) {
    if (n < 1 || n > 3) {
        return false;
    }
    const ExecuteOpRecord record = readExecuteOpRecord(header, arguments);
    // The record is parsed afresh from the header and arguments on every call.
    return evalCondition(stage, library, record.conditions[static_cast<std::size_t>(n - 1)]);
}

bool RunOperation(std::string_view stage, TExecDll* library, std::string_view header, bool& abort,
                  int n, std::string_view arguments) {
    if (n < 1 || n > 4) {
        return true;
    }
    const ExecuteOpRecord record = readExecuteOpRecord(header, arguments);
    const auto& operations = n <= 2 ? record.thenOperations : record.elseOperations;
    // Maps 1 and 2 to the then-branch, 3 and 4 to the else-branch; (n - 1) % 2 picks the first or
    // second.
    return runOperation(stage, library, operations[static_cast<std::size_t>((n - 1) % 2)], abort);
}

bool RunExecRecord(std::string_view stage, TExecDll* library, std::string_view header, bool& abort,
                   std::string_view arguments) {
    return runExecRecord(stage, library, readExecuteOpRecord(header, arguments), abort);
}

bool RunStage(TExecDll* library, std::string_view text, std::string_view stage, bool& abort,
              std::string& logText) {
    ExecLogClear();
    logText.clear();
    abort = false;
    const ExecuteOpRecord record = readExecuteOpRecord(text);
    // A stage name not in the list ("0") belongs to no stage, whatever digit is asked for.
    const int position = ListIndexOf(StageNames, record.stage);
    // The stage name's position in the list gives the digit: "After Copy" is at position 2, so it
    // runs only for stage "3".
    if (position < 0 || std::to_string(position + 1) != stage) {
        return true;
    }
    ExecLog("  " + record.name);
    const bool result = runExecRecord(stage, library, record, abort);
    // `logText` is filled only when the record ran; otherwise it stays empty.
    logText = GetExecLog();
    return result;
}

} // namespace kv::installer
