/*
 * Runs the install's copy step. copyGroups walks the selected groups and splits each
 * "mode|folder|files" entry. CopyEntry creates and records the entry's folder, copyDirectory steps
 * through its file items, and copyOneFile moves or copies each file; a target in use is replaced
 * instead at the next restart. Along the way the code writes the setup log, adds removal lines to
 * the uninstall script, drives the wizard's copy bar and labels, and collects unwritable files in
 * failures_. A missing source or a folder that cannot be made shows an error box and aborts setup
 * through the wizard.
 */
#include "installer/setup/file_copy.h"

#include "installer/common/file_names.h"
#include "installer/common/folders.h"
#include "installer/common/install_registry.h"
#include "installer/common/messages.h"
#include "installer/common/paths.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/run_time_folders.h"
#include "installer/common/system_queries.h"
#include "installer/setup/copy_wizard.h"
#include "installer/setup/language.h"
#include "installer/setup/overwrite_rules.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_log.h"
#include "installer/setup/uninstall_script.h"
#include "platform/fs/attributes.h"
#include "platform/fs/errors.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/fs/pending_renames.h"
#include "platform/fs/short_names.h"
#include "platform/text/ansi.h"
#include "platform/ui/application.h"

#include <charconv>
#include <vector>

namespace kv::installer {
namespace {

// Lines of the setup log joined to the "  Copy File: " line.
constexpr std::string_view kCopyOk = "\\\\x ... OK";
// After each "Copy File" line, copyOneFile logs exactly one of these four. The exception is a file
// the overwrite rules skip, which gets no further line.
constexpr std::string_view kCopyDelayed = "\\\\x ... OK Delayed";
constexpr std::string_view kCopyFailed = "\\\\x ... FAILED";
constexpr std::string_view kSourceMissing = "\\\\x ... File not Found!";

// Replace existing, copy allowed, write through / delay until reboot, replace existing.
constexpr unsigned kMoveNow =
    fs::kMoveReplaceExisting | fs::kMoveCopyAllowed | fs::kMoveWriteThrough;
// Used only by replaceAtRestart on NT, to move the side copy over the target at reboot.
constexpr unsigned kMoveAtRestart = fs::kMoveDelayUntilReboot | fs::kMoveReplaceExisting;

// The file items of a list, trimmed; blank items name no file and are left out.
std::vector<CopyFileItem> fileItems(std::string_view fileList) {
    std::vector<CopyFileItem> items;
    // Example: " a.dll | |b.exe " gives two items, split from "a.dll" and "b.exe".
    for (std::string_view part : text::splitAt(fileList, '|')) {
        part = text::trimBlanks(part);
        if (!part.empty()) items.push_back(splitCopyFileItem(part));
    }
    return items;
}

// The overwrite mode of an entry: its number, or the global mode for 0 or no number.
int entryMode(std::string_view text, int globalMode) {
    // Examples: " 3 " gives 3. "3x" fails the end check, and "0" or an empty text gives the global
    // mode.
    text = text::trimBlanks(text);
    int mode = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mode);
    if (error != std::errc() || end != text.data() + text.size() || mode == 0) return globalMode;
    return mode;
}

// Whether the folder is one of the system's own, which the uninstaller must never remove.
bool isSystemFolder(std::string_view folder) {
    // CopyEntry passes the folder through SetTrailingSlash(..., false), and each system folder
    // goes through the same call below, so both compare in one form. A query that yields an empty
    // string is skipped.
    const std::string systemFolders[] = {
        GetWindowsDir(false), GetSystemDir(false),  GetTempDir(false),   GetSystem16Dir(),
        GetFontsDir(),        GetProgramFilesDir(), GetCommonFilesDir(),
    };
    for (const std::string& system : systemFolders)
        if (!system.empty() && text::equalsNoCase(SetTrailingSlash(system, false), folder))
            return true;
    return false;
}

// The same drive: the first three characters equal without regard to case.
bool sameDrive(std::string_view a, std::string_view b) {
    // Example: "C:\App" and "c:\Setup" match. A path shorter than three characters never matches,
    // so no move happens for it.
    return a.size() >= 3 && b.size() >= 3 && text::equalsNoCase(a.substr(0, 3), b.substr(0, 3));
}

// A directory with the source's name counts as a missing source.
bool isFile(std::string_view path) {
    return fs::exists(path) && !fs::isDirectory(path);
}

} // namespace

