// The wizard's page walk: its first show and placement, each page shown with its buttons,
// Next, Back and the end of the pages.

#include "installer/common/delimited_lists.h"
#include "installer/common/machine_folders.h"
#include "installer/common/messages.h"
#include "installer/common/shared_windows.h"
#include "installer/common/system_queries.h"
#include "installer/setup/language.h"
#include "installer/setup/main_form.h"
#include "installer/setup/readme_form.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "installer/setup/wizard_form.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/folder_picker.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

namespace kv::installer {
namespace {

// A page of the wizard: its name in the page list, the language section of its texts and
// its key in the script's picture list.
struct PageKind {
    const char* name;
    const char* section; // null: a page without texts or picture of its own
    const char* picture;
};

// Names are looked up without regard to case. A page-list name not found here makes
// showCurrentPage return false, which ends the pages. CopyFilesDlgHide has no section, so showing
// it keeps the picture, caption and visible sheet, yet it still starts the copy timer.
constexpr PageKind kPages[] = {
    {"WelcomeDlg", "Welcome", "Welcome"},
    {"LicenseDlg", "License", "License"},
    {"ReadmeDlg", "Readme", "Readme"},
    {"UserInformationDlg", "UserInfo", "User Information"},
    {"DestinationDlg", "Destination", "Destination"},
    {"SetupTypeDlg", "SetupType", "Setup Type"},
    {"CustomDlg", "Components", "Custom"},
    {"AssociateDlg", "Associate", "Associate"},
    {"ShortcutsDlg", "Shortcuts", "Shortcuts"},
    {"ConfirmSetupDlg", "Confirm", "Confirm Setup"},
    {"CopyFilesDlg", "CopyFiles", "Copy Files"},
    {"CopyFilesDlgHide", nullptr, nullptr},
    {"CompleteDlg", "Complete", "Complete"},
};

// The picture of the setup folder's file (its file-name part); nullopt when it cannot be
// read or is no picture.
std::optional<ui::Picture> loadPicture(std::string_view fileName) {
    // Only the name part is kept, so "art\side.bmp" is read as "side.bmp" from the executable's
    // folder.
    const std::string name = fs::fileNamePart(fileName);
    if (name.empty()) return std::nullopt;
    const std::string path = GetExeDir(true) + name;
    const std::optional<std::string> bytes = fs::readFile(path);
    if (!bytes) return std::nullopt;
    return ui::decodePicture(*bytes, path);
}

const PageKind* pageKind(std::string_view name) {
    for (const PageKind& page : kPages)
        if (text::equalsNoCase(page.name, name)) return &page;
    return nullptr;
}

bool is(std::string_view page, std::string_view name) {
    return text::equalsNoCase(page, name);
}

bool isCopyPage(std::string_view page) {
    return is(page, "CopyFilesDlg") || is(page, "CopyFilesDlgHide");
}

} // namespace

// Silent setup starts on the copy page (the visible one, else the hidden one).
void TSDialogForm::FormShow() {
    setDialogLocation();
    SideImage.setBorderStyle(script_.Flag(ScriptFlag::DialogBitmap3dFrame)
                                 ? ui::BorderStyle::FixedSingle
                                 : ui::BorderStyle::None);
    // A missing or unreadable file leaves an empty default picture.
    defaultPicture_ =
        loadPicture(script_.Text(ScriptText::DialogBitmapFileName)).value_or(ui::Picture{});
    SideImage.setPicture(defaultPicture_);
    if (script_.Flag(ScriptFlag::SilentSetup)) {
        script_.SetPage("CopyFilesDlg");
        // A name not in the page list leaves a negative index, so the hidden copy page is tried
        // next.
        if (script_.pageIndex() < 0) script_.SetPage("CopyFilesDlgHide");
    } else {
        script_.setPageIndex(0);
    }
    // When the starting name has no page, the dialogs finish at once without showing one.
    if (!showCurrentPage()) finishDialogs();
}

void TSDialogForm::setDialogLocation() {
    const PlacementRecord location = readPlacementRecord(script_.Text(ScriptText::DialogLocation));
    // A background update forces the "Hide" placement whatever the record says.
    const std::string placement = backgroundUpdate_ ? "Hide" : location.placement;
    // The background window's client area when it exists (it has no frame).
    const ui::Rect area = mainWindow_ ? mainWindow_->geometry() : ui::app().workArea();
    PlaceForm(*this, placement, area.height - height(), 0, area.top + location.dy,
              area.left + location.dx, area.width - width());
}

bool TSDialogForm::showCurrentPage() {
    const std::string page = script_.currentPage();
    if (!pageKind(page)) return false;
    ShowPage(page);
    return true;
}

void TSDialogForm::ShowPage(const std::string& page) {
    // Callers pass only names that pageKind knows, because the result is dereferenced.
    const PageKind& kind = *pageKind(page);
    if (kind.section) {
        setPagePicture(kind.picture);
        setCaption(LangText(kind.section, "Caption", ""));
        if (!isCopyPage(page)) log_.Log("Show Screen: " + caption());
        // The pages are the page control's children other than the side picture. Only the one
        // whose control name matches the page's name stays visible.
        for (ui::Control* sheet : controls())
            if (sheet->container() == &PageControl && sheet != &SideImage)
                sheet->setVisible(text::equalsNoCase(sheet->name(), kind.name));
    }
    // Buttons are set before the page's own steps, since updateButtons clears the hint and resets
    // captions that the confirm and Complete pages then set again.
    updateButtons();
    if (is(page, "LicenseDlg")) {
        loadTextFile(LicenseEdit, script_.Text(ScriptText::LicenseFileName), GetCharset());
    } else if (is(page, "ReadmeDlg")) {
        loadTextFile(ReadmeEdit, script_.Text(ScriptText::ReadmeFileName), GetCharset());
    } else if (is(page, "UserInformationDlg")) {
        // The focus goes to the first empty visible field, the name before the company.
        if (NameEdit.visible() && NameEdit.text().empty())
            NameEdit.setFocus();
        else if (CompanyEdit.visible() && CompanyEdit.text().empty())
            CompanyEdit.setFocus();
    } else if (is(page, "DestinationDlg")) {
        showSpace();
    } else if (is(page, "CustomDlg")) {
        if (ComponentList.itemCount() > 0) {
            // The first row is selected so its description shows at once.
            ComponentList.setSelectedIndex(0);
            ComponentList_ItemClick(0);
        }
        ComponentList.setFocus();
    } else if (is(page, "ShortcutsDlg")) {
        arrangeShortcutBoxes();
    } else if (is(page, "ConfirmSetupDlg")) {
        SummaryEdit.setText(confirmSummary());
        HintLabel.setCaption(LangText("Confirm", "s2", ""));
    } else if (isCopyPage(page)) {
        CopyTimer.setEnabled(true);
    } else if (is(page, "CompleteDlg")) {
        showCompletePage();
    }
    // The focus never stays on a control the page hid or disabled: the first tab stop takes it.
    if (const ui::Control* focus = activeControl(); focus && !focus->reachable())
        if (const std::vector<ui::Control*> order = tabOrder(); !order.empty())
            order.front()->setFocus();
}

// The key's value in the "key=file" lines (the key without regard to case), loaded when
// it is not the file shown last.
void TSDialogForm::setPagePicture(std::string_view key) {
    std::string file;
    // The first line whose key matches wins, e.g. "welcome=side.bmp" for the key "Welcome".
    for (const std::string& line : script_.List(ScriptList::DialogImages)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && text::equalsNoCase(line.substr(0, equals), key)) {
            file = line.substr(equals + 1);
            break;
        }
    }
    // The same file as last time loads nothing. That includes two pages without a picture, where
    // the default already shows.
    if (file == shownPictureFile_) return;
    shownPictureFile_ = file;
    const std::optional<ui::Picture> picture = file.empty() ? std::nullopt : loadPicture(file);
    SideImage.setPicture(picture ? *picture : defaultPicture_);
}

