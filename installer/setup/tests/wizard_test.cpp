// The wizard in this process on the headless backend: what Prepare fills, the setup types'
// selection, the form folders, placement, the page walk with its buttons and log lines, and
// the close question.

#include "installer/setup/wizard_form.h"

#include "installer/common/folders.h"
#include "installer/common/messages.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/system_queries.h"
#include "installer/common/tests/machine_helpers.h"
#include "installer/setup/billboard_form.h"
#include "installer/setup/copy_bar_form.h"
#include "installer/setup/english.h"
#include "installer/setup/exit_setup_form.h"
#include "installer/setup/language.h"
#include "installer/setup/readme_form.h"
#include "installer/setup/reset.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "installer/setup/tests/setup_fixture.h"
#include "platform/fs/files.h"
#include "platform/system/restart.h"
#include "platform/ui/application.h"
#include "platform/ui/end_program.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/timer.h"
#include "platform/ui/user_controls.h"
#include "platform/ui/user_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kv::installer {
namespace {

using Lines = std::vector<std::string>;

// Runs the wizard on the fixture's machine_ and headless ui_; a test that makes a second wizard
// first closes or frees the first, calls resetForTests, and adds the English text back where later
// captions need it.
class WizardTest : public testing::SetupFixture {
protected:
    // Loads the script and makes the wizard as setup does, up to its stage 1.
    TSDialogForm& prepare(const std::string& text) {
        // The wizard is built from script_, so the text must be loaded first.
        script_.loadFromText(text);
        auto& w =
            static_cast<TSDialogForm&>(ui::app().load(std::make_unique<TSDialogForm>(script_)));
        // Made the main form before its start stage runs.
        ui::app().setMainForm(&w);
        // prepareAndRunSetupStart returns false when setup aborts; expectAbort_ says which outcome
        // this prepare expects, so a test that expects the abort sets it before calling.
        EXPECT_EQ(!w.prepareAndRunSetupStart(), expectAbort_);
        return w;
    }
    // Prepared and shown.
    TSDialogForm& start(const std::string& text) {
        TSDialogForm& w = prepare(text);
        // Showing it shows the first page, or closes the wizard at once when there are no pages,
        // or when a silent setup has no copy page.
        w.show();
        return w;
    }
    // The log lines after its header (which ends with its third blank line).
    static Lines logBody(TSDialogForm& w) {
        // Skips up to and including the third empty line. Example: "H1", "", "H2", "", "",
        // "Execute Before Dialogs" gives "Execute Before Dialogs" alone; a log with fewer than
        // three blank lines gives an empty list, since i then reaches the end.
        const Lines& all = w.Log().Lines();
        int blanks = 0;
        std::size_t i = 0;
        while (i < all.size() && blanks < 3)
            if (all[i++].empty()) ++blanks;
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(i), all.end());
    }

    TScript script_;
    // Set only by a test itself, and it stays set for that test's later prepares.
    bool expectAbort_ = false;
};

// Three groups shared by several tests. As the expectations below show, their sizes are 100, 2048
// and 20480 KB, Typical picks Main and Extra, Compact picks Main alone, and in the component list
// Main starts unchecked and Extra checked.
constexpr const char* kGroups = "SET_GROUP_DATA(Main|100|1|1|3|Main files|0)\n"
                                "SET_GROUP_DATA(Extra|2048|1|0|2|Extra files|1)\n"
                                "SET_GROUP_DATA(Help|20480|0|0|1|Help files|0)\n";

TEST_F(WizardTest, PrepareFillsTheControlsFromTheScript) {
    // Owner and organisation in the registry; only the organisation shows, since the name is not
    // requested.
    RegWriteString("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion",
                   "RegisteredOwner", "Ann Owner");
    RegWriteString("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion",
                   "RegisteredOrganization", "Owner Ltd");
    // The doubled backslash after <WinDir> collapses into one in the target field.
    TSDialogForm& w = prepare(std::string(kGroups) +
                              "SET_DIALOGS(WelcomeDlg,SetupTypeDlg,CustomDlg)\n"
                              "SET_TARGET_DIR(<WinDir>\\\\Demo)\n"
                              "SET_START_PROGRAM_LINK_FOLDER(Demo Menu)\n"
                              "SET_START_MENU_LINK_NAME(^Demo)\nSET_DESKTOP_LINK_NAME(Demo Desk)\n"
                              "SET_REQUEST_COMPANY_NAME\nSET_COMPANY_URL(www.example.com)\n"
                              "SET_ADD_ASSOCIATION_ITEM(|Demo.Doc|.dmo|Demo document|x|)\n");
    // The wizard has a window, and ExecDll() uses that same handle.
    EXPECT_NE(w.handle(), 0u);
    ASSERT_NE(w.ExecDll(), nullptr);
    EXPECT_EQ(w.ExecDll()->handle(), w.handle());
    EXPECT_EQ(w.TargetEdit.text(), GetWindowsDir(true) + "Demo");
    EXPECT_EQ(w.ProgramMenuEdit.text(), "Demo Menu");
    // A leading ^ is dropped from the name and ticks its box; Demo Desk, without it, is named but
    // not ticked.
    EXPECT_EQ(w.extraShortcutName(ExtraShortcut::StartMenu), "Demo");
    EXPECT_TRUE(w.StartMenuCheck.checked());
    EXPECT_EQ(w.extraShortcutName(ExtraShortcut::Desktop), "Demo Desk");
    EXPECT_FALSE(w.DesktopCheck.checked());
    // A link the script does not name has an empty name.
    EXPECT_EQ(w.extraShortcutName(ExtraShortcut::SendTo), "");
    // Compact only on request; Custom listed; Typical stays the choice.
    EXPECT_FALSE(w.CompactRadio.visible());
    EXPECT_TRUE(w.CustomRadio.visible());
    EXPECT_TRUE(w.TypicalRadio.value());
    // One row per group in script order; columns 0, 1 and 5 hold the name, the size in KB and the
    // description.
    ASSERT_EQ(w.ComponentList.itemCount(), 3);
    EXPECT_EQ(w.ComponentList.text(1, 0), "Extra");
    EXPECT_EQ(w.ComponentList.text(1, 1), "2048 KB");
    EXPECT_EQ(w.ComponentList.text(1, 5), "Extra files");
    EXPECT_FALSE(w.ComponentList.checked(0));
    // The row checks come from the group data, not from the Typical choice: Main stays unchecked
    // though Typical selects it.
    EXPECT_TRUE(w.ComponentList.checked(1));
    // Typical: Main and Extra, 2148 KB.
    EXPECT_EQ(w.SpaceRequiredLabel.caption(), "2.10 MB");
    ASSERT_EQ(w.AssociateList.itemCount(), 1);
    // The association's description is shown with two leading spaces, and the row's tag keeps the
    // whole record for the install.
    EXPECT_EQ(w.AssociateList.text(0, 0), "  Demo document");
    EXPECT_EQ(w.AssociateList.text(0, 1), ".dmo");
    EXPECT_TRUE(w.AssociateList.checked(0));
    EXPECT_EQ(w.AssociateList.item(0).tag, "|Demo.Doc|.dmo|Demo document|x|");
    // The name is not asked for: hidden and empty, the company field in its place.
    EXPECT_FALSE(w.NameEdit.visible());
    EXPECT_EQ(w.NameEdit.text(), "");
    EXPECT_TRUE(w.CompanyEdit.visible());
    // Filled from RegisteredOrganization, and moved up into the name field's place.
    EXPECT_EQ(w.CompanyEdit.text(), "Owner Ltd");
    EXPECT_EQ(w.CompanyEdit.top(), w.NameEdit.top());
    // A company URL makes its label visible, with that text.
    EXPECT_EQ(w.UrlLabel.caption(), "www.example.com");
    EXPECT_TRUE(w.UrlLabel.visible());
}

