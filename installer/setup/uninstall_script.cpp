/*
 * Keeps the uninstall script's lines in memory and rewrites the whole file after each added line.
 * addUninstallLine does nothing without SET_CREATE_UNINSTALL. While the application folder is
 * unknown, added lines wait in early_. On the first call that has a file name, loadOnce reads any
 * existing file, notes its lines and replays the waiting ones. append applies the blank, ";" and
 * duplicate rules, and held_ keeps an upper-cased copy of every line for case-blind comparison.
 */
#include "installer/setup/uninstall_script.h"

#include "installer/common/file_names.h"
#include "installer/common/folders.h"
#include "installer/common/paths.h"
#include "installer/common/text_lines.h"
#include "installer/common/text_utils.h"
#include "installer/setup/script.h"
#include "platform/fs/errors.h"

#include "platform/text/ansi.h"

#include <algorithm>

namespace kv::installer {
namespace {

bool isBlank(std::string_view line) {
    // Blank means empty or only spaces and tabs.
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::string UninstallScript::UninstallFileName() {
    // A name is cached only once it is non-empty, so calls made before the folder is set keep
    // trying.
    if (!fileName_.empty()) return fileName_;
    const std::string folder = GetTargetDir();
    if (folder.empty()) return "";
    std::string name = SetTrailingSlash(folder, true) + GetUninstallFileName(false);
    const std::string stamp = script_.Text(ScriptText::ProgStamp);
    // The stamp goes before the last dot: UnInstall.txt with stamp A1 gives UnInstall_A1.txt.
    if (!stamp.empty()) name.insert(name.rfind('.'), "_" + stamp);
    fileName_ = name;
    return fileName_;
}

void UninstallScript::addUninstallLine(std::string_view line, bool force) {
    if (!script_.Flag(ScriptFlag::CreateUninstall)) return;
    const bool replayed = loadOnce();
    const bool added = append(line, force);
    if (!loaded_) {
        // With no file yet, accepted lines are kept with their force flag for replay.
        if (added) early_.emplace_back(line, force);
    } else if (added || replayed) {
        // A save happens when this line or a replay changed the lines; a failure records the path
        // and the error, and a later success clears it.
        if (saveTextLines(fileName_, lines_, saved_))
            lastSaveFailure_.reset();
        else
            lastSaveFailure_ = FailedWrite{fileName_, fs::lastError()};
    }
}

void UninstallScript::addScriptRemoveLines() {
    const std::string folder = SetTrailingSlash(GetTargetDir(), false);
    for (std::string line : script_.List(ScriptList::Removal)) {
        const std::size_t at = line.find("<TARGET_DIR>");
        // Only the first "<TARGET_DIR>" of a line is replaced.
        if (at != std::string::npos)
            line.replace(at, std::string_view("<TARGET_DIR>").size(), folder);
        addUninstallLine(line, false);
    }
}

bool UninstallScript::loadOnce() {
    if (loaded_ || UninstallFileName().empty()) return false;
    loaded_ = true;
    // A missing or unreadable file starts an empty script.
    lines_ = readTextLines(fileName_).value_or(std::vector<std::string>{});
    held_.clear();
    heldCodePage_ = 0;
    blanks_ = 0;
    for (const std::string& line : lines_)
        hold(line);
    const bool replayed = !early_.empty();
    // The waiting lines go through the rules again, so any already in the file are dropped.
    for (const auto& [line, force] : std::exchange(early_, {}))
        append(line, force);
    return replayed;
}

bool UninstallScript::append(std::string_view line, bool force) {
    if (isBlank(line)) {
        if (!lines_.empty() && isBlank(lines_.back())) return false;
        if (!force && blanks_ > 0) return false;
        lines_.emplace_back(line);
        hold(lines_.back());
        return true;
    }
    std::string text(line);
    // "REMOVE_FILE(x)" becomes "REMOVE_FILE(x);", but "KEY=f(x)" is left as it is.
    if (text.back() == ')' && text.find('=') == std::string::npos) text += ';';
    if (held_.contains(heldKey(text))) return false;
    lines_.push_back(std::move(text));
    hold(lines_.back());
    return true;
}

std::string UninstallScript::heldKey(std::string_view line) {
    // The keys are folded in the active code page; taken again when it changed since.
    if (heldCodePage_ != text::activeCodePage()) {
        heldCodePage_ = text::activeCodePage();
        held_.clear();
        for (const std::string& held : lines_)
            held_.insert(text::toUpper(held));
    }
    return text::toUpper(line);
}

void UninstallScript::hold(const std::string& line) {
    if (isBlank(line)) ++blanks_;
    held_.insert(heldKey(line));
}

} // namespace kv::installer
