// The wizard's preparation before its first page, its stages, folders and selection.

#include "installer/common/exec_op.h"
#include "installer/common/file_ops.h"
#include "installer/common/folders.h"
#include "installer/common/install_registry.h"
#include "installer/common/operation_records.h"
#include "installer/common/paths.h"
#include "installer/common/run_time_folders.h"
#include "installer/common/shared_windows.h"
#include "installer/common/system_queries.h"
#include "installer/common/text_utils.h"
#include "installer/setup/language.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "installer/setup/wizard_form.h"
#include "platform/system/machine.h"

#include <cstdio>
#include <string>

namespace kv::installer {
namespace {

// Widths in pixels of the two shown columns of the component and file-type lists (the wide
// one for the name, the narrow one for the size or the type): with a scroll bar they still
// fit the lists' 316 pixels.
constexpr int kNameColumnWidth = 196;
// The two widths make 196 + 90 = 286, so 30 of the lists' 316 pixels stay free for the scroll bar
// and the borders.
constexpr int kSizeColumnWidth = 90;

// A figure in MB: one decimal above 10, two from 1 to 10, three below 1; never negative;
// with the machine's decimal separator.
std::string megabytes(double mb) {
    if (mb < 0) mb = 0;
    // Exactly 10 takes the middle branch, so 10 gives "10.00" and 10.5 gives "10.5"; 0.25 gives
    // "0.250".
    const int decimals = mb > 10 ? 1 : mb >= 1 ? 2 : 3;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, mb);
    std::string figure = buffer;
    // Only the first '.' is replaced, which is the one point a fixed-point figure has; where the
    // separator is a comma, 2.5 becomes "2,50 MB".
    if (const auto point = figure.find('.'); point != std::string::npos)
        figure.replace(point, 1, machine::current().profile().locale.decimalSeparator);
    return figure + " MB";
}

} // namespace

// Sets up the execution library, the log header, every text and the first values of the pages. It
// runs after setRunTimeDirs and before the stage-1 operations, which take execDll_ from here.
void TSDialogForm::Prepare() {
    // The execution object is made even when the script names no library, because runStageOps
    // hands it to RunStage in either case.
    execDll_ = std::make_unique<TExecDll>(handle());
    const std::string library = script_.Text(ScriptText::ExecutionDllName);
    // The library name is taken relative to the executable's folder.
    if (!library.empty()) execDll_->Refresh(GetExeDir(true) + library, true, false);
    log_.writeLogHeader();
    loadTexts();
    const SetupState& state = setupState();
    // A preset target folder wins; otherwise the script's TargetDir is used with its folder
    // variables expanded.
    TargetEdit.setText(state.presetTargetDir.empty()
                           ? ExpandFolderVars(script_.Text(ScriptText::TargetDir))
                           : state.presetTargetDir);
    ProgramMenuEdit.setText(script_.Text(ScriptText::StartProgramLinkFolder));
    const ScriptText names[] = {ScriptText::StartMenuLinkName, ScriptText::DesktopLinkName,
                                ScriptText::SendToLinkName, ScriptText::StartupLinkName};
    ui::CheckBox* boxes[] = {&StartMenuCheck, &DesktopCheck, &SendToCheck, &StartUpCheck};
    // names[i] and boxes[i] must follow the order of ExtraShortcut, because extraShortcutName
    // later indexes extraNames_ by that enum.
    for (int i = 0; i < static_cast<int>(ExtraShortcut::Count); ++i) {
        std::string name = script_.Text(names[i]);
        // A leading '^' checks the box and is stripped. For example, "^My App" stores "My App" and
        // ticks the box, while a name without it leaves the box unchanged.
        if (!name.empty() && name[0] == '^') {
            name.erase(0, 1);
            boxes[i]->setChecked(true);
        }
        extraNames_[static_cast<std::size_t>(i)] = name;
    }
    if (!script_.Flag(ScriptFlag::ShowCompactSetup)) {
        CompactRadio.setVisible(false);
        CompactText->setVisible(false);
    }
    if (!script_.IsPageListed("Custom")) {
        CustomRadio.setVisible(false);
        CustomText->setVisible(false);
    }
    // The list is filled before showSpace, since a Custom selection reads the rows' check marks.
    fillComponentList();
    // Without a SetupType page, Custom is forced, so the selection always comes from the list's
    // checks. With no Custom page either, fillComponentList checked every row, so every group is
    // selected.
    if (!script_.IsPageListed("SetupType")) CustomRadio.setValue(true);
    // The required figure depends on the radio state just set, so it is computed only now.
    showSpace();
    fillAssociateList();
    showUserFields();
}