bool FileCopier::copyGroups() {
    // Cleared again after the loops, which end only by break or by running out, so every path
    // reaches the clearing.
    wizard_.setCopyEntriesRunning(true);
    const std::string selection = wizard_.selectionString();
    const std::vector<ScriptGroup>& groups = script_.Groups();
    const std::string sourceFolder = GetExeDir(false);
    bool ok = true;
    // A group without a selection character is not copied, and neither is a character without a
    // group.
    for (std::size_t g = 0; g < selection.size() && g < groups.size(); ++g) {
        if (selection[g] != '1') continue;
        for (const std::string& entry : groups[g].entries) {
            // Once an entry fails, this loop stops, and each later group's loop stops at its first
            // entry, so no entry after a failure runs.
            if (!ok) break;
            // No entry starts while the exit question is open: "exit" ends the copy as a
            // failure, "resume" goes on with this entry.
            if (wizard_.ExitQuestionOpen() && !resumedAfterExitQuestion()) {
                ok = false;
                break;
            }
            // This break ends only the current group's entries; each later group checks the abort
            // again before its first entry.
            if (RunTimeDirAbort()) break;
            // Example: "3|Bin|a.dll|b.exe" gives mode "3", folder "Bin" and files "a.dll|b.exe".
            // With no "|" the folder is empty and the entry does nothing. With one "|" the folder
            // is made but no files are copied.
            const std::size_t first = entry.find('|');
            const std::size_t second =
                first == std::string::npos ? std::string::npos : entry.find('|', first + 1);
            const std::string_view text(entry);
            const std::string_view modeText = text.substr(0, first);
            const std::string_view subFolder = first == std::string::npos
                                                   ? std::string_view()
                                                   : text.substr(first + 1, second - first - 1);
            const std::string_view files =
                second == std::string::npos ? std::string_view() : text.substr(second + 1);
            const int mode = entryMode(modeText, script_.globalOverwriteFlag());
            // Only -1 fails here. A result of 0 from a folder that could not be made counts as
            // success, but failWith has already aborted setup by then.
            ok = CopyEntry(sourceFolder, subFolder, mode, files) >= 0;
        }
    }
    wizard_.setCopyEntriesRunning(false);
    return ok;
}

// Polls every 100 ms while pumping messages, so the dialog can be answered. If the application
// ends with the question still open, the result is false.
bool FileCopier::resumedAfterExitQuestion() {
    while (wizard_.ExitQuestionOpen() && !ui::app().ended())
        WaitPumping(100);
    return !wizard_.ExitQuestionOpen() && !wizard_.ExitChosen();
}

int FileCopier::CopyEntry(std::string_view sourceFolder, std::string_view subFolder, int mode,
                          std::string_view fileList) {
    if (subFolder.empty()) return 0;
    char mark = 0;
    // Example: "#Data" sets the mark to '#' and expands "Data" as the folder.
    if (subFolder.front() == '#' || subFolder.front() == '*') {
        mark = subFolder.front();
        subFolder.remove_prefix(1);
    }
    const std::string folder = SetTrailingSlash(wizard_.expandFormVars(subFolder), false);
    if (!createDirectories(folder, true, mark)) {
        failWith("s2", folder);
        return 0;
    }
    // The result, even -1, is returned only after the uninstall lines below are written.
    const int handled = copyDirectory(sourceFolder, folder, fileList, mode);
    bool keepsFiles = false;
    if (fileList != "*")
        for (const CopyFileItem& item : fileItems(fileList))
            keepsFiles = keepsFiles || IsNoUninstallFileFlag(item.flags);
    if (keepsFiles) uninstall_.addUninstallLine("AVOID_ERR_REMOVE_DIR(" + folder + ")", false);
    uninstall_.addUninstallLine("", true);
    return handled;
}

bool FileCopier::createDirectories(std::string_view folder, bool record, char mark) {
    // An empty folder, or one that cannot be created, adds no line. A system folder is created but
    // never recorded.
    if (folder.empty() || !fs::createFolders(folder)) return false;
    if (!record || isSystemFolder(folder)) return true;
    const std::string_view kind = mark == '#'   ? "DONT_REMOVE_DIR("
                                  : mark == '*' ? "FORCE_REMOVE_DIR("
                                                : "REMOVE_DIR(";
    uninstall_.addUninstallLine(std::string(kind) + std::string(folder) + ")", false);
    return true;
}

int FileCopier::copyDirectory(std::string_view sourceFolder, std::string_view targetFolder,
                              std::string_view fileList, int mode) {
    // Returns 0 without writing a log line for an empty list or for "*".
    if (fileList.empty() || fileList == "*") return 0;
    log_.Log("");
    log_.Log("Start Copy Directory");
    log_.Log("  (" + std::string(targetFolder) + ")");
    CopyFileOptions options;
    options.writeRemovalLines = true;
    int handled = 0;
    bool first = true;
    for (const CopyFileItem& item : fileItems(fileList)) {
        if (RunTimeDirAbort()) break;
        // The bar steps before the copy, so a file that fails still advances it.
        wizard_.stepCopyBar();
        bool replaced = false;
        const std::string source = std::string(sourceFolder) + "\\" + item.name;
        const std::string target = std::string(targetFolder) + "\\" + item.name;
        // The rest of the list is not tried after a failure. Example: with a.dll and b.exe copied
        // and c.dll failing, the result is 2, which copyGroups counts as success; failing on a.dll
        // gives -1.
        if (!copyOneFile(source, target, replaced, options, item.flags, mode))
            return first ? -1 : handled;
        ++handled;
        first = false;
    }
    return handled;
}