// The boxes of the extra shortcuts without a name are hidden, the ones below moving up into
// the places that frees; the page's text then says whether extra shortcuts are offered.
void TSDialogForm::arrangeShortcutBoxes() {
    // The boxes move only once, since a second pass would read tops that have already been moved.
    if (!shortcutBoxesArranged_) {
        shortcutBoxesArranged_ = true;
        ui::CheckBox* boxes[] = {&StartMenuCheck, &DesktopCheck, &SendToCheck, &StartUpCheck};
        // The original tops are saved first. With Desktop unnamed, SendTo takes Desktop's top and
        // StartUp takes SendTo's.
        int tops[std::size(boxes)];
        for (std::size_t i = 0; i < std::size(boxes); ++i)
            tops[i] = boxes[i]->top();
        std::size_t place = 0;
        for (std::size_t i = 0; i < std::size(boxes); ++i) {
            if (extraNames_[i].empty()) {
                boxes[i]->setVisible(false);
                continue;
            }
            boxes[i]->move(boxes[i]->left(), tops[place++]);
        }
    }
    // The text is set again on every show of the page.
    setShortcutsText();
}

void TSDialogForm::setShortcutsText() {
    bool anyExtra = false;
    for (const std::string& name : extraNames_)
        anyExtra = anyExtra || !name.empty();
    setPaneText(ShortcutsText, LangText("Shortcuts", "s1", "") +
                                   (anyExtra ? "<p>" + LangText("Shortcuts", "s2", "") : ""));
}