TEST_F(WizardTest, PresetTargetAndHiddenChoices) {
    // The preset target wins over SET_TARGET_DIR(C:\Script), in the field and in the folder unit's
    // target alike.
    setupState().presetTargetDir = "D:\\Preset";
    TSDialogForm& w =
        prepare(std::string(kGroups) + "SET_TARGET_DIR(C:\\Script)\nSET_SHOW_COMPACT_SETUP\n"
                                       "SET_REQUEST_USER_NAME\nSET_DIALOGS(WelcomeDlg)\n");
    EXPECT_EQ(w.TargetEdit.text(), "D:\\Preset");
    // AppFolder(true) ends with a backslash; the target dir does not.
    EXPECT_EQ(w.AppFolder(true), "D:\\Preset\\");
    EXPECT_EQ(GetTargetDir(), "D:\\Preset");
    // SET_SHOW_COMPACT_SETUP shows Compact; Custom's radio hides because CustomDlg is not listed,
    // yet it is the one chosen.
    EXPECT_TRUE(w.CompactRadio.visible());
    EXPECT_FALSE(w.CustomRadio.visible());
    // Neither SetupType nor Custom listed: Custom chosen, every row checked.
    EXPECT_TRUE(w.CustomRadio.value());
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(w.ComponentList.checked(row)) << row;
    // SET_REQUEST_USER_NAME shows the name; the company, not requested, stays hidden and empty,
    // and with no URL given its label hides.
    EXPECT_TRUE(w.NameEdit.visible());
    EXPECT_FALSE(w.CompanyEdit.visible());
    EXPECT_EQ(w.CompanyEdit.text(), "");
    EXPECT_FALSE(w.UrlLabel.visible());
    // All three groups: 100 + 2048 + 20480 = 22628 KB, which is 22.098 MB, shown as 22.1 MB.
    EXPECT_EQ(w.SpaceRequiredLabel.caption(), "22.1 MB");
}

TEST_F(WizardTest, RunTimeFoldersInTheTargetAndTheirAbort) {
    // The first run-time folder's record holds C:\Plug; a backslash is put between it and App.
    TSDialogForm& w = prepare("SET_RUN_TIME_DIR_1(|||||||||||||1|C:\\Plug|)\n"
                              "SET_TARGET_DIR(<RunTimeDir_1>App)\n");
    EXPECT_EQ(w.TargetEdit.text(), "C:\\Plug\\App");
    // The first wizard is freed and the state reset before the second prepare.
    w.Free();
    resetForTests();
    // A folder that must be found and is not: "Setup Start" aborts.
    expectAbort_ = true;
    // The wizard of the aborting prepare is freed at once.
    prepare("SET_RUN_TIME_DIR_2(||||||||||||||||||1|)\nSET_COMMON_DIR(<RunTimeDir_2>Shared)\n")
        .Free();
}

TEST_F(WizardTest, SelectionFollowsTheSetupType) {
    TSDialogForm& w = prepare(std::string(kGroups) + "SET_DIALOGS(SetupTypeDlg,CustomDlg)\n");
    struct Case {
        ui::OptionButton* choice; // null: none chosen
        const char* type;
        const char* selection;
        const char* names;
        const char* space;
    };
    // Typical gives 110 (Main and Extra, 2148 KB), Compact 100 (Main, 100 / 1024 = 0.098 MB),
    // Custom whatever the list has checked (Extra alone, 2.00 MB), and with no choice every group
    // is taken, 111 and 22.1 MB.
    const Case cases[] = {
        {&w.TypicalRadio, "Typical", "110", "|Main|Extra|", "2.10 MB"},
        {&w.CompactRadio, "Compact", "100", "|Main|", "0.098 MB"},
        {&w.CustomRadio, "Custom", "010", "|Extra|", "2.00 MB"},
        {nullptr, "", "111", "|Main|Extra|Help|", "22.1 MB"},
    };
    for (const Case& c : cases) {
        // Exactly the case's button is set; in the null case all three end up cleared.
        for (ui::OptionButton* b : {&w.TypicalRadio, &w.CompactRadio, &w.CustomRadio})
            b->setValue(b == c.choice);
        // Recomputes the space label for the choice just made.
        w.showSpace();
        EXPECT_EQ(w.setupTypeName(), c.type);
        EXPECT_EQ(w.selectionString(), c.selection) << c.type;
        EXPECT_EQ(w.selectedGroupNames(), c.names) << c.type;
        EXPECT_EQ(w.SpaceRequiredLabel.caption(), c.space) << c.type;
    }
    // With Custom chosen and Extra unchecked nothing is selected: the string is all zeros and the
    // names are empty, not "||".
    w.CustomRadio.setValue(true);
    w.ComponentList.setChecked(1, false);
    EXPECT_EQ(w.selectionString(), "000");
    EXPECT_EQ(w.selectedGroupNames(), "");
    // An empty target shows 0.0 MB free.
    w.TargetEdit.setText("");
    w.showSpace();
    EXPECT_EQ(w.SpaceAvailableLabel.caption(), "0.0 MB");
}

