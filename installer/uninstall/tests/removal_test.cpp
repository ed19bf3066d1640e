// The removal run by the window's start-up timer on hand-written scripts: what goes, what
// stays, the item log, the ticks, the report box and the end of the run.

#include "installer/common/environment_ops.h"
#include "installer/common/exec_op.h"
#include "installer/common/paths.h"
#include "installer/common/protected_folders.h"
#include "installer/common/registry_ops.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/system_notices.h"
#include "installer/common/system_queries.h"
#include "installer/common/tests/machine_helpers.h"
#include "installer/uninstall/lowered_shared_files.h"
#include "installer/uninstall/main_form.h"
#include "installer/uninstall/tests/uninstall_fixture.h"
#include "installer/uninstall/uninstall_state.h"
#include "platform/fs/attributes.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/fs/short_names.h"
#include "platform/system/known_folders.h"
#include "platform/ui/application.h"

#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>

namespace kv::installer::uninstall {
namespace {

using Lines = std::vector<std::string>;
using ui::headless::ExpectedBox;

// Shared counts live here, one value per file, named by the file's full path.
const std::string kSharedDlls =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
// The twenty blanks that boxText puts after each line of a report box.
const std::string kBlanks(20, ' ');

using kv::installer::testing::execRecord;

// A record of the stage that appends the text to a file.
std::string appendRecord(const char* stage, const char* file, const char* text) {
    // Builds, through execRecord, a record for the named stage. When run as an execute operation
    // it appends the text to the file, as the log.txt checks below show.
    return execRecord(
        {{1, "append"}, {2, stage}, {4, "1"}, {19, "1"}, {20, "Append Text to a File"}},
        {{13, file}, {14, text}});
}

// A record for the named stage whose run ends the removal before the user's Close, as the Exit
// tests show.
std::string exitRecord(const char* stage) {
    return execRecord({{1, "quit"}, {2, stage}, {4, "1"}, {19, "1"}, {20, "Exit"}}, {});
}

// Creates the folder chain first, so any path can be given. Returns the path so calls can be used
// inline.
std::string file(const std::string& path, const std::string& bytes = "x") {
    fs::createFolders(fs::folderPart(path));
    fs::writeFile(path, bytes);
    return path;
}

// Splits on CRLF only. "a\r\n\r\nb" gives {"a", "", "b"}, while "a\r\n" gives just {"a"}: a
// trailing break adds no empty last line.
Lines splitLines(const std::string& text) {
    Lines lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

// The text of the report box: each line indented as the installer's boxes have it.
std::string boxText(const Lines& lines) {
    // For {"x"} this builds "\r\n\r\nx", then twenty blanks and "\r\n", then a final "\r\n".
    std::string text = "\r\n\r\n";
    for (const std::string& line : lines)
        text += line + kBlanks + "\r\n";
    return text + "\r\n";
}

class RemovalTest : public testing::UninstallTest {
protected:
    // Shows the window for the script and runs the message loop: the start-up timer runs
    // the removal, then the test user closes the window once the removal is done.
    TMainForm& removeWith(const Lines& script) {
        // The script must be on disk before the message loop starts, since the start-up timer
        // reads it.
        writeScript(script);
        TMainForm& form = ui::app().form<TMainForm>();
        form_ = &form;
        form.showAsMain();
        // Runs after the window shows but before the loop, so its effect (such as a focus) is in
        // place when the timer fires.
        if (beforeRun_) beforeRun_(form);
        // Returns false until the removal is done and the form still loaded, then acts as the user
        // once. When an Exit record ends the run itself, this handler never clicks and
        // closedByUser_ stays false.
        ui_->setIdleHandler([this] {
            if (!IsUninstallDone() || !form_->loaded()) return false;
            closedByUser_ = true;
            // At the end the Close button must be both enabled and focused.
            EXPECT_TRUE(form_->CloseButton.enabled());
            EXPECT_EQ(form_->activeControl(), &form_->CloseButton);
            form_->CloseButton.click();
            return true;
        });
        ui::app().run();
        // Whichever way the run ended, the form is unloaded afterwards.
        EXPECT_EQ(ui::app().loadedForm<TMainForm>(), nullptr);
        EXPECT_TRUE(IsUninstallDone());
        // The form object outlives its unloading, so tests can read its controls after the loop.
        return form;
    }

    // Set before the loop so the idle handler and the Exit tests can reach the form.
    TMainForm* form_ = nullptr;
    // True only when the idle handler closed the window, not when an Exit record ended the run.
    bool closedByUser_ = false;
    std::function<void(TMainForm&)> beforeRun_; // once the window shows
};

TEST_F(RemovalTest, NothingFailedNoBoxAndTheCompletionText) {
    file("C:\\Prog\\Demo\\a.txt");
    file("C:\\Prog\\Demo\\Sub\\b.txt");
    // The file is not a library, so loading it would fail, yet the run must still end without a
    // box.
    file("C:\\App\\Ext.dll"); // not a library: its aliases are read with messages off
    TMainForm& form = removeWith({
        "PROG_NAME=Demo",
        "S2=All gone",
        "REMOVE_FILE(C:\\Prog\\Demo\\a.txt);",
        "REMOVE_FILE(C:\\Prog\\Demo\\Sub\\b.txt);",
        "REMOVE_FILE(C:\\Prog\\Demo\\missing.txt);",
        "REMOVE_DIR(C:\\Prog\\Demo);",
        "REMOVE_DIR(C:\\Prog\\Demo\\Sub);",
        // The uninstaller and its folder stay for the self-deletion, without a failure.
        "REMOVE_FILE(C:\\App\\UnInstall.exe);",
        "REMOVE_DIR(C:\\App);",
        "SET_EXECUTION_DLL_NAME(Ext.dll);",
    });
    EXPECT_TRUE(closedByUser_);
    // Sub went before Demo, deeper first. The undeclared parent C:\Prog stays.
    EXPECT_FALSE(fs::exists("C:\\Prog\\Demo"));
    EXPECT_TRUE(fs::exists("C:\\Prog"));
    // The uninstaller named in the script is left in place, counted as no failure.
    EXPECT_TRUE(fs::exists(kExe));
    EXPECT_FALSE(fs::exists("C:\\App\\Ext.dll")); // the library goes last
    // The item log's last line is the library, with the tab prefix and trailing blank of every
    // item line.
    EXPECT_EQ(splitLines(form.Memo1.text()).back(), "\tC:\\App\\Ext.dll ");
    EXPECT_TRUE(form.Label7.visible());
    // The completion label shows the script's S2 text.
    EXPECT_EQ(form.Label7.caption(), "All gone");
    for (ui::Image* tick : form.ticks())
        EXPECT_TRUE(tick->visible());
    EXPECT_TRUE(ui_->boxes().empty());
}

// The item log of the test mode, focused when the removal starts, shows no caret while the
// lines come; the Close button takes the focus at the end.
TEST_F(RemovalTest, TheRemovalHidesTheCaretFirst) {
    // The test-mode file's presence switches on the item log in Memo1.
    fs::writeFile(kTestModeFile, "");
    file("C:\\Prog\\a.txt");
    beforeRun_ = [](TMainForm& form) { ASSERT_TRUE(form.Memo1.setFocus()); };
    TMainForm& form = removeWith({"REMOVE_FILE(C:\\Prog\\a.txt);"});
    Lines notes;
    for (const ui::headless::Record& r : ui_->records())
        if (r.kind == ui::headless::Record::Kind::Note) notes.push_back(r.text);
    // Exactly one note is recorded, so the caret was hidden once for the whole run.
    EXPECT_EQ(notes, Lines{"caret hidden MainForm.Memo1"});
    // By the end the caret is no longer hidden, since the focus moved to Close.
    EXPECT_FALSE(form.Memo1.caretHidden());
}

TEST_F(RemovalTest, TestModeItemLogAndTheReport) {
    fs::writeFile(kTestModeFile, "");
    file("C:\\Prog\\s.dll");
    file("C:\\Prog\\a.txt");
    file("C:\\Prog\\Full\\stays.txt");
    // Files on the host drive cannot be deleted: two failures of one category.
    const std::filesystem::path host = machine_.folder() / "outside";
    std::filesystem::create_directories(host);
    std::ofstream(host / "one.txt") << "1";
    std::ofstream(host / "two.txt") << "2";
    const std::string one = fs::machinePath(host / "one.txt");
    const std::string two = fs::machinePath(host / "two.txt");
    // Guards that the host files really lie on Z:, outside the C: tree the removal works on.
    ASSERT_EQ(one.substr(0, 3), "Z:\\");
    RegWriteString("HKEY_LOCAL_MACHINE\\Software\\Demo", "v", "1");
    const std::string start = appendRecord("UnInstall Start", "C:\\Prog\\log.txt", "start");
    const std::string end = appendRecord("UnInstall End", "C:\\Prog\\log.txt", "end");

    // Each report line becomes one box line. The "" entries are the blank lines made by the
    // report's breaks. The flags value is given as it stands.
    ui_->expectBox(
        ExpectedBox{"Error",
                    boxText({"UnInstall was unable to handle one or more Registry keys", "",
                             "To complete the UnInstall operation, Please handle them manually.",
                             "", "UnInstall was unable to remove one or more Directories",
                             "UnInstall was unable to remove one or more Files", "",
                             "To complete the UnInstall operation, Please remove them manually."}),
                    {},
                    0x52010});
    TMainForm& form = removeWith({
        "REMOVE_SHARED_FILE(C:\\Prog\\s.dll);",
        "REMOVE_FILE(C:\\Prog\\s.dll);",
        "REMOVE_FILE(C:\\Prog\\a.txt);",
        "REMOVE_FILE(" + one + ");",
        "REMOVE_FILE(" + two + ");",
        "REMOVE_DIR(C:\\Prog\\Full);",
        "REMOVE_REG_KEY(HKEY_LOCAL_MACHINE\\Software\\Demo);",
        "REMOVE_REG_KEY(HKEY_LOCAL_MACHINE\\Software);",
        "SET_PERFORM_EXECUTE_OP(" + start + ");",
        "SET_PERFORM_EXECUTE_OP(" + end + ");",
    });
    EXPECT_TRUE(form.Memo1.visible());
    // Headers end in a blank and failed items start with "*". Execute records appear last script
    // line first, under a header both at the start and at the end. Files follow removalOrder: the
    // long Z: paths first, two before one, then s.dll before a.txt at equal length. With no count,
    // s.dll's count goes to 0 and the file is removed.
    EXPECT_EQ(splitLines(form.Memo1.text()), (Lines{
                                                 "",
                                                 "PERFORM EXECUTE OP ",
                                                 "\t" + end + " ",
                                                 "\t" + start + " ",
                                                 "",
                                                 "REMOVE SHARED FILES ",
                                                 "\tC:\\Prog\\s.dll ",
                                                 "",
                                                 "REMOVE FILES ",
                                                 "*\t" + two + " ",
                                                 "*\t" + one + " ",
                                                 "\tC:\\Prog\\s.dll ",
                                                 "\tC:\\Prog\\a.txt ",
                                                 "",
                                                 "REMOVE FOLDERS ",
                                                 "",
                                                 "REMOVE PROGRAM FOLDERS ",
                                                 "",
                                                 "REMOVE PROGRAM DIRECTORIES ",
                                                 "*\tC:\\Prog\\Full ",
                                                 "",
                                                 "REMOVE REGISTRY KEYS ",
                                                 "\tHKEY_LOCAL_MACHINE\\Software\\Demo ",
                                                 "*\tHKEY_LOCAL_MACHINE\\Software ",
                                                 "",
                                                 "PERFORM EXECUTE OP ",
                                                 "\t" + end + " ",
                                                 "\t" + start + " ",
                                             }));
    // "startend": each record ran only in its own stage, start before the removal and end after
    // it, whatever the log order.
    EXPECT_EQ(fs::readFile("C:\\Prog\\log.txt"), "startend");
    EXPECT_TRUE(std::filesystem::exists(host / "one.txt"));
    EXPECT_FALSE(RegKeyExists("HKEY_LOCAL_MACHINE\\Software\\Demo"));
    // Software still has subkeys, so its removal fails (its line is starred) and Microsoft
    // survives.
    EXPECT_TRUE(RegKeyExists("HKEY_LOCAL_MACHINE\\Software\\Microsoft"));
    EXPECT_TRUE(form.Label7.visible());
}

TEST_F(RemovalTest, FolderRules) {
    // Named both plain and forced: deleted with its files as a forced folder, logged once.
    file("C:\\Both\\x.txt");
    // Deeper first, whatever the order of the lines.
    fs::createFolders("C:\\Deep\\Sub\\Inner");
    // A file below a kept folder and the kept folder's parent stay, without lines.
    file("C:\\Kept\\Keep\\k.txt");
    // A failure forgiven by an entry that begins with the folder's path.
    file("C:\\Forgive\\Data\\user.dat");
    const std::string windows = GetWindowsDir(false);
    const std::string fonts = windows + "\\Fonts";
    file(windows + "\\keep.ini");
    const std::string desktop = machine::knownFolderPath(machine::KnownFolder::Desktop);
    file(desktop + "\\mine.txt");
    fs::writeFile(kTestModeFile, "");
    TMainForm& form = removeWith({
        "REMOVE_DIR(C:\\Both);",
        "FORCE_REMOVE_DIR(C:\\Both);",
        "REMOVE_DIR(C:\\Deep);",
        "REMOVE_DIR(C:\\Deep\\Sub);",
        "REMOVE_DIR(C:\\Deep\\Sub\\Inner);",
        "DONT_REMOVE_DIR(C:\\Kept\\Keep);",
        "REMOVE_FILE(C:\\Kept\\Keep\\k.txt);",
        "REMOVE_DIR(C:\\Kept);",
        "REMOVE_DIR(C:\\Forgive\\Data);",
        "AVOID_ERR_REMOVE_DIR(C:\\Forgive\\Data\\);",
        "FORCE_REMOVE_DIR(" + windows + ");",
        "FORCE_REMOVE_DIR(" + desktop + "\\);",
        "REMOVE_DIR(" + fonts + ");",
    });
    // Both went as a forced folder, files and all.
    EXPECT_FALSE(fs::exists("C:\\Both"));
    EXPECT_FALSE(fs::exists("C:\\Deep"));
    // The kept folder, its file and its parent C:\Kept all stay.
    EXPECT_TRUE(fs::exists("C:\\Kept\\Keep\\k.txt"));
    // Data still holds user.dat, so its removal fails, but the AVOID_ERR entry starting with its
    // path forgives it and no box appears.
    EXPECT_TRUE(fs::exists("C:\\Forgive\\Data\\user.dat"));
    EXPECT_TRUE(fs::exists(windows + "\\keep.ini"));
    EXPECT_TRUE(fs::exists(fonts));
    EXPECT_TRUE(fs::exists(desktop + "\\mine.txt"));
    const Lines log = splitLines(form.Memo1.text());
    const auto from = std::find(log.begin(), log.end(), "REMOVE PROGRAM DIRECTORIES ");
    const auto to = std::find(log.begin(), log.end(), "REMOVE REGISTRY KEYS ");
    ASSERT_NE(from, log.end());
    // The three forced folders come first, longest first. Then the plain ones follow by length:
    // Inner, Fonts, Forgive\Data, Deep\Sub, Deep. Windows, the desktop and Fonts are logged
    // unstarred although they stay.
    EXPECT_EQ(Lines(from + 1, to), (Lines{
                                       "\t" + desktop + "\\ ",
                                       "\t" + windows + " ",
                                       "\tC:\\Both ",
                                       "\tC:\\Deep\\Sub\\Inner ",
                                       "\t" + fonts + " ",
                                       "\tC:\\Forgive\\Data ",
                                       "\tC:\\Deep\\Sub ",
                                       "\tC:\\Deep ",
                                       "",
                                   }));
    // The file below the kept folder appears in no line of the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "\tC:\\Kept\\Keep\\k.txt "), 0);
    EXPECT_TRUE(ui_->boxes().empty());
}

// A forced folder written with ".." ("/" read as "\") is refused whatever it comes to: its
// tree stays and it fails as a folder; a forced folder without one still goes.
TEST_F(RemovalTest, ForcedFoldersWithDotDotAreRefused) {
    const std::string programs = machine::knownFolderPath(machine::KnownFolder::Programs);
    // Three levels above Programs. The forced line goes down to Demo and up four, landing on this
    // same folder.
    const std::string profiles = fs::fullPath(programs + "\\..\\..\\..");
    file(profiles + "\\Other\\keep.txt");
    file("C:\\App\\Data\\keep.txt");
    file("C:\\App\\Cache\\c.dat");
    fs::writeFile(kTestModeFile, "");
    ui_->expectBox(
        ExpectedBox{"Error",
                    boxText({"UnInstall was unable to remove one or more Directories", "",
                             "To complete the UnInstall operation, Please remove them manually."}),
                    {},
                    0x52010});
    TMainForm& form = removeWith({
        "FORCE_REMOVE_FOLDER(" + programs + "\\Demo\\..\\..\\..\\..);",
        "FORCE_REMOVE_DIR(C:\\App\\Data/..);",
        "FORCE_REMOVE_DIR(C:\\App\\Cache);",
    });
    // The refused tree stays.
    EXPECT_TRUE(fs::exists(profiles + "\\Other\\keep.txt"));
    EXPECT_TRUE(fs::exists("C:\\App\\Data\\keep.txt"));
    // Cache, with no "..", is still removed as a forced folder.
    EXPECT_FALSE(fs::exists("C:\\App\\Cache"));
    const Lines log = splitLines(form.Memo1.text());
    for (const std::string& line :
         {"*\t" + programs + "\\Demo\\..\\..\\..\\.. ", std::string("*\tC:\\App\\Data/.. "),
          std::string("\tC:\\App\\Cache ")})
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
}

TEST_F(RemovalTest, SharedFileCounts) {
    for (const char* name : {"three.dll", "one.dll", "none.dll"})
        file(std::string("C:\\Shared\\") + name);
    RegWriteTyped(kSharedDlls, "C:\\Shared\\three.dll", "3", "Integer");
    RegWriteTyped(kSharedDlls, "C:\\Shared\\one.dll", "1", "Integer");
    removeWith({"REMOVE_SHARED_FILE(C:\\Shared\\three.dll);", "REMOVE_FILE(C:\\Shared\\three.dll);",
                "REMOVE_SHARED_FILE(C:\\Shared\\one.dll);", "REMOVE_FILE(C:\\Shared\\one.dll);",
                "REMOVE_SHARED_FILE(C:\\Shared\\none.dll);", "REMOVE_FILE(C:\\Shared\\none.dll);"});
    // Count 3 is lowered to 2, so the file stays. Count 1 goes to 0, deleting the value and the
    // file. A file with no count is removed outright.
    EXPECT_TRUE(fs::exists("C:\\Shared\\three.dll"));
    EXPECT_EQ(RegReadValue(kSharedDlls, "C:\\Shared\\three.dll", "gone"), "2");
    EXPECT_FALSE(fs::exists("C:\\Shared\\one.dll"));
    EXPECT_EQ(RegReadValue(kSharedDlls, "C:\\Shared\\one.dll", "gone"), "gone");
    EXPECT_FALSE(fs::exists("C:\\Shared\\none.dll"));
    // Keeping three.dll because of its count is not a failure.
    EXPECT_TRUE(ui_->boxes().empty());
}

TEST_F(RemovalTest, SharedReadOnlyFiles) {
    // As setup writes them: read-only, shared and plain lines for each file.
    for (const char* name : {"other.dll", "last.dll"}) {
        const std::string path = file(std::string("C:\\Shared\\") + name);
        fs::setAttributes(path, fs::kAttrReadOnly);
    }
    RegWriteTyped(kSharedDlls, "C:\\Shared\\other.dll", "2", "Integer"); // another product's
    RegWriteTyped(kSharedDlls, "C:\\Shared\\last.dll", "1", "Integer");
    Lines script;
    for (const char* name : {"other.dll", "last.dll"})
        for (const char* command : {"REMOVE_READONLY_FILE(", "REMOVE_SHARED_FILE(", "REMOVE_FILE("})
            script.push_back(std::string(command) + "C:\\Shared\\" + name + ");");
    removeWith(script);
    EXPECT_TRUE(fs::exists("C:\\Shared\\other.dll"));
    // A file kept by its count also keeps its read-only attribute.
    EXPECT_NE(fs::getAttributes("C:\\Shared\\other.dll") & fs::kAttrReadOnly, 0u);
    EXPECT_EQ(RegReadValue(kSharedDlls, "C:\\Shared\\other.dll", ""), "1");
    // The read-only file whose count reached 0 is deleted despite the attribute.
    EXPECT_FALSE(fs::exists("C:\\Shared\\last.dll"));
    EXPECT_TRUE(ui_->boxes().empty()); // no false failure for either
}

TEST_F(RemovalTest, ExitAtUnInstallStartRemovesNothing) {
    file("C:\\Prog\\a.txt");
    RegWriteString("HKEY_CURRENT_USER\\Software\\Demo", "v", "1");
    // Run from the last to the first: the third record, then the Exit; the first never runs.
    // The script stays too, for a run again.
    removeWith({std::string("REMOVE_FILE(") + kScript + ");", "REMOVE_FILE(C:\\Prog\\a.txt);",
                "REMOVE_DIR(C:\\Prog);", "REMOVE_REG_KEY(HKEY_CURRENT_USER\\Software\\Demo);",
                "SET_PERFORM_EXECUTE_OP(" +
                    appendRecord("UnInstall Start", "C:\\Prog\\log.txt", "first") + ");",
                "SET_PERFORM_EXECUTE_OP(" + exitRecord("UnInstall Start") + ");",
                "SET_PERFORM_EXECUTE_OP(" +
                    appendRecord("UnInstall Start", "C:\\Prog\\log.txt", "third") + ");"});
    // The Exit ended the run, so the idle handler never closed the window.
    EXPECT_FALSE(closedByUser_);
    // Records run last to first, so only "third" reached the log before the Exit.
    EXPECT_EQ(fs::readFile("C:\\Prog\\log.txt"), "third");
    EXPECT_TRUE(fs::exists("C:\\Prog\\a.txt"));
    EXPECT_TRUE(fs::exists(kScript));
    EXPECT_TRUE(RegKeyExists("HKEY_CURRENT_USER\\Software\\Demo"));
    // Without a completed removal, no tick is shown and the completion label stays hidden.
    for (ui::Image* tick : form_->ticks())
        EXPECT_FALSE(tick->visible());
    EXPECT_FALSE(form_->Label7.visible());
    EXPECT_TRUE(ui_->boxes().empty());
}

TEST_F(RemovalTest, ExitAtUnInstallEndStillRemovesServiceFilesButShowsNoReport) {
    file("C:\\Prog\\lib.dll");
    // A failure, but no report after the Exit. Everything was removed: the script goes too.
    removeWith({std::string("REMOVE_FILE(") + kScript + ");",
                "REMOVE_SERVICE_FILE(C:\\Prog\\lib.dll);",
                "REMOVE_REG_KEY(HKEY_LOCAL_MACHINE\\SYSTEM);",
                "SET_PERFORM_EXECUTE_OP(" + exitRecord("UnInstall End") + ");"});
    EXPECT_FALSE(closedByUser_);
    // The service file is removed even though the Exit ran at the End stage.
    EXPECT_FALSE(fs::exists("C:\\Prog\\lib.dll"));
    EXPECT_FALSE(fs::exists(kScript));
    // The failed HKLM\SYSTEM removal still yields no report after the Exit.
    EXPECT_TRUE(RegKeyExists("HKEY_LOCAL_MACHINE\\SYSTEM"));
    EXPECT_FALSE(form_->Label7.visible());
    EXPECT_TRUE(ui_->boxes().empty());
}

TEST_F(RemovalTest, RecordsUndoneAndOnlyAssociationFailuresNamed) {
    RegWriteString("HKEY_CURRENT_USER\\Software\\Demo", "v", "1");
    SetSystemEnvVar("DEMO_HOME", "C:\\Prog", false);
    file("C:\\Prog\\demo.ini", "[Sec]\r\nKey=1\r\nOther=2\r\n");
    RegWriteString("HKEY_CLASSES_ROOT\\.dmo", "", "Demo.File");
    RegWriteString("HKEY_CLASSES_ROOT\\Demo.File", "", "Demo file");
    RegWriteString("HKEY_CLASSES_ROOT\\Folder\\shell\\Open with Demo\\command", "", "x");
    // The plain text of the box uses real line breaks.
    ui_->expectBox(ExpectedBox{
        .caption = "Error",
        .plainText = "UnInstall was unable to handle one or more File Association entries\n"
                     "To complete the UnInstall operation, Please handle them manually."});
    removeWith({
        "TargetDir=C:\\Prog",
        "SET_PERFORM_REGISTRY_OP(,HKEY_CURRENT_USER\\Software\\Demo,v,1,Create,Remove,String,);",
        "SET_PERFORM_INIFILE_OP(,<InstallDir>demo.ini,Sec,Key,1,Create,Remove,);",
        "SET_PERFORM_ENVIRONMENT_OP(,DEMO_HOME,C:\\Prog,Create,Remove,);",
        "SET_ADD_OPEN_WITH_ITEM(|Open with Demo|.dmo|);",
        "SET_ADD_ASSOCIATION_ITEM(|Demo.File|Demo "
        "file|.dmo||<InstallDir>demo.exe|||Create|Remove|);",
        // Failures: an unknown uninstall action, an open-with entry without extensions.
        "SET_ADD_ASSOCIATION_ITEM(|Demo.Other|Other|.dmx||C:\\o.exe|||Create|Keep|);",
        "SET_ADD_OPEN_WITH_ITEM(|Open with Demo||);",
    });
    EXPECT_FALSE(RegKeyExists("HKEY_CURRENT_USER\\Software\\Demo"));
    EXPECT_EQ(RegReadValue("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session "
                           "Manager\\Environment",
                           "DEMO_HOME", "gone"),
              "gone");
    EXPECT_EQ(IniReadString("C:\\Prog\\demo.ini", "Sec", "Key", "gone"), "gone");
    // Only the recorded key goes; the section's other key stays.
    EXPECT_EQ(IniReadString("C:\\Prog\\demo.ini", "Sec", "Other", "gone"), "2");
    EXPECT_FALSE(RegKeyExists("HKEY_CLASSES_ROOT\\.dmo"));
    EXPECT_FALSE(RegKeyExists("HKEY_CLASSES_ROOT\\Demo.File"));
    // Both failing lines fall under File Association, the only category named in the box.
    EXPECT_FALSE(RegKeyExists("HKEY_CLASSES_ROOT\\Folder\\shell\\Open with Demo"));
    // The shell is told once that associations changed.
    int notices = 0;
    for (const SystemNotice& n : sentNotices())
        if (n.kind == SystemNotice::Kind::ShellChange && n.event == kShellAssocChanged) ++notices;
    // Several association and open-with items still give exactly one shell notice of changed
    // associations.
    EXPECT_EQ(notices, 1);
}

// A shared file's count is lowered wherever the file lies: below a kept folder too, where it
// goes once no product counts it. A plain read-only file there stays with the folder.
TEST_F(RemovalTest, SharedFilesBelowAKeptFolderAreReleased) {
    const std::string kept = "C:\\Common\\Kept";
    for (const char* name : {"other.dll", "last.dll", "ro.txt"})
        file(kept + "\\" + name);
    fs::setAttributes(kept + "\\ro.txt", fs::kAttrReadOnly);
    RegWriteTyped(kSharedDlls, kept + "\\other.dll", "2", "Integer"); // another product's too
    RegWriteTyped(kSharedDlls, kept + "\\last.dll", "1", "Integer");
    removeWith(
        {"DONT_REMOVE_DIR(" + kept + ");", "REMOVE_SHARED_FILE(" + kept + "\\other.dll);",
         "REMOVE_FILE(" + kept + "\\other.dll);", "REMOVE_SHARED_FILE(" + kept + "\\last.dll);",
         "REMOVE_FILE(" + kept + "\\last.dll);", "REMOVE_READONLY_FILE(" + kept + "\\ro.txt);",
         "REMOVE_FILE(" + kept + "\\ro.txt);", "REMOVE_DIR(C:\\Common);"});
    EXPECT_TRUE(fs::exists(kept + "\\other.dll"));
    // Count 2 is lowered to 1 below the kept folder too, and that file stays.
    EXPECT_EQ(RegReadValue(kSharedDlls, kept + "\\other.dll", "gone"), "1");
    // Count 1 reaches 0, so that file goes although its folder is kept.
    EXPECT_FALSE(fs::exists(kept + "\\last.dll"));
    EXPECT_EQ(RegReadValue(kSharedDlls, kept + "\\last.dll", "gone"), "gone");
    // A plain read-only file below the kept folder stays with it, with no box.
    EXPECT_TRUE(fs::exists(kept + "\\ro.txt"));
    EXPECT_TRUE(ui_->boxes().empty());
}

// The script's own removal line is carried out last, after the report; then the record of
// lowered counts goes with it.
TEST_F(RemovalTest, TheScriptGoesLastAfterTheReport) {
    fs::writeFile(kTestModeFile, "");
    file("C:\\Prog\\a.txt");
    file("C:\\Prog\\s.dll");
    const std::filesystem::path host = machine_.folder() / "outside";
    std::filesystem::create_directories(host);
    std::ofstream(host / "one.txt") << "1";
    const std::string one = fs::machinePath(host / "one.txt");
    ui_->expectBox(ExpectedBox{
        .caption = "Error",
        .plainText = "UnInstall was unable to remove one or more Files\n"
                     "To complete the UnInstall operation, Please remove them manually."});
    TMainForm& form = removeWith({
        std::string("REMOVE_FILE(") + kScript + ");",
        "REMOVE_FILE(C:\\Prog\\a.txt);",
        "REMOVE_SHARED_FILE(C:\\Prog\\s.dll);",
        "REMOVE_FILE(C:\\Prog\\s.dll);",
        "REMOVE_FILE(" + one + ");",
        "SET_PERFORM_EXECUTE_OP(" + appendRecord("UnInstall End", "C:\\Prog\\log.txt", "end") +
            ");",
    });
    // Exactly one box, for one.txt, shown before the script was removed.
    EXPECT_EQ(ui_->boxes().size(), 1u);
    EXPECT_FALSE(fs::exists(kScript));
    // The record of lowered counts, named after the script, goes with it.
    EXPECT_FALSE(fs::exists(loweredSharedFilesPath(kScript)));
    EXPECT_FALSE(fs::exists("C:\\Prog\\a.txt"));
    const Lines log = splitLines(form.Memo1.text());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::string("\t") + kScript + " ");
    // The script's line is last in the log and appears once.
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("\t") + kScript + " "), 1);
}