// Every page's texts. The user-information text and the company field's place follow the
// fields shown, so they come with them.
void TSDialogForm::loadTexts() {
    const int charset = GetCharset();
    // The form and every control except the rich text boxes are mirrored here; the panes go
    // through setPaneText instead.
    if (isRightToLeftCharset(charset)) {
        ApplyBiDiMode(*this, charset);
        for (ui::Control* control : controls())
            if (!dynamic_cast<ui::RichTextBox*>(control)) ApplyBiDiMode(*control, charset);
        // DescriptionEdit is mirrored explicitly in addition to the loop.
        ApplyBiDiMode(DescriptionEdit, charset); // the file boxes read as their text does
    }
    const std::string progName = script_.Text(ScriptText::ProgName);
    // Replaces every PROG_NAME in a language text with the script's program name; only the texts
    // that name the program pass through it.
    const auto text = [&](const char* section, const char* key) {
        return ReplaceAll(LangText(section, key, ""), "PROG_NAME", progName);
    };
    // When a flag is off, empty paragraphs stand where its text would be. So s3 follows either s2
    // or five breaks, then one break, then s4 or three more breaks.
    setPaneText(
        WelcomeText,
        text("Welcome", "s1") +
            (script_.Flag(ScriptFlag::ShowCloseRecommendation) ? text("Welcome", "s2")
                                                               : "<p><p><p><p><p>") +
            "<p>" +
            (script_.Flag(ScriptFlag::ShowAdwareDisclaimer) ? text("Welcome", "s4") : "<p><p><p>") +
            text("Welcome", "s3"));
    LicenseLabel1.setCaption(LangText("License", "s1", ""));
    LicenseLabel2.setCaption(LangText("License", "s2", ""));
    LicenseAcceptRadio.setCaption(LangText("License", "s3", ""));
    LicenseDeclineRadio.setCaption(LangText("License", "s4", ""));
    ReadmeLabel.setCaption(LangText("Readme", "s1", ""));
    NameLabel.setCaption(LangText("UserInfo", "s11", ""));
    CompanyLabel.setCaption(LangText("UserInfo", "s12", ""));
    setPaneText(DestinationText, text("Destination", "s1"));
    // The group box caption is padded with a blank on each side.
    DestinationGroup.setCaption(" " + LangText("Destination", "s2", "") + " ");
    // Browse is the only caption here with a built-in fallback; every other text defaults to
    // empty.
    BrowseButton.setCaption(LangText("Buttons", "Browse", "&Browse..."));
    SpaceRequiredTitle.setCaption(LangText("Destination", "s3", ""));
    SpaceAvailableTitle.setCaption(LangText("Destination", "s4", ""));
    setPaneText(SetupTypeText, LangText("SetupType", "s1", ""));
    TypicalRadio.setCaption(LangText("SetupType", "s11", ""));
    CompactRadio.setCaption(LangText("SetupType", "s12", ""));
    CustomRadio.setCaption(LangText("SetupType", "s13", ""));
    setPaneText(TypicalText, LangText("SetupType", "s21", ""));
    setPaneText(CompactText, LangText("SetupType", "s22", ""));
    setPaneText(CustomText, LangText("SetupType", "s23", ""));
    setPaneText(ComponentsText, LangText("Components", "s1", ""));
    ComponentsLabel.setCaption(LangText("Components", "s2", ""));
    DescriptionLabel.setCaption(LangText("Components", "s3", ""));
    setPaneText(AssociateText, text("Associate", "s1"));
    AssociateLabel.setCaption(LangText("Associate", "s2", ""));
    setShortcutsText();
    ProgramMenuLabel.setCaption(LangText("Shortcuts", "s3", ""));
    StartMenuCheck.setCaption(LangText("Shortcuts", "s11", ""));
    DesktopCheck.setCaption(LangText("Shortcuts", "s12", ""));
    SendToCheck.setCaption(LangText("Shortcuts", "s13", ""));
    StartUpCheck.setCaption(LangText("Shortcuts", "s14", ""));
    setPaneText(ConfirmText, LangText("Confirm", "s1", ""));
    setPaneText(FinishText, LangText("Complete", "s7", ""));
    setCompleteText();
    // The link is hidden when the script names no URL; its tool tip repeats the address.
    const std::string url = script_.Text(ScriptText::CompanyUrl);
    UrlLabel.setCaption(url);
    UrlLabel.setToolTip(url);
    UrlLabel.setVisible(!url.empty());
}

// Sets the pane's text, then passes any pane that is not already right-to-left to MakeRightToLeft
// with the language's charset.
void TSDialogForm::setPaneText(ui::RichTextBox*& pane, std::string_view text) {
    SetEditText(*pane, text);
    if (!pane->rightToLeft()) MakeRightToLeft(pane, GetCharset());
}