bool FileCopier::copyOneFile(std::string_view source, std::string_view targetPath,
                             bool& replacedAtRestart, const CopyFileOptions& options,
                             std::uint32_t flags, int mode) {
    replacedAtRestart = false;
    // The source may be moved away below only when alwaysCopy is off and useScriptFile reports
    // false for it.
    const bool lastUse = !options.alwaysCopy && !script_.useScriptFile(source);
    // Only the target is stripped, so the shown, logged, recorded and written name lacks the
    // prefix while the source keeps it.
    const std::string target = StripNumberPrefix(targetPath);
    wizard_.showCopyFile(fs::fileNamePart(target), fs::folderPart(target));
    // Lets the copy page repaint its labels and bar before the file work starts.
    ProcessMessages();
    ui::app().busyTurn();
    log_.Log("  Copy File: " + target);

    if (!isFile(source)) {
        log_.Log(kSourceMissing);
        failWith("s1", source);
        return false;
    }
    // The shared count goes up even when the overwrite rules then skip the file.
    if (IsSharedFileFlag(flags)) IncSharedDll(target);
    // A skipped file returns true with no removal lines and no register-list entry.
    if (!options.skipOverwriteTest && !ShouldCopyFile(source, target, mode)) return true;

    if (options.writeRemovalLines && !IsNoUninstallFileFlag(flags)) {
        if (IsReadOnlyFileFlag(flags))
            uninstall_.addUninstallLine("REMOVE_READONLY_FILE(" + target + ")", false);
        if (IsSharedFileFlag(flags))
            uninstall_.addUninstallLine("REMOVE_SHARED_FILE(" + target + ")", false);
        uninstall_.addUninstallLine("REMOVE_FILE(" + target + ")", false);
    }
    if (options.serviceFile)
        uninstall_.addUninstallLine("REMOVE_SERVICE_FILE(" + target + ")", false);

    // Resetting the target's attributes lets a read-only target be replaced. The item's own
    // attributes are set only after a successful transfer.
    fs::setAttributes(target, fs::kAttrNormal);
    // Example on NT without UseCopy: "C:\Setup\a.dll" moves to "c:\App\a.dll", but is copied to
    // "D:\App\a.dll".
    const bool move =
        lastUse && !script_.Flag(ScriptFlag::UseCopy) && sameDrive(source, target) && IsWinNT();
    const bool transferred =
        move ? fs::moveFileEx(source, target, kMoveNow) : fs::copyFile(source, target, false);
    if (transferred) {
        log_.Log(kCopyOk);
        fs::setAttributes(target, FileAttrFlags(flags));
    }
    // Added whether or not the transfer worked, before the restart fallback below.
    if (IsRegisterFileFlag(flags)) wizard_.addToRegisterList(target);
    if (transferred) return true;

    // Read right after the failed transfer, before replaceAtRestart's own calls can change the
    // error code.
    const int error = fs::lastError();
    if (!replaceAtRestart(source, target)) {
        log_.Log(kCopyFailed);
        failures_.add(FailedWrite{target, error});
        return false;
    }
    log_.Log(kCopyDelayed);
    replacedAtRestart = true;
    wizard_.setRestartNeeded();
    return true;
}

bool FileCopier::replaceAtRestart(std::string_view source, const std::string& target) {
    // Example: target "C:\App\a.dll" gives the side copy "C:\App\Xa.dll".
    const std::string side = fs::folderPart(target) + "\\X" + fs::fileNamePart(target);
    if (!fs::copyFile(source, side, false)) return false;
    fs::setAttributes(side, fs::kAttrNormal);
    // On NT a pending rename is registered. Otherwise a [Rename] line is written to WININIT.INI,
    // with the target's short path as key and the side copy's as value.
    const bool scheduled = IsWinNT() ? fs::moveFileEx(side, target, kMoveAtRestart)
                                     : IniWriteString(GetWindowsDir(true) + "WININIT.INI", "Rename",
                                                      fs::shortPath(target), fs::shortPath(side));
    // A replacement nobody carries out is no replacement: the side file goes again.
    if (!scheduled) fs::deleteFile(side);
    return scheduled;
}

// The caption falls back to "Error" when no language text has it. The message has no fallback, so
// a missing key shows only the argument-filled empty text.
void FileCopier::failWith(std::string_view key, std::string_view argument) {
    CaptionMessage(LangText("Messages", "Caption", "Error"),
                   formatBoxText(LangText("Messages", key, ""), {argument}), GetCharset());
    wizard_.abortSetup();
}

} // namespace kv::installer