// Done copying, then the launch offer; a restart's notice instead when one is needed.
void TSDialogForm::setCompleteText() {
    std::string text = LangText("Complete", "s0", "");
    // A needed restart replaces the launch offer rather than adding to it.
    if (restartNeeded_) {
        text += "<p><p>" + LangText("Complete", "s2", "");
        if (GetCharset() == 177) text += '\xFE';
    } else if (script_.Flag(ScriptFlag::ProposeLaunch)) {
        text += "<p><p>" + LangText("Complete", "s1", "");
    }
    setPaneText(CompleteText, text);
}

// When a restart is needed its choice takes the launch box's place, the readme box above it.
void TSDialogForm::showCompletePage() {
    ReadmeCheck.setCaption(LangText("Complete", "s8", ""));
    LaunchCheck.setCaption(LangText("Complete", "s3", ""));
    RestartGroup.setCaption(" " + LangText("Complete", "s4", "") + " ");
    RestartNowRadio.setCaption(LangText("Complete", "s5", ""));
    RestartLaterRadio.setCaption(LangText("Complete", "s6", ""));
    ReadmeCheck.setChecked(script_.Flag(ScriptFlag::ProposeReadmeChecked));
    ReadmeCheck.setVisible(script_.Flag(ScriptFlag::ProposeReadme));
    LaunchCheck.setChecked(script_.Flag(ScriptFlag::ProposeLaunchChecked));
    LaunchCheck.setVisible(script_.Flag(ScriptFlag::ProposeLaunch));
    // The script can demand a restart even when the copy asked for none.
    if (script_.Flag(ScriptFlag::ProposeRestart)) restartNeeded_ = true;
    if (restartNeeded_) {
        // The restart choice takes the launch box's spot, the readme box moves 30 units above that
        // spot, and "Restart now" is preselected.
        RestartGroup.move(LaunchCheck.left(), LaunchCheck.top());
        RestartGroup.setVisible(true);
        ReadmeCheck.move(ReadmeCheck.left(), LaunchCheck.top() - 30);
        LaunchCheck.setVisible(false);
        RestartNowRadio.setValue(true);
    }
    setCompleteText();
    setCaption(LangText("Complete", "Caption", ""));
    CancelButton.setVisible(false);
    NextButton.setCaption(LangText("Buttons", "Finish", "&Finish"));
    // Set in the shared setup state each time the Complete page shows.
    setupState().exitChosen = true;
}

std::string TSDialogForm::confirmSummary() {
    static constexpr const char* kShortcutTitles[] = {
        "Start Menu Shortcut:", "Desktop Shortcut:", "SendTo Shortcut:", "StartUp Shortcut:"};
    const ui::CheckBox* boxes[] = {&StartMenuCheck, &DesktopCheck, &SendToCheck, &StartUpCheck};
    std::string text = "Target Directory\r\n   " + AppFolder(false) +
                       "\r\n\r\nStart/Program Menu Entry:\r\n   " + ProgramMenuEdit.text();
    // Only checked boxes add a block, each with its name after the leading "^" is removed.
    for (int i = 0; i < static_cast<int>(ExtraShortcut::Count); ++i)
        if (boxes[i]->checked())
            text += std::string("\r\n\r\n") + kShortcutTitles[i] + "\r\n   " +
                    extraShortcutName(static_cast<ExtraShortcut>(i));
    // The heading appears whenever that page is listed, even when both fields are empty.
    if (script_.IsPageListed("UserInformation")) {
        text += "\r\n\r\nUser Information:";
        if (!NameEdit.text().empty()) text += "\r\n   Name:    \t" + NameEdit.text();
        if (!CompanyEdit.text().empty()) text += "\r\n   Company: \t" + CompanyEdit.text();
    }
    return text;
}