// A run after one that was killed: what its record names is not lowered again, unless the
// kill came before the count was; a count it left at 0 lets the file go. A line cut short
// names nothing.
TEST_F(RemovalTest, ARunAgainLowersNoRecordedCountTwice) {
    for (const char* name : {"done.dll", "pending.dll", "zero.dll", "new.dll", "cut.dll"})
        file(std::string("C:\\Shared\\") + name);
    RegWriteTyped(kSharedDlls, "C:\\Shared\\done.dll", "1", "Integer");    // was 2
    RegWriteTyped(kSharedDlls, "C:\\Shared\\pending.dll", "2", "Integer"); // still 2
    RegWriteTyped(kSharedDlls, "C:\\Shared\\zero.dll", "0", "Integer");    // was 1
    RegWriteTyped(kSharedDlls, "C:\\Shared\\new.dll", "3", "Integer");
    RegWriteTyped(kSharedDlls, "C:\\Shared\\cut.dll", "2", "Integer");
    const std::string record = loweredSharedFilesPath(kScript);
    // The record's path is derived from the script's, here C:\App\UnInstall.shared.
    EXPECT_EQ(record, "C:\\App\\UnInstall.shared");
    // Lines are "path|count". done (1 now, 2 recorded) is skipped, and its upper-case spelling
    // still matches. pending (2 and 2) is lowered. zero (0, 1 recorded) lets the file go. cut has
    // no closing break, so it names nothing and is lowered from 2 to 1.
    fs::writeFile(record, "C:\\SHARED\\done.dll|2\r\nC:\\Shared\\pending.dll|2\r\n"
                          "C:\\Shared\\zero.dll|1\r\nC:\\Shared\\cut.dll|3");
    Lines script{std::string("REMOVE_FILE(") + kScript + ");"};
    for (const char* name : {"done.dll", "pending.dll", "zero.dll", "new.dll", "cut.dll"})
        for (const char* command : {"REMOVE_SHARED_FILE(", "REMOVE_FILE("})
            script.push_back(std::string(command) + "C:\\Shared\\" + name + ");");
    removeWith(script);
    const std::pair<const char*, const char*> counts[] = {{"done.dll", "1"},
                                                          {"pending.dll", "1"},
                                                          {"zero.dll", "gone"},
                                                          {"new.dll", "2"},
                                                          {"cut.dll", "1"}};
    for (const auto& [name, count] : counts) {
        const std::string path = std::string("C:\\Shared\\") + name;
        EXPECT_EQ(RegReadValue(kSharedDlls, path, "gone"), count) << name;
        EXPECT_EQ(fs::exists(path), std::string(count) != "gone") << name;
    }
    // The record is deleted once the run finishes.
    EXPECT_FALSE(fs::exists(record));
    EXPECT_TRUE(ui_->boxes().empty());
}