// One row per group: its name, size, Typical, Compact, file count and description.
void TSDialogForm::fillComponentList() {
    // Rows and columns are both cleared, so the list is rebuilt from nothing on every call.
    ComponentList.clear();
    ComponentList.clearColumns();
    // Name and size fit the list beside its scroll bar; the other items are kept with each
    // row in columns of no width.
    ComponentList.addColumn("Name", kNameColumnWidth);
    ComponentList.addColumn("Size", kSizeColumnWidth, ui::Alignment::Right);
    // Columns 2 to 5 have zero width. groupSelected does not read them; it reads the group's own
    // items.
    for (const char* title : {"Typical", "Compact", "Files", "Description"})
        ComponentList.addColumn(title, 0);
    // With neither page listed, the user can change nothing, so every row starts checked.
    const bool allChecked = !script_.IsPageListed("SetupType") && !script_.IsPageListed("Custom");
    for (const ScriptGroup& group : script_.Groups()) {
        // The row number matches the group's index in script_.Groups(), which groupSelected and
        // showSpace rely on.
        const int row = ComponentList.addItem(groupItem(group, 0));
        ComponentList.setText(row, 1, groupItem(group, 1) + " KB");
        for (int item = 2; item <= 5; ++item)
            ComponentList.setText(row, item, groupItem(group, item));
        // Item 6 equal to "1" marks a group that starts checked.
        ComponentList.setChecked(row, allChecked || groupItem(group, 6) == "1");
    }
}

// One row per file type offered, each starting checked, its whole record kept as its tag.
void TSDialogForm::fillAssociateList() {
    AssociateList.clear();
    AssociateList.clearColumns();
    AssociateList.addColumn("File Type", kSizeColumnWidth);
    AssociateList.addColumn("Extension", kNameColumnWidth);
    for (const std::string& text : script_.List(ScriptList::AssociationItems)) {
        const AssociationRecord record = readAssociationRecord(text);
        // The record's full text is kept as the row's tag, and the extension is shown indented by
        // two blanks.
        const int row = AssociateList.addItem("  " + record.extension, text);
        AssociateList.setText(row, 1, record.description);
        AssociateList.setChecked(row, true);
    }
}

// The name and company fields, each shown (and filled) only when the script asks for it;
// the company field takes the name field's place when that is hidden.
void TSDialogForm::showUserFields() {
    const bool name = script_.Flag(ScriptFlag::RequestUserName);
    const bool company = script_.Flag(ScriptFlag::RequestCompanyName);
    NameEdit.setText(name ? GetRegisteredOwner() : "");
    CompanyEdit.setText(company ? GetRegisteredOrganization() : "");
    setPaneText(UserInfoText,
                LangText("UserInfo", "s" + std::to_string((name ? 1 : 0) + (company ? 2 : 0)), ""));
    NameEdit.setVisible(name);
    NameLabel.setVisible(name);
    CompanyEdit.setVisible(company);
    CompanyLabel.setVisible(company);
    // With the name field hidden, the company label and edit move up to the name field's top.
    if (!name) {
        CompanyEdit.move(CompanyEdit.left(), NameEdit.top());
        CompanyLabel.move(CompanyLabel.left(), NameLabel.top());
    }
}

void TSDialogForm::showSpace() {
    double requiredKb = 0;
    // Sums item 1, the size in KB, over the selected groups; atof makes a non-numeric size count
    // as 0.
    for (int row = 0; row < static_cast<int>(script_.Groups().size()); ++row)
        if (groupSelected(row))
            requiredKb +=
                std::atof(groupItem(script_.Groups()[static_cast<std::size_t>(row)], 1).c_str());
    // For example, 5120 KB becomes 5 MB and shows as "5.00 MB".
    SpaceRequiredLabel.setCaption(megabytes(requiredKb / 1024));
    const std::string target = TargetEdit.text();
    // An empty target shows the fixed text "0.0 MB", which bypasses megabytes and the machine's
    // separator. Otherwise the free bytes are divided by 1048576 to give MB.
    SpaceAvailableLabel.setCaption(target.empty() ? "0.0 MB"
                                                  : megabytes(DiskFreeSpace(target) / 1048576));
}

void TSDialogForm::setRunTimeDirs() {
    SetRunTimeDirName1(script_.Text(ScriptText::RunTimeDir1));
    setRunTimeDirName2(script_.Text(ScriptText::RunTimeDir2));
    SetRunTimeDirName3(script_.Text(ScriptText::RunTimeDir3));
}