void TSDialogForm::updateButtons() {
    const std::string page = script_.currentPage();
    // Back is off on the first page, the copy pages and Complete. Next is off on the copy pages,
    // and on the licence page until Accept is chosen.
    BackButton.setEnabled(script_.pageIndex() > 0 && !isCopyPage(page) && !is(page, "CompleteDlg"));
    NextButton.setEnabled(!isCopyPage(page) &&
                          (!is(page, "LicenseDlg") || LicenseAcceptRadio.value()));
    BackButton.setCaption(LangText("Buttons", "Back", "< &Back"));
    NextButton.setCaption(LangText("Buttons", "Next", "&Next >"));
    CancelButton.setCaption(LangText("Buttons", "Cancel", "&Cancel"));
    HintLabel.setCaption("");
}

// Only the user-information page checks its fields: a blank name, else an empty company.
bool TSDialogForm::validatePage() {
    if (!is(script_.currentPage(), "UserInformationDlg")) return true;
    ui::TextBox* missing = nullptr;
    std::string message;
    // The name is trimmed of blanks before the test; the company is tested as typed.
    if (NameEdit.visible() && text::trimBlanks(NameEdit.text()).empty()) {
        missing = &NameEdit;
        message = LangText("UserInfo", "s21", "Please enter User Name!");
    } else if (CompanyEdit.visible() && CompanyEdit.text().empty()) {
        missing = &CompanyEdit;
        message = LangText("UserInfo", "s22", "Please enter Company Name!");
    }
    if (!missing) return true;
    CaptionMessage(LangText("Messages", "Caption", "Error"), message, GetCharset());
    missing->setFocus();
    return false;
}

void TSDialogForm::NextButtonClick() {
    if (!validatePage()) return;
    script_.nextPage();
    // The components page is skipped once unless Custom is chosen; Back skips it the same way.
    if (is(script_.currentPage(), "CustomDlg") && !CustomRadio.value()) script_.nextPage();
    // Running past the last name, or reaching a name without a page, finishes the dialogs.
    if (!showCurrentPage()) finishDialogs();
}

void TSDialogForm::BrowseButtonClick() {
    std::string start = TargetEdit.text();
    // The start climbs at most ten levels to an existing folder, e.g. "D:\New\Sub" then "D:\New".
    // It may end empty.
    for (int i = 0; i < 10 && !start.empty() && !fs::exists(start); ++i)
        start = fs::folderPart(start);
    const std::string folder = ui::pickFolder(
        this, LangText("Messages", "s3", "Select Destination Directory"), start, machineFolders());
    // A cancelled picker returns empty and the edit is kept.
    if (!folder.empty()) TargetEdit.setText(folder);
}

// Only Next finishes: Back to a name without a page does nothing.
void TSDialogForm::BackButtonClick() {
    script_.prevPage();
    if (is(script_.currentPage(), "CustomDlg") && !CustomRadio.value()) script_.prevPage();
    // The result is ignored, so Back to an unknown name leaves the current page showing.
    showCurrentPage();
}

void TSDialogForm::finishDialogs() {
    // Next is disabled so it cannot be clicked again while the stage runs.
    NextButton.setEnabled(false);
    WaitPumping(10);
    log_.Log("Execute After Dialogs");
    bool abort = false;
    runStageOps('4', abort);
    if (!abort) {
        const std::string readme = script_.Text(ScriptText::ReadmeFileName2);
        // The readme shows only when a second readme file is named and the box is checked; its
        // window is unloaded after the modal show returns.
        if (!readme.empty() && ReadmeCheck.checked()) {
            auto& window =
                static_cast<TReadmeForm&>(ui::app().load(std::make_unique<TReadmeForm>()));
            window.setCaption(LangText("Readme", "Caption", "Readme"));
            loadTextFile(window.RichEdit1, readme, GetCharset());
            window.show(ui::ShowMode::Modal, this);
            window.unload();
        }
        // Restart now takes precedence over launching. The launch only stores the expanded file
        // and working folder in the setup state.
        if (restartNeeded_ && RestartNowRadio.value()) {
            RebootWindows();
        } else if (LaunchCheck.checked()) {
            setupState().launchFile = expandFormVars(script_.Text(ScriptText::ProgExeName));
            setupState().launchFolder =
                expandFormVars(script_.Text(ScriptText::StartProgramLinkWorkDir));
        }
    }
    // Setup ends here whether or not the "After Dialogs" stage aborted.
    abortSetup();
}

} // namespace kv::installer
