// The install sequence behind the copy page, and what the copy step shows on that page.

#include "installer/common/exec_op.h"
#include "installer/common/install_registry.h"
#include "installer/common/messages.h"
#include "installer/common/run_time_folders.h"
#include "installer/setup/copy_bar_form.h"
#include "installer/setup/language.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "installer/setup/wizard_form.h"
#include "platform/desktop/atoms.h"
#include "platform/fs/errors.h"
#include "platform/fs/files.h"
#include "platform/registry/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kv::installer {
namespace {

// The atom a background update's caller holds while setup runs; setup drops it when done.
constexpr const char* kAutoUpdateAtom = "AutoUpdateAtomTokenByWelmox";

// Joined to the last log line.
constexpr const char* kDirOk = "\\\\x ... TRUE";
constexpr const char* kDirFailed = "\\\\x ... FALSE";

// The folder shortened to the width: its leading levels after the root give way to "...",
// the last level always kept ("C:\...\Demo\Data").
std::string fitFolder(const std::string& folder, const ui::Font& font, int width) {
    ui::Backend& backend = ui::app().backend();
    // A width of zero or less counts as no limit, so the folder then always fits and comes back
    // whole.
    auto fits = [&](const std::string& text) {
        return width <= 0 || backend.measureText(text, font).width <= width;
    };
    if (fits(folder)) return folder;
    const std::size_t root = folder.find('\\');
    const std::size_t last = folder.rfind('\\');
    // With no backslash, or only one as in "C:\Data", there is no middle level to give way, so the
    // folder is returned whole even when too wide.
    if (root == std::string::npos || root == last) return folder;
    const std::string head = folder.substr(0, root + 1) + "...";
    // Each turn drops one more level after the root. For "C:\Apps\Demo\Data" (root 2, last 12) the
    // candidates are "C:\...\Apps\Demo\Data", then "C:\...\Demo\Data", then "C:\...\Data". The
    // last one is returned at cut == last even when it still does not fit, so find never runs past
    // the last backslash.
    std::size_t cut = root;
    for (;;) {
        const std::string candidate = head + folder.substr(cut);
        if (fits(candidate) || cut == last) return candidate;
        cut = folder.find('\\', cut + 1);
    }
}

void deleteAutoUpdateAtom() {
    // The atom is deleted only when it is found by name; without one nothing happens.
    if (const desktop::Atom atom = desktop::globalFindAtom(kAutoUpdateAtom))
        desktop::globalDeleteAtom(atom);
}

} // namespace

void TSDialogForm::Install() {
    // The copy bar with the billboard in the wizard's place.
    if (script_.Flag(ScriptFlag::AddBillboard) && !script_.Flag(ScriptFlag::SilentSetup)) {
        hide();
        WaitPumping(200);
        // The bar gets a callback reading copyEntriesRunning_, which the copy step switches
        // through setCopyEntriesRunning.
        copyBar_ = &static_cast<TCopyBarForm&>(ui::app().load(
            std::make_unique<TCopyBarForm>(script_, [this] { return copyEntriesRunning_; })));
        copyBar_->show();
    }
    // runInstallSteps has many early returns; marking around the call clears copying_ on each of
    // them.
    copying_ = true;
    runInstallSteps();
    copying_ = false;
}

void TSDialogForm::runInstallSteps() {
    // The target folder is always created; the common and auxiliary folders only when flagged.
    // Evaluation stops at the first failure, which has already shown its box. A run-time folder
    // abort is tested after all three.
    if (!createDirLogged("Create Target Directory: ", AppFolder(false)) ||
        (script_.Flag(ScriptFlag::CommonFolderUsed) &&
         !createDirLogged("Create Common Directory: ", commonFolder(false))) ||
        (script_.Flag(ScriptFlag::AuxiliaryFolderUsed) &&
         !createDirLogged("Create Auxiliary Directory: ", auxFolder(false))) ||
        RunTimeDirAbort()) {
        abortSetup();
        return;
    }
    // Copy pages are not logged by ShowPage, so the copy page's screen line is logged here.
    log_.Log("Show Screen: " + caption());
    // On a copy page this leaves Back and Next disabled while the sequence runs.
    updateButtons();

    handFoldersOver();
    const std::string typeName = setupTypeName();
    const std::string groupNames = selectedGroupNames();
    SetSetupTypeName(typeName);
    SetSelectedGroups(groupNames);
    // With no group selected the line is "GroupNames=" with nothing after it.
    uninstall_.addUninstallLine("SetupType=" + typeName, false);
    uninstall_.addUninstallLine("GroupNames=" + groupNames, false);

    log_.Log("Execute Before Copy");
    bool abort = false;
    // Stage '2' is "Before Copy"; '3' and '4' below are "After Copy" and "After Dialogs".
    runStageOps('2', abort);
    if (abort) {
        abortSetup();
        return;
    }

    log_.Log("Handle First UnInstall Data");
    uninstallData_.writeUninstallData(CheckedFileTypes());
    uninstallData_.writeOriginalInfo();
    int files = 0;
    // The bars' range is the sum of the fifth field of each selected group's record, e.g. groups
    // with 12 and 30 give 0..42. stepCopyBar then adds one per file. A field that is not a number
    // counts as 0.
    for (int row = 0; row < static_cast<int>(script_.Groups().size()); ++row)
        if (groupSelected(row))
            files +=
                std::atoi(groupItem(script_.Groups()[static_cast<std::size_t>(row)], 4).c_str());
    CopyBar.setRange(0, files);
    if (copyBar_) copyBar_->CopyProgress.setRange(0, files);
    uninstall_.addUninstallLine("TargetDir=" + AppFolder(false), false);
    uninstall_.addUninstallLine("SharedDir=" + commonFolder(false), false);
    uninstall_.addUninstallLine("AuxiliaryDir=" + auxFolder(false), false);

    // A run-time folder abort raised during the copy also counts as a failed copy.
    const bool copied = copier_.copyGroups() && !RunTimeDirAbort();
    WaitPumping(100);
    log_.Log("");
    // A failed copy has either asked to close already or leaves the wizard on this page,
    // unless files could not be written: then setup ends.
    if (!copied) {
        // An enabled stop timer or a closed wizard means a close was already asked for, so nothing
        // more is done. Otherwise write failures end setup. Without a copy bar the wizard is still
        // visible on its copy page.
        if (!StopTimer.enabled() && !closed_ && endOnWriteFailures()) return;
        if (copyBar_ && !StopTimer.enabled() && !closed_) giveWayToTheWizard();
        return;
    }

    log_.Log("Execute After Copy");
    runStageOps('3', abort);
    if (abort) {
        abortSetup();
        return;
    }
    // These steps run only after a successful copy and a non-aborting "After Copy" stage, in this
    // order, before the script's removal lines are added.
    doRegistryOps();
    doIniFileOps();
    doEnvironmentOps();
    doAssociations();
    doOpenWith();
    createShortcuts();
    registerCopiedServers();
    recordRegKey();
    uninstall_.addScriptRemoveLines();

    deleteAutoUpdateAtom();
    // Checked only after the uninstall script and log have had their last saves and the registry
    // work is done, so those failures are counted too.
    if (endOnWriteFailures()) return;
    if (script_.Flag(ScriptFlag::SilentSetup)) {
        abortSetup();
        return;
    }
    if (copyBar_) {
        // Finish comes first; a bar the user cancelled then closes the wizard instead of showing
        // it.
        copyBar_->Finish();
        if (copyBar_->Cancelled()) {
            close();
            return;
        }
    }
    // A close asked for during the sequence ends setup once it is over, without more pages.
    if (StopTimer.enabled() || closed_) return;
    show();
    // From the copy page Next passes validation and moves to the page after it.
    NextButtonClick();
}