// The folders go to the folder unit first, so the stage-1 operations see the current target,
// common and auxiliary folders.
void TSDialogForm::runSetupStart(bool& abort) {
    handFoldersOver();
    log_.Log("Execute Before Dialogs");
    runStageOps('1', abort);
}

bool TSDialogForm::prepareAndRunSetupStart() {
    // The run-time folder records first, so that a target folder under one of them is
    // found when Prepare expands it (rather than fixed as not found).
    setRunTimeDirs();
    Prepare();
    bool abort = false;
    runSetupStart(abort);
    // Returns false when a stage-1 operation or the run-time folders asked to abort.
    return !abort;
}

// Hands every ExecuteOps record to RunStage with the stage as a one-character string. It stops
// after the first record that sets abort, and logs only non-empty log text.
void TSDialogForm::runStageOps(char stage, bool& abort) {
    abort = false;
    const std::string digit(1, stage);
    for (const std::string& record : script_.List(ScriptList::ExecuteOps)) {
        if (abort) break;
        std::string logText;
        RunStage(execDll_.get(), record, digit, abort, logText);
        if (!logText.empty()) log_.Log(logText);
    }
    // A run-time folder abort also counts, even when no operation set abort.
    if (RunTimeDirAbort()) abort = true;
}

std::string TSDialogForm::AppFolder(bool withSlash) {
    const std::string& preset = setupState().presetTargetDir;
    // A preset target folder wins over whatever is in the edit box.
    return SetTrailingSlash(preset.empty() ? TargetEdit.text() : preset, withSlash);
}

std::string TSDialogForm::commonFolder(bool withSlash) {
    const std::string& preset = setupState().presetCommonDir;
    return SetTrailingSlash(
        preset.empty() ? ExpandFolderVars(script_.Text(ScriptText::CommonDir)) : preset, withSlash);
}

std::string TSDialogForm::auxFolder(bool withSlash) {
    const std::string& preset = setupState().presetAuxiliaryDir;
    return SetTrailingSlash(
        preset.empty() ? ExpandFolderVars(script_.Text(ScriptText::AuxDir)) : preset, withSlash);
}

// Hands over all three folders without a trailing backslash.
void TSDialogForm::handFoldersOver() {
    SetTargetDir(AppFolder(false));
    SetCommonDir(commonFolder(false));
    SetAuxDir(auxFolder(false));
}

// The folder unit's table holds the wizard's six variables as well, so one pass expands
// them with every other folder variable; doubled backslashes go in every case.
std::string TSDialogForm::expandFormVars(std::string_view text) {
    // Handing over first makes the expansion use the target currently in the edit box.
    handFoldersOver();
    return CollapseBackslashes(ExpandFolderVars(text));
}

std::string TSDialogForm::setupTypeName() const {
    if (TypicalRadio.value()) return "Typical";
    if (CompactRadio.value()) return "Compact";
    if (CustomRadio.value()) return "Custom";
    // Returns empty when no setup-type radio is set.
    return {};
}

// A row outside the groups counts as unselected; with no radio set, every valid row counts as
// selected.
bool TSDialogForm::groupSelected(int row) const {
    const auto& groups = script_.Groups();
    if (row < 0 || row >= static_cast<int>(groups.size())) return false;
    const ScriptGroup& group = groups[static_cast<std::size_t>(row)];
    // Typical reads item 2 and Compact reads item 3, while Custom takes the row's check mark in
    // the list.
    if (TypicalRadio.value()) return groupItem(group, 2) == "1";
    if (CompactRadio.value()) return groupItem(group, 3) == "1";
    if (CustomRadio.value()) return ComponentList.checked(row);
    return true;
}

// One character per group in group order. For example, three groups with the first and third
// selected give "101".
std::string TSDialogForm::selectionString() {
    std::string out;
    for (int row = 0; row < static_cast<int>(script_.Groups().size()); ++row)
        out += groupSelected(row) ? '1' : '0';
    return out;
}

// For example, selected groups A and C give "|A|C|". The leading bar is added only before the
// first name, and no selection gives an empty string.
std::string TSDialogForm::selectedGroupNames() const {
    std::string out;
    for (int row = 0; row < static_cast<int>(script_.Groups().size()); ++row)
        if (groupSelected(row))
            out += (out.empty() ? "|" : "") +
                   groupItem(script_.Groups()[static_cast<std::size_t>(row)], 0) + "|";
    return out;
}

// Indexed by the enum; Prepare fills these names with any '^' already stripped.
const std::string& TSDialogForm::extraShortcutName(ExtraShortcut which) const {
    return extraNames_[static_cast<std::size_t>(which)];
}

} // namespace kv::installer