TEST_F(WizardTest, ExpandFormVars) {
    TSDialogForm& w = prepare("SET_TARGET_DIR(C:\\App)\nSET_COMMON_DIR(C:\\Common\\)\n"
                              "SET_AUX_DIR(<InstallDir>Aux)\n");
    // Both folders come back with a trailing separator when asked with true, so names follow
    // directly.
    const std::string win = GetWindowsDir(true);
    const std::string sys = GetSystemDir(true);
    struct Case {
        const char* text;
        std::string expanded;
    };
    // Tags are replaced by their folders: the Common folder's trailing backslash and the one after
    // the tag collapse into one, Auxiliary builds on the target, System16 has no trailing
    // separator of its own, tags match in any case, and a doubled backslash in plain text
    // collapses too.
    const Case cases[] = {
        {"<Application Folder>a.exe", "C:\\App\\a.exe"},
        {"<Common Folder>\\c.dll", "C:\\Common\\c.dll"},
        {"<Auxiliary Folder>x", "C:\\App\\Aux\\x"},
        {"<Windows Directory>w.ini", win + "w.ini"},
        {"<System Directory>s.dll", sys + "s.dll"},
        {"<System16 Directory>t.drv", GetSystem16Dir() + "\\t.drv"},
        {"<InstallDir>bin\\b.exe", "C:\\App\\bin\\b.exe"},
        // An absolute folder before it: <InstallDir> drops out.
        {"<Windows Directory><InstallDir>v.txt", win + "v.txt"},
        {"C:\\a\\\\b.txt", "C:\\a\\b.txt"},
        {"plain text", "plain text"},
        {"<application folder>", "C:\\App\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.expandFormVars(c.text), c.expanded) << c.text;
    // The folders were handed to the folder unit on the way.
    EXPECT_EQ(GetCommonDir(), "C:\\Common");
}

TEST_F(WizardTest, PlacementByNameWithOffsets) {
    // A 1024 x 768 screen whose work area starts 30 pixels down and is 708 high; the centre case
    // shows the wizard is 504 x 360: left (1024 - 504) / 2 = 260, top 30 + (708 - 360) / 2 = 204.
    ui::app().setScreen({1024, 768}, {0, 30, 1024, 708});
    struct Case {
        const char* location;
        bool background;
        int left, top;
    };
    // Offsets move the form from the named edge of the work area, so Top/Left 10, 20 gives 10, 50;
    // Top/Center takes no offsets; the lower-case bottom/right also works; during a background
    // update the form goes to 5 - 504, 5 - 360, off the screen, whatever the location says.
    const Case cases[] = {
        {"", false, (1024 - 504) / 2, 30 + (708 - 360) / 2},
        {"|Top/Left|10|20|", false, 10, 50},
        {"|bottom/right|-5|-6|", false, 1024 - 504 - 5, 30 + 708 - 360 - 6},
        {"|Top/Center|", false, (1024 - 504) / 2, 30},
        {"|Top/Left|10|20|", true, 5 - 504, 5 - 360},
        // Offsets beyond any screen are held at a million pixels either way.
        {"|Top/Left|2147483647|-99999999999|", false, 1000000, 30 - 1000000},
    };
    for (const Case& c : cases) {
        TSDialogForm& w = prepare(std::string("SET_DIALOG_LOCATION(") + c.location + ")\n");
        // The background flag is set after prepare, and the location is then applied again.
        w.setBackgroundUpdate(c.background);
        w.setDialogLocation();
        EXPECT_EQ(w.left(), c.left) << c.location << c.background;
        EXPECT_EQ(w.top(), c.top) << c.location << c.background;
        // Freed so that the next case's prepare makes a new wizard.
        w.Free();
    }
}

// Each step of a walk: the button, then the page reached and the buttons' states.
struct Step {
    char button; // 'N' Next, 'B' Back, 'A' tick the licence's accept, '-' the first page
    const char* page;
    bool back, next;
};

TEST_F(WizardTest, PageWalkWithItsButtons) {
    struct Walk {
        const char* pages;
        const char* extra;
        std::vector<Step> steps;
    };
    // Typical skips CustomDlg both ways; Next on Confirm reaches the copy page, whose sequence
    // runs within the pump and lands on CompleteDlg with Back disabled. The licence page keeps
    // Next disabled until it is accepted, and Back is disabled on any first page. With CustomDlg
    // listed and no SetupTypeDlg, the Custom page shows.
    const Walk walks[] = {
        {"WelcomeDlg,SetupTypeDlg,CustomDlg,ConfirmSetupDlg,CopyFilesDlg,CompleteDlg",
         "",
         {{'-', "WelcomeDlg", false, true},
          {'N', "SetupTypeDlg", true, true},
          // Typical: the components are skipped both ways.
          {'N', "ConfirmSetupDlg", true, true},
          {'B', "SetupTypeDlg", true, true},
          {'N', "ConfirmSetupDlg", true, true},
          // The copy page, then (the sequence over) the last page.
          {'N', "CompleteDlg", false, true}}},
        {"LicenseDlg,ReadmeDlg,UserInformationDlg,DestinationDlg,AssociateDlg,ShortcutsDlg",
         "",
         {{'-', "LicenseDlg", false, false},
          {'A', "LicenseDlg", false, true},
          {'N', "ReadmeDlg", true, true},
          {'B', "LicenseDlg", false, true},
          {'N', "ReadmeDlg", true, true},
          {'N', "UserInformationDlg", true, true},
          {'N', "DestinationDlg", true, true},
          {'N', "AssociateDlg", true, true},
          {'N', "ShortcutsDlg", true, true}}},
        // Custom chosen: its page shows.
        {"WelcomeDlg,CustomDlg,CopyFilesDlgHide,CompleteDlg",
         "",
         {{'-', "WelcomeDlg", false, true},
          {'N', "CustomDlg", true, true},
          {'N', "CompleteDlg", false, true}}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.pages);
        TSDialogForm& w = start(std::string("SET_CREATE_SETUP_LOG\nSET_TARGET_DIR(C:\\App)\n"
                                            "SET_DIALOGS(") +
                                walk.pages + ")\n" + walk.extra);
        for (const Step& s : walk.steps) {
            SCOPED_TRACE(std::string(1, s.button) + " " + s.page);
            ui::Control* button = nullptr;
            // A '-' step clicks nothing and only checks the first page.
            if (s.button == 'N') button = &w.NextButton;
            if (s.button == 'B') button = &w.BackButton;
            if (s.button == 'A') button = &w.LicenseAcceptRadio;
            if (button) {
                EXPECT_TRUE(ui::user::click(*button));
            }
            ui::app().waitPumping(50); // the copy timer runs the sequence
            EXPECT_EQ(script_.currentPage(), s.page);
            EXPECT_EQ(w.BackButton.enabled(), s.back);
            EXPECT_EQ(w.NextButton.enabled(), s.next);
            // Each page is a child control named after the page.
            ui::Control* sheet = w.find(s.page);
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(sheet->visible());
        }
        EXPECT_EQ(w.BackButton.caption(), "< &Back");
        const bool complete = std::string(walk.steps.back().page) == "CompleteDlg";
        EXPECT_EQ(w.NextButton.caption(), complete ? "&Finish" : "&Next >");
        EXPECT_EQ(w.CancelButton.caption(), "&Cancel");
        // With exit already chosen, close asks no question.
        setupState().exitChosen = true;
        w.close();
        // Each walk starts from clean installer state.
        resetForTests();
    }
}

TEST_F(WizardTest, ShowScreenLinesAndTheEndOfThePages) {
    // BogusDlg is not a page name.
    TSDialogForm& w = start("SET_CREATE_SETUP_LOG\nSET_DIALOGS(WelcomeDlg,BogusDlg,CompleteDlg)\n");
    // The caption follows the page on show.
    EXPECT_EQ(w.caption(), "Welcome");
    // An unknown name ends the pages there.
    EXPECT_TRUE(ui::user::click(w.NextButton));
    EXPECT_TRUE(w.Closed());
    // Before Dialogs, the Welcome screen, then straight to After Dialogs and the close query:
    // nothing after BogusDlg is shown and no copy runs.
    EXPECT_EQ(logBody(w),
              (Lines{"Execute Before Dialogs", "Show Screen: Welcome", "Execute After Dialogs",
                     "Entering: FormCloseQuery - GetStopCopy=FALSE",
                     "Exiting: FormCloseQuery - GetStopCopy=FALSE"}));
}

TEST_F(WizardTest, NoPagesOrSilentWithoutCopyPageFinishAtOnce) {
    // No SET_DIALOGS at all, then a silent setup whose only page is Welcome.
    for (const char* text : {"SET_CREATE_SETUP_LOG\n",
                             "SET_CREATE_SETUP_LOG\nSET_SILENT_SETUP\nSET_DIALOGS(WelcomeDlg)\n"}) {
        TSDialogForm& w = start(text);
        EXPECT_TRUE(w.Closed()) << text;
        // After Dialogs directly follows Before Dialogs: no page is shown in between.
        EXPECT_EQ(logBody(w).at(1), "Execute After Dialogs") << text;
        resetForTests();
    }
}

TEST_F(WizardTest, SilentSetupStartsOnTheCopyPageAndEnds) {
    // Both the copy page and its hidden form.
    for (const char* page : {"CopyFilesDlg", "CopyFilesDlgHide"}) {
        TSDialogForm& w = start(std::string("SET_CREATE_SETUP_LOG\nSET_SILENT_SETUP\n"
                                            "SET_TARGET_DIR(C:\\App)\nSET_DIALOGS(WelcomeDlg,") +
                                page + ",CompleteDlg)\n");
        // The silent setup skips Welcome and starts on the copy page with both buttons disabled.
        EXPECT_EQ(script_.currentPage(), page);
        EXPECT_FALSE(w.BackButton.enabled());
        EXPECT_FALSE(w.NextButton.enabled());
        // Runs the copy and the operations until the wizard closes.
        ui::app().run();
        EXPECT_TRUE(w.Closed()) << page;
        // The sequence's lines, and no page; the close waited for the copy (twice asked, once
        // done) and "Setup End" never ran.
        EXPECT_EQ(
            logBody(w),
            (Lines{"Execute Before Dialogs", "Create Target Directory: C:\\App ... TRUE",
                   std::string("Show Screen: ") +
                       (std::string(page) == "CopyFilesDlg" ? "Copying Files" : "Setup"),
                   "Execute Before Copy", "Handle First UnInstall Data", "", "Execute After Copy",
                   "Create Start/Program Link(s):", "Entering: FormCloseQuery - GetStopCopy=FALSE",
                   "Exiting: FormCloseQuery - GetStopCopy=FALSE",
                   "Entering: FormCloseQuery - GetStopCopy=FALSE",
                   "Exiting: FormCloseQuery - GetStopCopy=FALSE"}))
            << page;
        resetForTests();
    }
}

TEST_F(WizardTest, CancelAsksAndExitIsKept) {
    TSDialogForm& w = start("SET_DIALOGS(WelcomeDlg,DestinationDlg)\n");
    // Next first moves to DestinationDlg, so the answers can be checked against the page.
    ui::user::click(w.NextButton);
    std::vector<std::string> asked;
    // Builds a modal handler that records the question's three captions, checks that both open
    // flags are set while it is shown, and clicks the named button.
    auto answer = [&](const char* button) {
        return [&, button](ui::Form& f) {
            auto& q = static_cast<TExitSetupForm&>(f);
            asked.push_back(q.caption() + "|" + q.ResumeButton.caption() + "|" +
                            q.ExitSetupButton.caption());
            EXPECT_TRUE(setupState().exitQuestionOpen);
            EXPECT_TRUE(w.ExitQuestionOpen());
            ui::user::click(*f.find(button));
        };
    };
    // Resume: the wizard stays open on its page and the open flag is cleared again.
    ui_->onModal("ExitSetupForm", answer("ResumeButton"));
    EXPECT_TRUE(ui::user::click(w.CancelButton));
    EXPECT_FALSE(w.Closed());
    EXPECT_EQ(script_.currentPage(), "DestinationDlg");
    EXPECT_FALSE(setupState().exitQuestionOpen);
    // The second question comes from closing the window rather than from Cancel.
    ui_->onModal("ExitSetupForm", answer("ExitSetupButton"));
    EXPECT_TRUE(ui::user::close(w));
    EXPECT_TRUE(w.Closed());
    // Both ways ask the same question with the same captions.
    EXPECT_EQ(asked, (Lines{"Exit Setup|&Resume|E&xit Setup", "Exit Setup|&Resume|E&xit Setup"}));
    // Once exit was chosen the question is not asked again.
    EXPECT_EQ(AskExitSetup(nullptr), ExitAnswer::Exit);
}

TEST_F(WizardTest, ExitQuestionReadsRightToLeftForHebrew) {
    const std::filesystem::path lng = machine_.hostFolder('C') / "Setup" / "Hebrew.lng";
    std::filesystem::create_directories(lng.parent_path());
    // A Hebrew language file with charset 177 and its own caption for the exit question.
    std::ofstream(lng) << "[General]\r\nCharset=177\r\n[ExitSetup]\r\nCaption=Q\r\n";
    script_.loadFromText("SET_LANG_NAMES(|Hebrew|)\nSET_LANG_FLAG(2)\n");
    // The language named by SET_LANG_NAMES is read, and its charset becomes the current one.
    script_.loadLanguage();
    ASSERT_EQ(GetCharset(), 177);
    // The question takes the file's caption and reads right to left, down to its label and
    // buttons.
    ui_->onModal("ExitSetupForm", [](ui::Form& f) {
        auto& q = static_cast<TExitSetupForm&>(f);
        EXPECT_EQ(q.caption(), "Q");
        EXPECT_TRUE(q.rightToLeft());
        EXPECT_TRUE(q.MessageLabel.rightToLeft());
        EXPECT_TRUE(q.ExitSetupButton.rightToLeft());
        q.ResumeButton.click();
    });
    // Resume, clicked on the form itself, is the answer, and exit stays unchosen.
    EXPECT_EQ(AskExitSetup(nullptr), ExitAnswer::Resume);
    EXPECT_FALSE(setupState().exitChosen);
}

// The restart notice carries the right-to-left mark (byte 254) in Hebrew only; a file box
// reads right to left when its Hebrew or Arabic letters outnumber its Latin ones.
TEST_F(WizardTest, RightToLeftMarkAndFileBoxes) {
    // Charset 177 gets the mark and 178 does not; the text reads right to left for both.
    for (const int charset : {177, 178}) {
        const std::filesystem::path lng = machine_.hostFolder('C') / "Setup" / "Rtl.lng";
        std::filesystem::create_directories(lng.parent_path());
        std::ofstream(lng) << "[General]\r\nCharset=" << charset << "\r\n";
        const std::string text = "SET_LANG_NAMES(|Rtl|)\nSET_LANG_FLAG(2)\nSET_PROPOSE_RESTART\n"
                                 "SET_DIALOGS(CompleteDlg)\n";
        script_.loadFromText(text);
        script_.loadLanguage();
        ASSERT_EQ(GetCharset(), charset);
        TSDialogForm& w = start(text);
        const std::string shown = w.CompleteText->text();
        // The restart notice ends with the mark byte only for charset 177.
        EXPECT_EQ(shown.back() == '\xFE', charset == 177) << shown;
        EXPECT_TRUE(w.CompleteText->rightToLeft());
        // Closed without a question, then the English text is restored for the next charset and
        // for the file-box cases.
        setupState().exitChosen = true;
        w.close();
        resetForTests();
        addEnglishResource();
        loadBuiltInText();
    }
    struct Case {
        const char* text;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"", false},
        {"ab\xE0\xFA", false},  // as many of each
        {"a\xE0\xFA", true},    // 224 and 250 count
        {"\xDF\xFB", false},    // 223 and 251 do not
        {"\xE0 1234 !?", true}, // nor digits and signs
    };
    for (const Case& c : cases)
        EXPECT_EQ(readsRightToLeft(c.text), c.rightToLeft) << c.text;
}

TEST_F(WizardTest, StagesRunTheirRecordsInOrderUntilOneAborts) {
    // "Append Text to a File" records (a doubled backslash and n: a line break) of stages 1 and 4,
    // and an Exit in stage 4.
    auto op = [](const char* name, const char* stage, const char* title, const char* text) {
        // Builds one execute record from the name, stage and title, with the target file and the
        // text to append.
        return "SET_PERFORM_EXECUTE_OP(" +
               testing::execRecord({{1, name}, {2, stage}, {4, "1"}, {19, "1"}, {20, title}},
                                   {{13, "C:\\order.txt"}, {14, text}}) +
               ")\n";
    };
    const char* append = "Append Text to a File";
    // The two Setup Start records, one and three, run during prepare and append a and b in script
    // order; the Setup End records wait for runStageOps('4').
    TSDialogForm& w = prepare(
        "SET_CREATE_SETUP_LOG\n" + op("one", "Setup Start", append, "a\\\\n") +
        op("two", "Setup End", append, "d\\\\n") + op("three", "Setup Start", append, "b\\\\n") +
        op("stop", "Setup End", "Exit", "") + op("four", "Setup End", append, "never"));
    bool abort = false;
    // Stage 4 appends d, then the Exit record sets abort, so four never runs.
    w.runStageOps('4', abort);
    EXPECT_TRUE(abort);
    std::ifstream in(machine_.hostFolder('C') / "order.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Each \\n in the text became CRLF in the file.
    EXPECT_EQ(text, "a\r\nb\r\nd\r\n");
    const Lines body = logBody(w);
    ASSERT_GE(body.size(), 3u);
    EXPECT_EQ(body[0], "Execute Before Dialogs");
    // Stage records are logged by name, indented two spaces, after Execute Before Dialogs.
    EXPECT_EQ(body[1], "  one");
}

TEST_F(WizardTest, UserInformationRefusesMissingFields) {
    struct Case {
        const char* flags;
        const char* name;
        const char* company;
        const char* refusal; // empty: Next goes on
    };
    // The name is trimmed before the check, so blanks and a tab count as missing while Ann after
    // leading spaces passes; with both requested the name is checked first, so a missing company
    // is only reported once a name is there; with nothing requested empty fields pass.
    const Case cases[] = {
        {"SET_REQUEST_USER_NAME\n", " \t ", "", "Please enter User Name!"},
        {"SET_REQUEST_USER_NAME\n", "  Ann", "", ""},
        {"SET_REQUEST_COMPANY_NAME\n", "", "", "Please enter Company Name!"},
        {"SET_REQUEST_COMPANY_NAME\n", "", " ", ""}, // the company is not trimmed
        {"SET_REQUEST_USER_NAME\nSET_REQUEST_COMPANY_NAME\n", "", "", "Please enter User Name!"},
        {"SET_REQUEST_USER_NAME\nSET_REQUEST_COMPANY_NAME\n", "Ann", "",
         "Please enter Company Name!"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        TSDialogForm& w = start(std::string(c.flags) +
                                "SET_DIALOGS(UserInformationDlg,DestinationDlg,CompleteDlg)\n");
        w.NameEdit.setText(c.name);
        w.CompanyEdit.setText(c.company);
        // An empty refusal means Next must go on to DestinationDlg.
        const bool refused = *c.refusal != '\0';
        // The error box must come up with exactly this caption and text.
        if (refused)
            ui_->expectBox(ui::headless::ExpectedBox{.caption = "Error", .plainText = c.refusal});
        ui::user::click(w.NextButton);
        EXPECT_EQ(script_.currentPage(), refused ? "UserInformationDlg" : "DestinationDlg")
            << c.flags << c.name;
        if (refused) {
            const bool nameMissing = std::string(c.refusal).find("User") != std::string::npos;
            // Focus moves to the field that is missing.
            EXPECT_TRUE((nameMissing ? w.NameEdit : w.CompanyEdit).hasFocus()) << c.flags;
        }
        // Every expected box was shown.
        EXPECT_EQ(ui_->pendingBoxes(), 0u);
        setupState().exitChosen = true;
        w.close();
        resetForTests();
        addEnglishResource();
        loadBuiltInText();
    }
}

TEST_F(WizardTest, ConfirmPageSummarisesTheChoices) {
    struct Case {
        const char* script;
        const char* firstPage;
        std::string summary;
    };
    // Summary lines end in CRLF, values are indented three spaces, and a blank line separates the
    // entries.
    const std::string head = "Target Directory\r\n   C:\\App\r\n\r\n"
                             "Start/Program Menu Entry:\r\n   Demo";
    // Only ticked (^) links appear, Desktop and StartUp but not Send To; user information appears
    // once the name is requested, and the empty company is left out.
    const Case cases[] = {
        {"", "WelcomeDlg", head},
        {"SET_DESKTOP_LINK_NAME(^Demo Desk)\nSET_STARTUP_LINK_NAME(^Demo Up)\n"
         "SET_SENDTO_LINK_NAME(Demo Send)\nSET_REQUEST_USER_NAME\n",
         "UserInformationDlg",
         head + "\r\n\r\nDesktop Shortcut:\r\n   Demo Desk\r\n\r\nStartUp Shortcut:\r\n"
                "   Demo Up\r\n\r\nUser Information:\r\n   Name:    \tAnn"},
    };
    for (const Case& c : cases) {
        TSDialogForm& w =
            start(std::string("SET_TARGET_DIR(C:\\App)\n"
                              "SET_START_PROGRAM_LINK_FOLDER(Demo)\n") +
                  c.script + "SET_DIALOGS(" + c.firstPage + ",ConfirmSetupDlg,CompleteDlg)\n");
        // The name is typed before Next, and Next from either first page lands on the confirm
        // page.
        w.NameEdit.setText("Ann");
        w.CompanyEdit.setText("");
        ui::user::click(w.NextButton);
        ASSERT_EQ(script_.currentPage(), "ConfirmSetupDlg");
        EXPECT_EQ(w.SummaryEdit.text(), c.summary) << c.script;
        setupState().exitChosen = true;
        w.close();
        resetForTests();
        addEnglishResource();
        loadBuiltInText();
    }
}

TEST_F(WizardTest, CompletePageOffersAndFinishActs) {
    struct Case {
        const char* flags;
        bool readmeShown, launchShown, restartShown;
        bool later;             // "restart later" chosen
        bool restarted;         // the machine marked for restart
        const char* launchFile; // after Finish
    };
    // Launch ticked: Finish records the program to start. Launch unticked with a readme: both
    // boxes show and nothing is launched. A restart offer hides the launch box and takes its
    // place; restart now, the default, marks the machine and launches nothing, while restart later
    // launches as if no restart were offered.
    const Case cases[] = {
        {"SET_PROPOSE_LAUNCH\nSET_PROPOSE_LAUNCH_CHECKED\n", false, true, false, false, false,
         "C:\\App\\demo.exe"},
        {"SET_PROPOSE_LAUNCH\nSET_PROPOSE_README\n", true, true, false, false, false, ""},
        {"SET_PROPOSE_LAUNCH\nSET_PROPOSE_LAUNCH_CHECKED\nSET_PROPOSE_RESTART\n", false, false,
         true, false, true, ""},
        {"SET_PROPOSE_LAUNCH\nSET_PROPOSE_LAUNCH_CHECKED\nSET_PROPOSE_RESTART\n", false, false,
         true, true, false, "C:\\App\\demo.exe"},
    };
    for (const Case& c : cases) {
        TSDialogForm& w =
            start(std::string("SET_TARGET_DIR(C:\\App)\n"
                              "SET_PROG_EXE_NAME(<Application Folder>\\demo.exe)\n"
                              "SET_START_PROGRAM_LINK_WORKDIR(<Application Folder>)\n") +
                  c.flags + "SET_DIALOGS(CompleteDlg)\n");
        EXPECT_EQ(w.caption(), "Setup Complete");
        EXPECT_EQ(w.NextButton.caption(), "&Finish");
        // Cancel is hidden on the last page.
        EXPECT_FALSE(w.CancelButton.visible());
        EXPECT_EQ(w.ReadmeCheck.visible(), c.readmeShown) << c.flags;
        EXPECT_EQ(w.LaunchCheck.visible(), c.launchShown) << c.flags;
        EXPECT_EQ(w.RestartGroup.visible(), c.restartShown) << c.flags;
        if (c.restartShown) {
            EXPECT_TRUE(w.RestartNowRadio.value());
            EXPECT_EQ(w.RestartGroup.top(), w.LaunchCheck.top());
        }
        if (c.later) ui::user::click(w.RestartLaterRadio);
        // A restart ends the program at once.
        if (c.restarted) {
            // Restarting throws EndProgram out of the click.
            EXPECT_THROW(ui::user::click(w.NextButton), ui::EndProgram);
        } else {
            ui::user::click(w.NextButton);
            EXPECT_TRUE(w.Closed()) << c.flags;
        }
        EXPECT_EQ(machine::restartRequested(), c.restarted) << c.flags;
        // The doubled separator in the exe name collapses into C:\App\demo.exe.
        EXPECT_EQ(setupState().launchFile, c.launchFile) << c.flags;
        if (*c.launchFile) {
            // The launch folder is the link work folder, expanded with its trailing backslash.
            EXPECT_EQ(setupState().launchFolder, "C:\\App\\");
        }
        // The restart mark is cleared so that the next case starts without one.
        machine::clearRestartRequest();
        resetForTests();
        addEnglishResource();
        loadBuiltInText();
    }
}

TEST_F(WizardTest, BrowseStartsAtTheNearestFolderAndTakesTheChoice) {
    // Only C:\Apps and C:\Apps\Old exist below the drive.
    std::filesystem::create_directories(machine_.hostFolder('C') / "Apps" / "Old");
    struct Case {
        const char* edit;
        const char* start; // the folder the picker opens on
        const char* pick;  // the node chosen with OK, or none: Cancel
        const char* after;
    };
    // The picker opens on the nearest existing ancestor of the typed path: C:\Apps for
    // C:\Apps\New\Deeper, C:\Apps in its real case for c:\apps, and the root for a drive that does
    // not exist. OK takes the picked node's path; Cancel leaves the text as typed.
    const Case cases[] = {
        {"C:\\Apps\\New\\Deeper", "C:\\Apps", "C:\\Apps\\Old", "C:\\Apps\\Old"},
        {"c:\\apps", "C:\\Apps", nullptr, "c:\\apps"},
        {"Q:\\Apps", ui::FolderPickerForm::kRootKey, "C:\\", "C:\\"},
    };
    for (const Case& c : cases) {
        TSDialogForm& w = start("SET_DIALOGS(DestinationDlg,CompleteDlg)\n");
        w.TargetEdit.setText(c.edit);
        ui_->onModal("FolderPicker", [&](ui::Form& f) {
            auto& picker = static_cast<ui::FolderPickerForm&>(f);
            ui::TreeView& tree = picker.FolderTree;
            EXPECT_EQ(picker.TitleLabel.caption(), "Select Destination Directory");
            EXPECT_EQ(tree.node(0).text, "My Computer");
            // Node keys are folder paths, apart from the root's kRootKey.
            EXPECT_EQ(tree.node(tree.selectedIndex()).key, c.start) << c.edit;
            if (c.pick) {
                EXPECT_TRUE(ui::user::clickNode(tree, tree.find(c.pick))) << c.pick;
            }
            ui::user::click(c.pick ? picker.OkButton : picker.CancelButton);
        });
        // The picker comes up as a modal and is handled above.
        ui::user::click(w.BrowseButton);
        EXPECT_EQ(w.TargetEdit.text(), c.after) << c.edit;
        setupState().exitChosen = true;
        w.close();
        resetForTests();
        addEnglishResource();
        loadBuiltInText();
    }
}

// The copy page's folder label: the folder as it is when it fits, else its leading levels
// after the root give way to "...", the last level always kept.
TEST_F(WizardTest, CopyFolderLabelShortensTheFolderToFit) {
    TSDialogForm& w = start("SET_DIALOGS(CopyFilesDlg)\n");
    // Widths are measured by the backend in the label's own font, so each case lies exactly on an
    // edge of the fitting rule.
    const auto width = [&](const std::string& text) {
        return ui::app().backend().measureText(text, w.CopyFolderLabel.font()).width;
    };
    const std::string folder = "C:\\Program Files\\Demo\\Data";
    const std::string shorter = "C:\\...\\Demo\\Data";
    const std::string shortest = "C:\\...\\Data";
    // At full width the folder fits as it is; one pixel less drops Program Files, then Demo; and
    // C:\...\Data is kept even where it does not fit.
    const std::pair<int, std::string> cases[] =
        {
            {width(folder), folder},         {width(folder) - 1, shorter},
            {width(shorter), shorter},       {width(shorter) - 1, shortest},
            {width(shortest) - 1, shortest}, // the last level stays, fitting or not
        };
    for (const auto& [pixels, shown] : cases) {
        w.CopyFolderLabel.resize(pixels, w.CopyFolderLabel.height());
        // The file label shows the file name alone.
        w.showCopyFile("data.dat", folder);
        EXPECT_EQ(w.CopyFileLabel.caption(), "data.dat");
        EXPECT_EQ(w.CopyFolderLabel.caption(), shown) << pixels;
    }
}

// The copy page while the sequence runs: the bar counts the selected groups' files and steps
// per file, the labels name the file and its folder. The exit chosen during the sequence
// closes the wizard once it has ended: no Complete page and no "Setup End".
TEST_F(WizardTest, CopyPageDuringTheSequenceAndAnExitThatWaitsForItsEnd) {
    fs::createFolders("C:\\Setup");
    // Three source files in C:\Setup; Typical takes Main's a.txt and b.txt but not Extra's x.txt.
    for (const char* name : {"a.txt", "b.txt", "x.txt"})
        fs::writeFile(std::string("C:\\Setup\\") + name, name);
    // Typical: the Main group only.
    TSDialogForm& w = prepare("SET_CREATE_SETUP_LOG\nSET_TARGET_DIR(C:\\App)\n"
                              "SET_DIALOGS(CopyFilesDlg,CompleteDlg)\n"
                              "SET_GROUP_DATA(Main|1|1|1|2|Main files|1)\n"
                              "SET_SUB_DIR(<Application Folder>Data)\n"
                              "SET_COPY_FILES(a.txt|b.txt)\n"
                              "SET_GROUP_DATA(Extra|1|0|0|5|Extra files|1)\n"
                              "SET_SUB_DIR(<Application Folder>)\n"
                              "SET_COPY_FILES(x.txt)\n");
    // Typical is set after prepare and before show, so the copy takes Main alone.
    w.TypicalRadio.setValue(true);
    w.show();
    // A user who presses Cancel once the sequence runs, and chooses to exit.
    struct User : ui::Form {
        User() : ui::Form("User") {}
        ui::Timer& Clock = add<ui::Timer>("Clock");
    };
    auto& user = static_cast<User&>(ui::app().load(std::make_unique<User>()));
    int cancels = 0;
    user.Clock.setInterval(10);
    user.Clock.onTimer = [&] {
        // Acts once, and only after Copying() reports the copy under way.
        if (!w.Copying() || cancels > 0) return;
        ++cancels;
        // The bar counts the two selected files; x.txt of Extra is not counted.
        EXPECT_EQ(w.CopyBar.max(), 2);
        ui::user::click(w.CancelButton);
        // Cancel asks the question and the answer is Exit, yet the wizard stays open while the
        // sequence runs.
        EXPECT_FALSE(w.Closed());
    };
    user.Clock.setEnabled(true);
    // Every exit question is answered with Exit Setup.
    ui_->onModal("ExitSetupForm", [](ui::Form& f) { ui::user::click(*f.find("ExitSetupButton")); });
    // Runs until the wizard closes after the sequence.
    ui::app().run();

    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(w.Closed());
    // The bar and the labels keep the last file copied: b.txt, into C:\App\Data.
    EXPECT_EQ(w.CopyBar.value(), 2);
    EXPECT_EQ(w.CopyFileLabel.caption(), "b.txt");
    EXPECT_EQ(w.CopyFolderLabel.caption(), "C:\\App\\Data");
    EXPECT_TRUE(fs::exists("C:\\App\\Data\\b.txt"));
    EXPECT_FALSE(fs::exists("C:\\App\\x.txt"));
    // The copy timer started the sequence once; the close asked for during the copy waited
    // for its end, and then no page came.
    EXPECT_EQ(
        logBody(w),
        (Lines{"Execute Before Dialogs", "Create Target Directory: C:\\App ... TRUE",
               "Show Screen: Copying Files", "Execute Before Copy", "Handle First UnInstall Data",
               "", "Start Copy Directory", "  (C:\\App\\Data)",
               "Entering: FormCloseQuery - GetStopCopy=FALSE",
               "Exiting: FormCloseQuery - GetStopCopy=FALSE",
               "  Copy File: C:\\App\\Data\\a.txt ... OK",
               "  Copy File: C:\\App\\Data\\b.txt ... OK", "", "Execute After Copy",
               "Create Start/Program Link(s):", "Entering: FormCloseQuery - GetStopCopy=FALSE",
               "Exiting: FormCloseQuery - GetStopCopy=FALSE"}));
}

// Cancel pressed on the copy page before the sequence starts: the copy timer runs it while
// the exit question is open, and no entry is copied until the user answers. "Resume" copies
// everything and goes on to the Complete page; "Exit Setup" fails the copy and closes setup.
TEST_F(WizardTest, TheCopyWaitsForAnExitQuestionOpenBeforeIt) {
    fs::createFolders("C:\\Setup");
    for (const char* name : {"a.txt", "b.txt"})
        fs::writeFile(std::string("C:\\Setup\\") + name, name);
    // Resume first, then Exit, each into a folder of its own so that one case's files do not count
    // for the other.
    for (const bool exit : {false, true}) {
        const std::string app = exit ? "C:\\Exit" : "C:\\Resume";
        TSDialogForm& w = prepare("SET_CREATE_SETUP_LOG\nSET_TARGET_DIR(" + app +
                                  ")\nSET_DIALOGS(CopyFilesDlg,CompleteDlg)\n"
                                  "SET_GROUP_DATA(Main|1|1|1|1|Main files|1)\n"
                                  "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(a.txt)\n"
                                  "SET_GROUP_DATA(More|1|1|1|1|More files|1)\n"
                                  "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(b.txt)\n");
        w.TypicalRadio.setValue(true);
        w.show();
        // The user answers a while after the sequence started.
        struct User : ui::Form {
            User() : ui::Form("User") {}
            ui::Timer& Clock = add<ui::Timer>("Clock");
        };
        auto& user = static_cast<User&>(ui::app().load(std::make_unique<User>()));
        // Every 50 ms until it answers.
        user.Clock.setInterval(50);
        user.Clock.onTimer = [&w, &user, exit] {
            ui::Form* question = ui::app().findForm("ExitSetupForm");
            // Waits until the copy runs and the question is on screen.
            if (!w.Copying() || !question || !question->shown()) return;
            user.Clock.setEnabled(false);
            ui::user::click(*question->find(exit ? "ExitSetupButton" : "ResumeButton"));
        };
        user.Clock.setEnabled(true);
        // The modal handler answers nothing, so the question stays open for the timer.
        ui_->onModal("ExitSetupForm", [](ui::Form&) {});
        // The click returns only after the timer has answered the question, as the disabled clock
        // below shows.
        EXPECT_TRUE(ui::user::click(w.CancelButton));

        EXPECT_FALSE(user.Clock.enabled()) << exit;
        // Exit leaves nothing copied; Resume copies both files.
        EXPECT_EQ(fs::exists(app + "\\a.txt"), !exit) << exit;
        EXPECT_EQ(fs::exists(app + "\\b.txt"), !exit) << exit;
        const Lines log = logBody(w);
        EXPECT_EQ(std::find(log.begin(), log.end(), "Execute After Copy") != log.end(), !exit)
            << exit;
        EXPECT_EQ(w.Closed(), exit);
        if (!exit) {
            EXPECT_EQ(script_.currentPage(), "CompleteDlg");
        }
        // The user form goes before the next case loads its own.
        user.unload();
        setupState().exitChosen = true;
        w.close();
        resetForTests();
    }
}

} // namespace
} // namespace kv::installer

namespace kv::installer {
namespace {

// Time that passes while files are copied: each tick moves the clock on by 600 ms.
struct CopyClock : ui::Form {
    CopyClock() : ui::Form("CopyClock") {
        // At 1 ms the tick fires as often as the loop lets it.
        tick.setInterval(1);
        tick.setEnabled(true);
    }
    ui::Timer& tick = add<ui::Timer>("tick");
};

TEST_F(WizardTest, TheBillboardShowsItsPagesWhileFilesAreCopied) {
    constexpr int kFiles = 20;
    fs::createFolders("C:\\Setup");
    std::string files;
    for (int i = 1; i <= kFiles; ++i) {
        const std::string name = "part" + std::to_string(i) + ".dat";
        // Twenty files of 65536 bytes each, part1.dat to part20.dat, each filled with its own
        // letter.
        fs::writeFile("C:\\Setup\\" + name, std::string(1 << 16, static_cast<char>('a' + i)));
        files += (files.empty() ? "" : "|") + name;
    }
    // An uninstaller in C:\Setup next to the source files.
    fs::writeFile("C:\\Setup\\UnInstall.exe", "uninstall");
    // Three billboard pages, each a file of one line.
    for (const char* page : {"one", "two", "three"})
        fs::writeFile(std::string("C:\\Setup\\") + page + ".txt", std::string(page) + "\r\n");
    TSDialogForm& w = start("SET_PROG_NAME(Demo)\nSET_TARGET_DIR(C:\\Target)\n"
                            "SET_DIALOGS(WelcomeDlg,CopyFilesDlg,CompleteDlg)\n"
                            "SET_ADD_BILLBOARD\nSET_BILLBOARD_DATA(|0|0|0|0|0|Center|0|0|)\n"
                            "SET_BILLBOARD_FILE(one.txt)\nSET_BILLBOARD_FILE(two.txt)\n"
                            "SET_BILLBOARD_FILE(three.txt)\n"
                            "SET_GROUP_DATA(Main|768|1|1|20|Main files|1)\n"
                            "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(" +
                            files + ")\n");
    auto& clock = static_cast<CopyClock&>(ui::app().load(std::make_unique<CopyClock>()));
    // The billboard's page each time the clock moves while the copy bar has files to go.
    std::vector<std::string> pages;
    // Each tick moves the backend clock on 600 ms and records the billboard's first line when it
    // differs from the last one recorded, and only while the bar has copied between 1 and 19
    // files.
    clock.tick.onTimer = [&] {
        ui_->advance(600);
        const TCopyBarForm* bar = w.copyBarWindow();
        const TBillboardForm* board = bar ? bar->Billboard() : nullptr;
        const int done = bar ? bar->CopyProgress.value() : 0;
        if (board && done > 0 && done < kFiles && !board->Lines().empty() &&
            (pages.empty() || pages.back() != board->Lines().front()))
            pages.push_back(board->Lines().front());
    };
    // Next on Welcome goes to the copy page, where the copy starts.
    w.NextButtonClick();
    // Up to 200 waits of 100 ms for the Complete page.
    for (int i = 0; i < 200 && w.caption() != "Setup Complete"; ++i)
        WaitPumping(100);
    EXPECT_EQ(w.caption(), "Setup Complete");
    EXPECT_TRUE(fs::exists("C:\\Target\\part20.dat"));
    // Messages are pumped before each file: each page stays two steps of 500 ms, so the
    // billboard shows more than one page while the files are copied (a page's layout comes
    // from a thread of its own, so which pages are caught may vary).
    EXPECT_GE(pages.size(), 2u);
    // The clock form is unloaded at the end of the test.
    clock.unload();
}

} // namespace
} // namespace kv::installer