void TSDialogForm::giveWayToTheWizard() {
    // The billboard goes before the bar hides. A cancelled bar closes the wizard rather than
    // showing it.
    copyBar_->freeBillboard();
    copyBar_->hide();
    if (copyBar_->Cancelled())
        close();
    else
        show();
}

bool TSDialogForm::endOnWriteFailures() {
    WriteFailures failures = copier_.Failures();
    if (const auto& failed = uninstall_.lastSaveFailure()) failures.add(*failed);
    if (const auto& failed = log_.lastSaveFailure()) failures.add(*failed);
    std::vector<std::string> hives;
    // Each hive file is counted once, e.g. three lost changes in two hives add two failures.
    for (const registry::LostChange& lost : registry::lostChanges()) {
        if (std::find(hives.begin(), hives.end(), lost.hiveFile) != hives.end()) continue;
        hives.push_back(lost.hiveFile);
        failures.add(
            FailedWrite{"Registry (" + lost.hiveFile + ")", fs::errorFromErrno(lost.error)});
    }
    if (failures.count() == 0) return false;
    setupState().writeFailed = true;
    // The box names the total count but only the first failure's path and reason.
    const FailedWrite& first = *failures.first();
    CaptionMessage(
        LangText("Messages", "Caption", "Error"),
        formatBoxText(LangText("Messages", "s4", ""),
                      {std::to_string(failures.count()), first.path, fs::errorText(first.error)}),
        GetCharset());
    abortSetup();
    return true;
}

bool TSDialogForm::createDirLogged(const std::string& message, const std::string& folder) {
    log_.Log(message + folder);
    // An empty folder counts as a failure without calling createFolders, and still shows the box.
    const bool ok = !folder.empty() && fs::createFolders(folder);
    log_.Log(ok ? kDirOk : kDirFailed);
    if (!ok) {
        CaptionMessage(LangText("Messages", "Caption", "Error"),
                       formatBoxText(LangText("Messages", "s2", ""), {folder}), GetCharset());
    }
    return ok;
}

std::vector<std::string> TSDialogForm::CheckedFileTypes() const {
    std::vector<std::string> records;
    for (int row = 0; row < AssociateList.itemCount(); ++row)
        if (AssociateList.checked(row)) records.push_back(AssociateList.item(row).tag);
    return records;
}

void TSDialogForm::recordRegKey() {
    const std::string key = WriteUserRegistration(
        script_.Text(ScriptText::CompanyName), script_.Text(ScriptText::ProgName),
        script_.Text(ScriptText::ProgVersion), NameEdit.text(), CompanyEdit.text());
    // An empty key means nothing was recorded, so no removal line is added.
    if (!key.empty()) uninstall_.addUninstallLine("REMOVE_REG_KEY(" + key + ")", false);
}

void TSDialogForm::stepCopyBar() {
    // Both bars step together, so they stay equal within their shared range.
    CopyBar.setValue(CopyBar.value() + 1);
    if (copyBar_) copyBar_->CopyProgress.setValue(copyBar_->CopyProgress.value() + 1);
}

void TSDialogForm::showCopyFile(const std::string& fileName, const std::string& folder) {
    CopyFileLabel.setCaption(fileName);
    // Only the folder is fitted to its label's width; the file name is shown whole.
    CopyFolderLabel.setCaption(fitFolder(folder, CopyFolderLabel.font(), CopyFolderLabel.width()));
}

} // namespace kv::installer