// Every folder of the system or of its users, and every folder that holds one, is refused
// by the forced removals and by the stage's tree deletions (of a folder, and of the folder an
// App Paths entry names): nothing is deleted; a forced removal counts as done, the stage
// operations give false.
TEST_F(RemovalTest, ProtectedFoldersAndTheirParentsAreNeverDeleted) {
    std::vector<std::string> folders;
    // Collects each protected folder and every parent longer than two characters, without
    // duplicates.
    for (std::string folder : protectedFolders())
        for (; folder.size() > 2; folder = fs::folderPart(folder))
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
    const std::string profiles =
        fs::folderPart(machine::knownFolderPath(machine::KnownFolder::UserProfile));
    // Adds other spellings of the drive root and of the profiles folder: a trailing backslash, no
    // backslash, and a short name.
    for (const std::string& spelling :
         {std::string("C:\\"), std::string("c:"), profiles + "\\", fs::shortPath(profiles)})
        folders.push_back(spelling);
    // Guards that the list is large enough to mean something.
    ASSERT_GT(folders.size(), 20u);
    // Something to lose in each: a file of its own.
    for (const std::string& folder : folders)
        if (fs::isDirectory(folder)) file(SetTrailingSlash(folder, true) + "own.txt");
    // A sorted list of every host-side path under C:, so two snapshots can be compared as wholes.
    const auto hostFiles = [] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(fs::hostPath("C:\\")))
            found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::filesystem::path> before = hostFiles();

    using kv::installer::testing::record;
    const std::string appPaths =
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\wipe.exe";
    for (const std::string& folder : folders) {
        bool abort = false;
        // The forced-removal operation, run directly on each folder, must refuse and return false.
        EXPECT_FALSE(RunOperation("5", nullptr, record({{19, "1"}, {20, "Force Remove Directory"}}),
                                  abort, 1, record({{13, folder.c_str()}})))
            << folder;
        // Points the App Paths entry at the folder, so the application-directory removal aims at
        // it.
        RegWriteString(appPaths, "Path", folder);
        EXPECT_FALSE(RunOperation("5", nullptr,
                                  record({{19, "1"}, {20, "Remove Application Directory"}}), abort,
                                  1, record({{13, "wipe.exe"}})))
            << folder;
    }
    // Neither operation deleted anything anywhere.
    EXPECT_EQ(hostFiles(), before);

    fs::writeFile(kTestModeFile, "");
    Lines script;
    for (const std::string& folder : folders) {
        script.push_back("FORCE_REMOVE_DIR(" + folder + ");");
        script.push_back("FORCE_REMOVE_FOLDER(" + folder + ");");
    }
    TMainForm& form = removeWith(script);
    // A refused forced removal counts as done, so there is no box.
    EXPECT_TRUE(ui_->boxes().empty()); // each counted as done
    for (const std::string& line : splitLines(form.Memo1.text()))
        EXPECT_NE(line.rfind("*", 0), 0u) << line;
    std::vector<std::filesystem::path> after = hostFiles();
    // The run itself writes or removes the test-mode file and the script, so both are dropped from
    // the snapshots. Everything else must be unchanged.
    std::erase(after, fs::hostPath(kTestModeFile));
    std::erase(after, fs::hostPath(kScript));
    std::vector<std::filesystem::path> expected = before;
    std::erase(expected, fs::hostPath(kScript));
    EXPECT_EQ(after, expected);
}

} // namespace
} // namespace kv::installer::uninstall
