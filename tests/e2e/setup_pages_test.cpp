// The real setup's wizard pages, headless under UI scripts: each page's texts, files,
// pictures and space figures, the user-information check, the setup types' groups, the
// confirmation summary, and what Finish does with the last page's choices, read back from
// the UI transcript and the machine.

#include "tests/e2e/fixture.h"

#include "platform/fs/files.h"
#include "platform/system/restart.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::e2e {
namespace {

// Each test passes only if the UI script runner writes this line into the transcript. The test
// checks for it once instead of checking every expectation, and prints the whole transcript when
// it is missing.
constexpr const char* kAllAsExpected = "--- ui script: all as expected ---";

// "expect SDialogForm.<control> <property> "<value>"" as a script line.
std::string expect(const std::string& control, const std::string& property,
                   const std::string& value) {
    // With an empty control the expectation is on the form itself: expect("", "caption",
    // "Welcome") gives `  expect SDialogForm caption "Welcome"` and a newline. The value is pasted
    // in as given, so callers must escape backslashes the way the script language reads them. That
    // is why the callers double them.
    return "  expect SDialogForm" + (control.empty() ? "" : "." + control) + " " + property +
           " \"" + value + "\"\n";
}
// Like the expect lines, these click lines are indented two spaces. They only take effect inside
// an idle or modal block that ends with "end".
const std::string kNext = "  click SDialogForm.NextButton\n";
const std::string kBack = "  click SDialogForm.BackButton\n";

// The smallest file a picture reader takes: a GIF's header of a 1 x 1 picture.
const std::string kPicture("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);

// Each test gets a fresh InstallerFixture built on a machine profile. SetupPagesComma reaches the
// constructor with a profile of its own.
class SetupPages : public ::testing::Test {
protected:
    // The default profile is the XP one, which every test here uses unless a subclass passes
    // another.
    explicit SetupPages(const machine::Profile& profile = machine::testing::windowsProfile("XP"))
        : f_(profile) {}
    // Setup.txt for program "Demo" installing to C:\App (which exists), with the lines.
    void script(const std::string& lines) {
        // The target folder is made before the setup text is written, so the destination page
        // finds an existing C:\App.
        ASSERT_TRUE(fs::createFolders("C:\\App"));
        // The two fixed lines come before the test's lines. Each call rewrites Setup.txt, so a
        // loop can call it once per case.
        f_.writeSetupText("SET_PROG_NAME(Demo)\nSET_TARGET_DIR(C:\\App)\n" + lines);
    }
    // Runs setup under the UI script; its transcript and report.
    std::string runUi(const std::string& uiScript) {
        // Only the UI script is set. Because the check of `started` does not stop the test, the
        // transcript is still returned and the caller's marker check fails with it shown.
        const RunResult r = f_.runSetup({.uiScript = uiScript});
        EXPECT_TRUE(r.started);
        // Output and errors are joined, so the marker and any report are found wherever the run
        // wrote them.
        return r.output + r.errors;
    }
    // The path of a file in the setup folder, as a script writes it (backslashes doubled).
    std::string inSetupFolder(const std::string& name) {
        // The setup folder path, a backslash and the name are copied with each backslash doubled.
        // For example, X:\S and "a.gif" give X:\\S\\a.gif. An empty name leaves a doubled
        // backslash at the end.
        std::string path;
        for (const char c : f_.setupFolderPath() + "\\" + name)
            path += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return path;
    }

    // This fixture owns the machine, the setup folder and its payloads for the whole test,
    // including every case of a loop.
    InstallerFixture f_;
};

// The opening text of the Welcome page is read from a dump of its rich text box. Each case differs
// only in the two flags that add the close recommendation and the advertising disclaimer.
TEST_F(SetupPages, WelcomeTextFollowsItsTwoFlags) {
    // "\\r\\n" here is a backslash followed by r and n, the escaped form in which the dump writes
    // a line break.
    const std::string s1 = "Welcome to the Demo Setup program. This program will install Demo on "
                           "your computer.\\r\\n";
    const std::string s3 = "WARNING: This program is protected by copyright law";
    // The flags are script lines placed before SET_DIALOGS. An empty string keeps both texts off.
    struct Case {
        const char* flags;
        std::string start; // the text up to s3
    };
    const Case cases[] = {
        // Five line breaks, one, then three in place of the two texts.
        {"", s1 + "\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n" + s3},
        {"SET_SHOW_CLOSE_RECOMMENDATION\nSET_SHOW_ADWARE_DISCLAIMER\n",
         s1 +
             "It is strongly recommended that you exit all Windows programs before running "
             "this Setup program.\\r\\n\\r\\nClick Cancel to quit Setup and then close any "
             "programs you have running. Click Next to continue with the Setup program.\\r\\n"
             "\\r\\nDemo is supported by advertising: while it runs, it may show "
             "advertisements and contact the Internet to fetch them.\\r\\n\\r\\n" +
             s3},
    };
    // Every case rewrites Setup.txt and runs setup again on the same fixture.
    for (const Case& c : cases) {
        script(std::string(c.flags) + "SET_DIALOGS(WelcomeDlg)\n");
        // The text's start: the end of a longer text than expected would show in the report.
        const std::string out = runUi("idle\n" + expect("", "caption", "Welcome") +
                                      "  dump SDialogForm\n  close SDialogForm\nend\n"
                                      "modal ExitSetupForm\n  click ExitSetupButton\nend\n");
        // The marker confirms the caption check passed and that closing the form and answering the
        // exit box went as scripted.
        EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
        // The expected text starts right after the opening quote of this dump line.
        const std::string line = "dump SDialogForm.WelcomeText RichTextBox: caption \"\", text \"";
        const std::size_t at = out.find(line);
        // A missing dump ends the whole test, leaving any later case unrun.
        ASSERT_NE(at, std::string::npos) << out;
        std::string start = c.start;
        // Each pair of backslashes becomes one. Because ++i steps past the backslash that stays, a
        // run of four becomes two, not one. The current cases contain no such pair.
        for (std::size_t i = 0; (i = start.find("\\\\", i)) != std::string::npos; ++i)
            start.erase(i, 1); // the dump writes a backslash as in the script
        // Only as many characters as the expected start are compared. If the transcript is
        // shorter, substr clips it and the comparison fails rather than throwing.
        EXPECT_EQ(out.substr(at + line.size(), start.size()), start) << c.flags;
    }
}

// The licence as plain text (".TXT" in any case, however it reads), the readme as rich
// text; Next follows the accept button; each page's picture by its key, else the default.
TEST_F(SetupPages, LicenceAndReadmeFilesWithTheirPictures) {
    // Although the content looks like RTF, the test expects it shown raw, escapes and all, because
    // the name ends in ".TXT". The script names C:\Elsewhere, which is never made, yet the page
    // shows this setup-folder file.
    f_.addPayload({.name = "LICENCE.TXT", .bytes = "{\\rtf1 Terms}\r\nNone."});
    // The readme is rich text. The test expects "Read this first." and "Then run it." as two
    // lines, with one bold run at offset 5 of length 4 ("Read " is five characters, "this" is
    // four). This gives "5+4".
    f_.addPayload(
        {.name = "readme.rtf", .bytes = "{\\rtf1\\ansi Read {\\b this} first.\\par Then run it.}"});
    // The default side picture for pages without a picture of their own. The 3D frame flag makes
    // its border style 1.
    f_.addPayload({.name = "side.gif", .bytes = kPicture});
    // This picture is taken under the key LICENSE, in upper case, in SET_DIALOG_IMAGE.
    f_.addPayload({.name = "licence.gif", .bytes = kPicture});
    // This file is not a picture, so the Readme page is expected to fall back to side.gif.
    f_.addPayload({.name = "broken.gif", .bytes = "not a picture"});
    script("SET_DIALOGS(WelcomeDlg,LicenseDlg,ReadmeDlg,CompleteDlg)\n"
           "SET_LICENSE_FILE_NAME(C:\\Elsewhere\\LICENCE.TXT)\nSET_README_FILE_NAME(readme.rtf)\n"
           "SET_DIALOG_BITMAP_FILE_NAME(side.gif)\nSET_DIALOG_BITMAP_3D_FRAME\n"
           "SET_DIALOG_IMAGE(LICENSE=licence.gif)\nSET_DIALOG_IMAGE(Readme=broken.gif)\n");
    const std::string side = inSetupFolder("side.gif");
    // The script walks Welcome, Licence, Readme and Complete. Next stays disabled until Accept is
    // ticked, becomes disabled again on Decline, and returns with Accept. The last Next leaves the
    // Complete page.
    const std::string out = runUi(
        "idle\n" + expect("SideImage", "picture", side) + expect("SideImage", "borderStyle", "1") +
        kNext + expect("", "caption", "License Agreement") +
        expect("SideImage", "picture", inSetupFolder("licence.gif")) +
        expect("LicenseLabel1", "caption",
               "Please read the following License Agreement. Use the scroll bar to view the "
               "rest of this agreement.") +
        expect("LicenseLabel2", "caption",
               "Do you accept all the terms of the License Agreement?") +
        expect("LicenseEdit", "text", "{\\\\rtf1 Terms}\\r\\nNone.") +
        expect("LicenseEdit", "locked", "true") + expect("NextButton", "enabled", "false") +
        "  tick SDialogForm.LicenseAcceptRadio on\n" + expect("NextButton", "enabled", "true") +
        "  tick SDialogForm.LicenseDeclineRadio on\n" + expect("NextButton", "enabled", "false") +
        "  tick SDialogForm.LicenseAcceptRadio on\n" + kNext + expect("", "caption", "Readme") +
        expect("SideImage", "picture", side) + expect("ReadmeLabel", "caption", "Readme") +
        expect("ReadmeEdit", "text", "Read this first.\\r\\nThen run it.") +
        expect("ReadmeEdit", "boldRuns", "5+4") + expect("ReadmeEdit", "rightToLeft", "false") +
        kNext + expect("SideImage", "picture", side) + kNext + "end\n");
    EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
}

// The user-information page tries three flag combinations. In the two that ask for a field, a
// blank entry is refused with an Error box and the page stays.
TEST_F(SetupPages, UserInformationTextFocusAndTheBlankNameRefused) {
    // The machine's registered owner is "Administrator"; it has no organisation.
    const std::string blankName = "  set SDialogForm.NameEdit \"  \\t \"\n" + kNext +
                                  expect("", "caption", "User Information") +
                                  expect("NameEdit", "focus", "true");
    // `actions` runs on the open page. `box` is the refusal text expected after the page is
    // closed, or nullptr when no box is expected.
    struct Case {
        const char* flags;
        std::string actions;
        const char* box; // the refusal, if any
    };
    // With both fields requested, the expected focus is the company field, the one the machine
    // leaves empty. Blanks and a tab in the name are refused, and focus returns to the name field.
    const Case cases[] = {
        {"SET_REQUEST_USER_NAME\nSET_REQUEST_COMPANY_NAME\n",
         expect("UserInfoText", "text",
                "Type your name and the name of the company you work for.") +
             expect("CompanyEdit", "focus", "true") + blankName,
         "Please enter User Name!"},
        // The company field in the name field's place.
        {"SET_REQUEST_COMPANY_NAME\n",
         expect("UserInfoText", "text", "Type the name of the company you work for.") +
             expect("NameEdit", "visible", "false") + expect("CompanyEdit", "top", "136") +
             expect("CompanyLabel", "top", "140") + expect("CompanyEdit", "focus", "true") + kNext +
             expect("", "caption", "User Information"),
         "Please enter Company Name!"},
        {"", expect("UserInfoText", "text", "") + expect("CompanyEdit", "visible", "false"),
         nullptr},
    };
    // Each case rewrites the script with its flags and runs setup afresh on the same fixture.
    for (const Case& c : cases) {
        script(std::string(c.flags) + "SET_DIALOGS(UserInformationDlg)\n");
        // The page is closed and the exit box answered. Without that, setup would go on to no
        // later page.
        std::string ui = "idle\n" + c.actions +
                         "  close SDialogForm\nend\n"
                         "modal ExitSetupForm\n  click ExitSetupButton\nend\n";
        // The refusal is expected as its own top-level box line, after the blocks, with caption
        // Error and the case's text.
        if (c.box) ui += "box caption \"Error\" plain \"" + std::string(c.box) + "\"\n";
        const std::string out = runUi(ui);
        EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << c.flags << out;
    }
}

// Groups of 1023 KB (Typical, Compact, checked), 1 KB (Typical) and 9300 KB (checked).
constexpr const char* kGroups = "SET_SHOW_COMPACT_SETUP\n"
                                "SET_GROUP_DATA(Core|1023|1|1|1|Core files\\nfor every setup|1)\n"
                                "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(core.dat)\n"
                                "SET_GROUP_DATA(Extra|1|1|0|1|Extra files|0)\n"
                                "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(extra.dat)\n"
                                "SET_GROUP_DATA(Big|9300|0|0|1|Big files|1)\n"
                                "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(big.dat)\n";

// Typical skips the components both ways; each setup type's groups give the space required,
// figures either side of 1 MB and of 10 MB; an empty edit and a drive that does not exist.
TEST_F(SetupPages, SpaceFiguresFollowTheSetupTypeAndTheTarget) {
    // No Custom page is wanted for the Typical type. The script still lists CustomDlg so that
    // choosing Custom can reach it.
    script(std::string(kGroups) +
           "SET_DIALOGS(SetupTypeDlg,CustomDlg,DestinationDlg,CompleteDlg)\n");
    // Required space is worked out from the groups of the chosen type and shown with three
    // significant figures.
    const std::string required = "SpaceRequiredLabel";
    // Typical is 1023+1 = 1024 KB, shown as "1.00 MB". Compact is 1023 KB, 0.999. Custom's checked
    // groups plus Extra make 10324 KB, or 10.08 MB, shown as "10.1 MB". Without Core that is 9301
    // KB, "9.08 MB". The available figure changes 1000 ms after an edit: "0.0 MB" for an empty
    // edit, "0.000 MB" for drive Q:.
    const std::string out = runUi(
        "idle\n" +
        expect("TypicalText", "text",
               "The program will be installed with the most common options. "
               "Recommended for most users.") +
        kNext + expect("", "caption", "Choose Destination Location") +
        expect("DestinationText", "text",
               "Setup will install Demo in the following folder.\\r\\n\\r\\nTo install to "
               "this folder, click Next.\\r\\n\\r\\nTo install to a different folder, click "
               "Browse and select another folder.") +
        expect("DestinationGroup", "caption", " Destination Directory ") +
        expect("BrowseButton", "caption", "&Browse...") +
        expect("SpaceRequiredTitle", "caption", "Space required on drive:") +
        expect("SpaceAvailableTitle", "caption", "Space available on drive:") +
        expect(required, "caption", "1.00 MB") + kBack + expect("", "caption", "Setup Type") +
        "  tick SDialogForm.CompactRadio on\n" + kNext + expect(required, "caption", "0.999 MB") +
        kBack + "  tick SDialogForm.CustomRadio on\n" + kNext +
        expect("", "caption", "Select Components") +
        expect("ComponentsLabel", "caption", "Components:") +
        expect("DescriptionLabel", "caption", "Description:") +
        expect("ComponentList", "selectedIndex", "0") + expect("ComponentList", "focus", "true") +
        expect("DescriptionEdit", "text", "Core files\\r\\nfor every setup") +
        "  row SDialogForm.ComponentList #2\n" + expect("DescriptionEdit", "text", "Big files") +
        "  check SDialogForm.ComponentList #1 on\n" + kNext +
        expect(required, "caption", "10.1 MB") + kBack +
        "  check SDialogForm.ComponentList #0 off\n" + kNext +
        expect(required, "caption", "9.08 MB") + "  set SDialogForm.TargetEdit \"\"\n" +
        "  wait 1000\n" + expect("SpaceAvailableLabel", "caption", "0.0 MB") +
        "  set SDialogForm.TargetEdit \"Q:\\\\App\"\n  wait 999\n" +
        expect("SpaceAvailableLabel", "caption", "0.0 MB") + "  wait 1\n" +
        expect("SpaceAvailableLabel", "caption", "0.000 MB") + kNext + kNext + "end\n");
    EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
}

// Browse shows the machine's drives, opened on the nearest folder of the edit's path (here
// the setup folder, on the host's drive Z:); a folder on Z: is refused, one on C: taken.
TEST_F(SetupPages, BrowseOffersTheMachinesDrivesAndRefusesTheReadOnlyOne) {
    // Only the destination and complete pages are listed, so Browse is reached at once.
    script("SET_DIALOGS(DestinationDlg,CompleteDlg)\n");
    // C:\Chosen must exist so the picker can show and select it.
    ASSERT_TRUE(fs::createFolders("C:\\Chosen"));
    // With an empty name this is the setup folder followed by a doubled backslash.
    const std::string setupFolder = inSetupFolder("");
    // Dropping the last two characters gives the node key the picker uses for the folder it opens
    // on.
    const std::string opened = setupFolder.substr(0, setupFolder.size() - 2); // no last "\\"
    // The edit names New\Deeper under the setup folder, which does not exist. The picker is
    // expected to open on the setup folder itself. OK on that Z: folder is refused with a box and
    // the picker stays open. C:\Chosen is then taken and written into the edit.
    const std::string out = runUi(
        "idle\n  set SDialogForm.TargetEdit \"" + inSetupFolder("New\\Deeper") + "\"\n" +
        "  click SDialogForm.BrowseButton\n" + expect("TargetEdit", "text", "C:\\\\Chosen") +
        "  close SDialogForm\nend\n"
        "modal ExitSetupForm\n  click ExitSetupButton\nend\n"
        "modal FolderPicker\n"
        "  expect FolderPicker caption \"Browse for Folder\"\n"
        "  expect TitleLabel caption \"Select Destination Directory\"\n"
        "  expect FolderTree node MyComputer text \"My Computer\"\n"
        "  expect FolderTree node \"C:\\\\\" text \"Local Disk (C:)\"\n"
        "  expect FolderTree node \"Z:\\\\\" text \"Removable Disk (Z:) - read-only\"\n"
        "  expect FolderTree node \"" + opened + "\" selected \"true\"\n"
        "  expect FolderTree node \"C:\\\\\" expanded \"false\"\n"
        "  click OkButton\n"
        "  expect FolderPicker visible \"true\"\n"
        "  dblnode FolderTree \"C:\\\\\"\n"
        "  node FolderTree \"C:\\\\Chosen\"\n"
        "  click OkButton\n"
        "end\n"
        "box caption \"Browse for Folder\" text \"Z:\\\\ is a read-only drive.\\n\\nChoose a "
        "folder on another drive.\" style 0x30\n");
    EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
}

// The groups a Compact and a Custom setup install.
TEST_F(SetupPages, CompactAndCustomInstallTheirGroups) {
    // Each payload's content is its own name, so the files can be told apart if needed.
    for (const char* name : {"core.dat", "extra.dat", "big.dat"})
        f_.addPayload({.name = name, .bytes = name});
    struct Case {
        std::string actions;
        bool core, extra, big;
    };
    // Compact installs only Core. Custom starts with the checked groups, Core and Big; Core is
    // unchecked and Extra checked, giving Extra and Big.
    const Case cases[] = {
        {"  tick SDialogForm.CompactRadio on\n" + kNext, true, false, false},
        {"  tick SDialogForm.CustomRadio on\n" + kNext +
             "  check SDialogForm.ComponentList #0 off\n"
             "  check SDialogForm.ComponentList #1 on\n" +
             kNext,
         false, true, true},
    };
    for (const Case& c : cases) {
        // Both cases run on the same machine, so files left by the first case are deleted before
        // the second runs.
        ASSERT_TRUE(fs::createFolders("C:\\App"));
        for (const char* name : {"core.dat", "extra.dat", "big.dat"})
            fs::deleteFile(std::string("C:\\App\\") + name);
        script(std::string(kGroups) +
               "SET_DIALOGS(SetupTypeDlg,CustomDlg,ConfirmSetupDlg,CopyFilesDlg,CompleteDlg)\n");
        // The first idle block ends after Next on the confirmation page. The second waits 2000 ms
        // for copying, then expects the Complete page.
        const std::string out = runUi(
            "idle\n" + c.actions + expect("", "caption", "Confirm Setup Settings") + kNext +
            "end\nidle\n  wait 2000\n" + expect("", "caption", "Setup Complete") + kNext + "end\n");
        EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
        // Each group's file has to exist exactly when its case says that group is installed.
        EXPECT_EQ(fs::exists("C:\\App\\core.dat"), c.core) << c.actions;
        EXPECT_EQ(fs::exists("C:\\App\\extra.dat"), c.extra) << c.actions;
        EXPECT_EQ(fs::exists("C:\\App\\big.dat"), c.big) << c.actions;
    }
}

// The shortcut boxes without a name hidden, the others moved up; the summary's lines.
TEST_F(SetupPages, ShortcutBoxesAndTheSummary) {
    // The script names only a program folder, a desktop link and a startup link. The Start Menu
    // and SendTo boxes are expected to be hidden and the other two moved up.
    script("SET_DIALOGS(UserInformationDlg,ShortcutsDlg,ConfirmSetupDlg,CompleteDlg)\n"
           "SET_REQUEST_USER_NAME\nSET_REQUEST_COMPANY_NAME\n"
           "SET_START_PROGRAM_LINK_FOLDER(Demo Menu)\n"
           "SET_DESKTOP_LINK_NAME(^Demo Desk)\nSET_STARTUP_LINK_NAME(Demo Up)\n");
    // The summary is expected to show "Demo Desk" without the caret the script wrote. It lists
    // only the shortcuts that were named or ticked, with user name and company tab-aligned. After
    // Back, Next and Back, the boxes keep their tops of 170 and 194.
    const std::string out = runUi(
        "idle\n  set SDialogForm.NameEdit \"Ann\"\n  set SDialogForm.CompanyEdit \"Ann Ltd\"\n" +
        kNext + expect("", "caption", "Set Program Shortcuts") +
        expect("ShortcutsText", "text",
               "Setup will add program icons to the Program Folder listed below. You may type "
               "a new folder name, or accept the suggested name.\\r\\nCheck the additional "
               "shortcuts you want Setup to create.") +
        expect("ProgramMenuLabel", "caption", "Start/Program Menu") +
        expect("StartMenuCheck", "visible", "false") + expect("SendToCheck", "visible", "false") +
        expect("DesktopCheck", "top", "170") + expect("StartUpCheck", "top", "194") +
        "  tick SDialogForm.StartUpCheck on\n" + kNext +
        expect("", "caption", "Confirm Setup Settings") +
        expect("SummaryEdit", "text",
               "Target Directory\\r\\n   C:\\\\App\\r\\n\\r\\nStart/Program Menu Entry:\\r\\n"
               "   Demo Menu\\r\\n\\r\\nDesktop Shortcut:\\r\\n   Demo Desk\\r\\n\\r\\n"
               "StartUp Shortcut:\\r\\n   Demo Up\\r\\n\\r\\nUser Information:\\r\\n"
               "   Name:    \\tAnn\\r\\n   Company: \\tAnn Ltd") +
        expect("HintLabel", "caption", "Click NEXT to begin copying files...   ") +
        // Back and again: the boxes are arranged once.
        kBack + kNext + kBack + expect("DesktopCheck", "top", "170") +
        expect("StartUpCheck", "top", "194") + kNext + kNext + kNext + "end\n");
    EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
}

// The Complete page with the readme offered and a restart needed: Finish shows the readme
// window, then restarts the machine, unless "later" was chosen.
TEST_F(SetupPages, CompletePageReadmeAndRestart) {
    // This is the file named by SET_README_FILE_NAME_2, which the readme window is expected to
    // show on Finish.
    f_.addPayload({.name = "notes.txt", .bytes = "Notes on Demo."});
    struct Case {
        std::string actions;
        bool readme;
        bool restarted;
    };
    // The first case keeps the defaults: readme checked and restart now. The second unticks the
    // readme and chooses restart later, so neither window nor restart is expected.
    const Case cases[] = {
        {"", true, true},
        {"  tick SDialogForm.ReadmeCheck off\n  tick SDialogForm.RestartLaterRadio on\n", false,
         false},
    };
    for (const Case& c : cases) {
        // SET_PROPOSE_LAUNCH is present, yet with a restart proposed the test expects the launch
        // box to be hidden.
        script("SET_DIALOGS(CompleteDlg)\nSET_README_FILE_NAME_2(notes.txt)\n"
               "SET_PROPOSE_README\nSET_PROPOSE_README_CHECKED\nSET_PROPOSE_LAUNCH\n"
               "SET_PROPOSE_RESTART\n");
        // "Finish" starts at offset 6 of "Click Finish..." and is 6 characters long, which gives
        // bold run "6+6".
        std::string ui =
            "idle\n" + expect("", "caption", "Setup Complete") +
            expect("CompleteText", "text",
                   "Setup has finished copying files to your computer.\\r\\n\\r\\nBefore you "
                   "can use the program, you must restart your computer.") +
            expect("FinishText", "text", "Click Finish to complete the Setup.") +
            expect("FinishText", "boldRuns", "6+6") + expect("LaunchCheck", "visible", "false") +
            expect("RestartGroup", "visible", "true") + expect("RestartGroup", "top", "230") +
            expect("RestartGroup", "caption", " Restart ") + expect("ReadmeCheck", "top", "200") +
            expect("ReadmeCheck", "checked", "true") + expect("RestartNowRadio", "value", "true") +
            c.actions + kNext + "end\n";
        // The readme window comes as a modal after Finish, so its block is added only when the
        // case expects it.
        if (c.readme)
            ui += "modal ReadmeForm\n  expect ReadmeForm caption \"Readme\"\n"
                  "  expect RichEdit1 text \"Notes on Demo.\"\n  close ReadmeForm\nend\n";
        const std::string out = runUi(ui);
        EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
        // The restart is read from the machine's flag. It is cleared afterwards so the second case
        // starts without it.
        EXPECT_EQ(machine::restartRequested(), c.restarted) << c.actions;
        machine::clearRestartRequest();
    }
}

// A language file of character set 177: the pages read right to left, the file boxes by
// their own text.
TEST_F(SetupPages, HebrewPagesReadRightToLeft) {
    // A language file placed under LANG. Its General section gives character set 177, and its
    // Welcome section has one text with the PROG_NAME placeholder.
    f_.addPayload({.name = "LANG/Hebrew.lng",
                   .bytes = "[General]\r\nLangID=13\r\nCharset=177\r\n"
                            "[Welcome]\r\ns1=\xF9\xEC\xE5\xED PROG_NAME<p>\r\n"});
    // Both file payloads carry bytes above 127. Only the licence is expected to be shown right to
    // left.
    f_.addPayload({.name = "licence.txt", .bytes = "\xE4\xF1\xEB\xED\xE4 ok"});
    f_.addPayload({.name = "readme.txt", .bytes = "Read me \xE0\xE1"});
    // One language, Hebrew, is offered through the language flag and the name list.
    script("SET_LANG_FLAG(2)\nSET_LANG_NAMES(|Hebrew|)\n"
           "SET_DIALOGS(WelcomeDlg,LicenseDlg,ReadmeDlg,DestinationDlg,CompleteDlg)\n"
           "SET_LICENSE_FILE_NAME(licence.txt)\nSET_README_FILE_NAME(readme.txt)\n");
    // The form, its texts and its buttons are expected to be right to left. The destination text
    // stays in English because the language file lacks it, but it is still right to left. The
    // readme box follows its own text and is left to right.
    const std::string out = runUi(
        "idle\n" + expect("", "rightToLeft", "true") +
        expect("WelcomeText", "rightToLeft", "true") + expect("NextButton", "rightToLeft", "true") +
        // English where the file has no text.
        expect("DestinationText", "rightToLeft", "true") +
        expect("DestinationText", "text",
               "Setup will install Demo in the following folder.\\r\\n\\r\\nTo install to "
               "this folder, click Next.\\r\\n\\r\\nTo install to a different folder, click "
               "Browse and select another folder.") +
        kNext + expect("LicenseEdit", "rightToLeft", "true") +
        expect("LicenseAcceptRadio", "rightToLeft", "true") +
        "  tick SDialogForm.LicenseAcceptRadio on\n" + kNext +
        expect("ReadmeEdit", "rightToLeft", "false") + kNext + kNext +
        expect("CompleteText", "rightToLeft", "true") + kNext + "end\n");
    EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
}

// A machine whose decimal separator is a comma: the figures take it, but not the empty
// edit's "0.0". Without a setup-type page the checked groups count (10323 KB).
class SetupPagesComma : public SetupPages {
protected:
    // The comma profile goes to the base constructor, so the fixture's machine is built with it.
    SetupPagesComma() : SetupPages(commaProfile()) {}
    static machine::Profile commaProfile() {
        // The base is the same XP profile; only the locale's decimal separator differs.
        machine::Profile profile = machine::testing::windowsProfile("XP");
        profile.locale.decimalSeparator = ",";
        return profile;
    }
};

// With no setup-type page, the checked groups count: 1023+9300 = 10323 KB, or 10.08 MB, shown as
// "10,1 MB". Drive Q: gives "0,000 MB", while the empty edit keeps "0.0 MB" with a period.
TEST_F(SetupPagesComma, FiguresUseTheMachinesDecimalSeparator) {
    script(std::string(kGroups) + "SET_DIALOGS(DestinationDlg,CompleteDlg)\n");
    const std::string out =
        runUi("idle\n" + expect("SpaceRequiredLabel", "caption", "10,1 MB") +
              "  set SDialogForm.TargetEdit \"Q:\\\\App\"\n  wait 1000\n" +
              expect("SpaceAvailableLabel", "caption", "0,000 MB") +
              "  set SDialogForm.TargetEdit \"\"\n  wait 1000\n" +
              expect("SpaceAvailableLabel", "caption", "0.0 MB") + kNext + kNext + "end\n");
    EXPECT_NE(out.find(kAllAsExpected), std::string::npos) << out;
}

} // namespace
} // namespace kv::e2e
