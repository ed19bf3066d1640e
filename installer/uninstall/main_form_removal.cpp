// The removal: the script sorted into the item lists, then the phases that work them off,
// each ending with its tick and a pause that lets the window repaint.
#include "installer/common/association_ops.h"
#include "installer/common/exec_op.h"
#include "installer/common/messages.h"
#include "installer/common/system_queries.h"
#include "installer/uninstall/item_order.h"
#include "installer/uninstall/main_form.h"
#include "installer/uninstall/uninstall_state.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/text/ansi.h"
#include "platform/ui/caret.h"

namespace kv::installer::uninstall {
namespace {

// Milliseconds passed to WaitProcessing after each phase.
constexpr std::uint32_t kPhasePause = 500; // ms

// A handler of the boolean kind: done or failed.
ItemHandler booleanHandler(bool (*handler)(const std::string&)) {
    // Adapts the registry, INI, environment, association and open-with functions, which report
    // only true or false, to the ItemHandler shape that walkList takes. They never yield Skipped,
    // so each such item gets a log line.
    return [handler](const std::string& item) {
        return handler(item) ? ItemResult::Done : ItemResult::Failed;
    };
}

} // namespace

// Sorts the script lines held in lines_ into the item lists, then runs the removal. When the
// script names an execution library, execDll_ is pointed at that name in the uninstaller's folder
// before performUninstall hands it to RunStage.
void TMainForm::runUninstall() {
    SortedScript sorted = sortScriptLines(lines_);
    lists_ = std::move(sorted.lists);
    if (sorted.execDllName) {
        execDllName_ = *sorted.execDllName;
        if (execDll_) execDll_->Refresh(GetExeDir(true) + execDllName_, true, false);
    }
    performUninstall();
}

// Phases run in a fixed order: stage-5 execute records, shared files, read-only and plain files,
// folder items, menu folders, program directories, registry and other records, stage-6 records and
// service files, then the library, the report and the script. Shared files come first so
// keptSharedFiles is filled before the file handlers consult it.
void TMainForm::performUninstall() {
    // The fourth field, keptSharedFiles, starts empty and is filled only by removeSharedFile. The
    // lowered-counts record is built from a path derived from the script's path.
    rules_ = RemovalRules{items(ItemList::KeptDirs),
                          items(ItemList::ForgivenDirs),
                          items(ItemList::ReadOnlyFiles),
                          {},
                          LoweredSharedFiles(loweredSharedFilesPath(scriptPath_))};
    // Counts are reset for each run, so the report covers only this run's failures.
    failures_ = FailureCounts{};
    // The script's own removal comes last, so that a removal cut short can be run again.
    std::vector<std::string> ownScript;
    // Compared by full path without regard to case, so a relative or differently cased entry
    // naming the script is still held back. Each such entry is held back, not just the first.
    std::erase_if(items(ItemList::Files), [&](const std::string& path) {
        const bool own = text::equalsNoCase(fs::fullPath(path), fs::fullPath(scriptPath_));
        if (own) ownScript.push_back(path);
        return own;
    });

    ui::hideCaret(*this);
    logHeader("PERFORM EXECUTE OP");
    // A stage-5 abort ends the removal before anything is removed. The form is marked done and
    // closed from code, and the script's own entries are not deleted on this path.
    if (runExecuteRecords("5")) {
        SetUninstallDone(true);
        close(ui::UnloadMode::FromCode);
        return;
    }

    // Phases are numbered from 1 to match the six tick images.
    showTick(1);
    logHeader("REMOVE SHARED FILES");
    walkList(ItemList::SharedFiles, FailureCategory::Files,
             [this](const std::string& path) { return removeSharedFile(rules_, path); });
    WaitProcessing(kPhasePause);

    // One handler is shared by plain files, service files and the execution library, so all three
    // skip paths below kept folders and shared files still counted elsewhere.
    const ItemHandler removeFile = [this](const std::string& path) {
        return removeFileItem(rules_, path);
    };
    showTick(2);
    logHeader("REMOVE FILES");
    // Read-only files go first, their attributes cleared. A path that is in both lists is gone by
    // the plain pass and counts as done there.
    walkList(ItemList::ReadOnlyFiles, FailureCategory::Files,
             [this](const std::string& path) { return removeReadOnlyFile(rules_, path); });
    walkList(ItemList::Files, FailureCategory::Files, removeFile);
    WaitProcessing(kPhasePause);

    const ItemHandler removeFolder = [this](const std::string& path) {
        return removeFolderItem(rules_, path);
    };
    const ItemHandler forceFolder = [](const std::string& path) { return forceRemoveFolder(path); };
    showTick(3);
    logHeader("REMOVE FOLDERS");
    walkList(ItemList::Folders, FailureCategory::Directories, removeFolder);
    WaitProcessing(kPhasePause);

    showTick(4);
    logHeader("REMOVE PROGRAM FOLDERS");
    // Forced folders come before plain ones in each pair, so a plain entry inside a removed forced
    // tree finds nothing left and counts as done.
    walkList(ItemList::ForcedMenuFolders, FailureCategory::Directories, forceFolder);
    walkList(ItemList::MenuFolders, FailureCategory::Directories, removeFolder);
    WaitProcessing(kPhasePause);

    showTick(5);
    logHeader("REMOVE PROGRAM DIRECTORIES");
    walkList(ItemList::ForcedDirs, FailureCategory::Directories, forceFolder);
    walkList(ItemList::Dirs, FailureCategory::Directories, removeFolder);
    WaitProcessing(kPhasePause);

    showTick(6);
    logHeader("REMOVE REGISTRY KEYS");
    walkList(ItemList::RegKeys, FailureCategory::Registry, booleanHandler(removeRegKeyItem));
    walkList(ItemList::RegistryOps, FailureCategory::Registry, booleanHandler(registryRecordItem));
    walkList(ItemList::IniOps, FailureCategory::Ini, booleanHandler(iniRecordItem));
    walkList(ItemList::EnvironmentOps, FailureCategory::Ini, booleanHandler(environmentRecordItem));
    walkList(ItemList::Associations, FailureCategory::Associations,
             booleanHandler(associationRecordItem));
    walkList(ItemList::OpenWithItems, FailureCategory::Associations, booleanHandler(openWithItem));
    WaitProcessing(kPhasePause);

    logHeader("PERFORM EXECUTE OP");
    // Service files follow the stage-6 records and are walked even when one of those records
    // aborts.
    const bool aborted = runExecuteRecords("6");
    walkList(ItemList::ServiceFiles, FailureCategory::Files, removeFile);
    // Unlike the stage-5 abort, this path still removes the script's own entries. It skips the
    // library, the report and the completion label.
    if (aborted) {
        removeOwnScript(ownScript);
        SetUninstallDone(true);
        close(ui::UnloadMode::FromCode);
        return;
    }

    // The execution library is removed only after every execute record has run, through the same
    // file handler and failure category.
    if (!execDllName_.empty())
        handleItem(GetExeDir(true) + execDllName_, FailureCategory::Files, removeFile);
    const std::string report = removalReport(failures_);
    // An empty report means nothing failed, so no box appears.
    if (!report.empty()) ShowErrorBox(nullptr, report);
    removeOwnScript(ownScript);
    // Unlike the abort paths, the window stays open with Close enabled and focused.
    Label7.setVisible(true);
    SetUninstallDone(true);
    CloseButton.setEnabled(true);
    CloseButton.setFocus();
    NotifyAssocChanged();
}

// Removal goes through the ordinary file handler, so a script below a kept folder is skipped and
// stays. The lowered-counts record stays with it and is removed only once the script file is
// actually gone.
void TMainForm::removeOwnScript(const std::vector<std::string>& lines) {
    const ItemHandler removeFile = [this](const std::string& path) {
        return removeFileItem(rules_, path);
    };
    for (const std::string& path : lines)
        handleItem(path, FailureCategory::Files, removeFile);
    // The record of lowered counts serves only a run of this script.
    if (!fs::exists(scriptPath_)) rules_.lowered.remove();
}

// Walks the list in the sequence removalOrder returns for it, handing each item to handleItem.
void TMainForm::walkList(ItemList list, FailureCategory category, const ItemHandler& handler) {
    for (const std::string& item : removalOrder(items(list)))
        handleItem(item, category, handler);
}

// A skipped item leaves no trace. A failed one adds one to its category and is logged with a
// leading asterisk; a done one gets a bare tab.
void TMainForm::handleItem(const std::string& item, FailureCategory category,
                           const ItemHandler& handler) {
    const ItemResult result = handler(item);
    if (result == ItemResult::Skipped) return;
    if (result == ItemResult::Failed) failures_.add(category);
    logItem(item, result == ItemResult::Failed);
}

// Runs the execute records for the given stage in reverse script order, so records A, B, C run as
// C, B, A. It stops after the record that sets abort. A failed record is counted under Execute but
// does not stop the loop. Returns whether any record asked to abort.
bool TMainForm::runExecuteRecords(const char* stageDigit) {
    // A copy: an operation that waits lets the window close, which frees the lists.
    const std::vector<std::string> records = items(ItemList::ExecuteOps);
    bool abort = false;
    for (auto it = records.rbegin(); it != records.rend() && !abort; ++it) {
        std::string log;
        const bool ok = RunStage(execDll_.get(), *it, stageDigit, abort, log);
        if (!ok) failures_.add(FailureCategory::Execute);
        logItem(*it, !ok);
    }
    return abort;
}

// phase must lie between 1 and the tick count; phase 1 shows ticks()[0].
void TMainForm::showTick(int phase) {
    ticks()[phase - 1]->setVisible(true);
}

void TMainForm::logHeader(std::string_view phase) {
    // A blank line, then the phase name, so each phase starts its own block in the log.
    Memo1.appendText("\r\n" + std::string(phase) + " \r\n");
}

void TMainForm::logItem(std::string_view item, bool failed) {
    Memo1.appendText((failed ? "*\t" : "\t") + std::string(item) + " \r\n");
}

} // namespace kv::installer::uninstall
