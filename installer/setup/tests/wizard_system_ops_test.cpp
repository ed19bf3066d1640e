// The install sequence after the copy, in this process on the headless backend: the
// registry, INI, environment, file-type and open-with operations and the shortcuts, with
// their log lines, their removal lines and what they leave on the machine.

#include "installer/setup/wizard_form.h"

#include "installer/common/association_ops.h"
#include "installer/common/internal/machine_files.h"
#include "installer/common/registry_ops.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/tests/machine_helpers.h"
#include "installer/setup/english.h"
#include "installer/setup/language.h"
#include "installer/setup/reset.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "platform/desktop/atoms.h"
#include "platform/fs/files.h"
#include "platform/pe/testing/pe_fixtures.h"
#include "platform/registry/registry.h"
#include "platform/system/known_folders.h"
#include "platform/system/machine.h"
#include "platform/system/process.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::installer {
namespace {

using Lines = std::vector<std::string>;
using machine::KnownFolder;
using machine::knownFolderPath;

// Every install run begins with these records: a silent setup whose only page is the copy page,
// with setup and uninstall logs and the program in C:\App. run() puts a test's own text after
// them, and a later record wins where both set the same thing, as the comma test shows by writing
// its INI file below SET_TARGET_DIR(C:\Comma,Dir).
constexpr const char* kHead =
    "SET_SILENT_SETUP\nSET_CREATE_SETUP_LOG\nSET_CREATE_UNINSTALL\nSET_TARGET_DIR(C:\\App)\n"
    "SET_DIALOGS(CopyFilesDlg)\nSET_PROG_NAME(Kestrovane)\n"
    "SET_PROG_EXE_NAME(<Application Folder>kv.exe)\n";

// Holds at most one temporary machine and one headless backend at a time: makeMachine tears down
// the previous pair before making the next, so one test can loop over several installs, and
// TearDown clears whatever the last one left.
class InstallOpsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // ui_ is null when the test never made a machine; otherwise any text that finish() returns
        // fails the test.
        if (ui_) {
            EXPECT_EQ(ui_->finish(), "");
        }
        // Installer state, then the UI, then the registry are reset, the same three steps
        // makeMachine takes before each new machine.
        resetForTests();
        ui::resetForTests();
        registry::resetForTests();
    }
    // A machine of the profile with the program already in C:\App, and the wizard run
    // silently through the install sequence.
    TSDialogForm& install(const std::string& text,
                          const machine::Profile& profile = machine::defaultProfile()) {
        // The machine comes first: run() loads the script and starts the wizard on whatever
        // machine is current.
        makeMachine(profile);
        return run(text);
    }
    // Each call throws away the previous machine, backend and installer state, so every install in
    // a loop starts from the same files and registry.
    void makeMachine(const machine::Profile& profile = machine::defaultProfile()) {
        if (ui_) {
            EXPECT_EQ(ui_->finish(), "");
        }
        resetForTests();
        ui::resetForTests();
        registry::resetForTests();
        machine_.reset();
        // The profile sets the machine's Windows version and whether the user is an administrator,
        // which the all-users test relies on.
        machine_.emplace(profile);
        // Kept so the test can call onModal, expectBox and finish on this backend.
        ui_ = &ui::headless::install();
        // Setup runs from C:\Setup: the files a script copies, and UnInstall.exe, are put there.
        machine::setProgram(machine_->hostFolder('C') / "Setup" / "setup.exe", {});
        std::filesystem::create_directories(machine_->hostFolder('C') / "App");
        // The program exists before the run, and two bytes are enough; a link item whose target
        // file is missing, such as gone.exe below, is neither logged nor made.
        std::ofstream(machine_->hostFolder('C') / "App" / "kv.exe") << "MZ";
        std::filesystem::create_directories(machine_->hostFolder('C') / "Setup");
        std::ofstream(machine_->hostFolder('C') / "Setup" / "UnInstall.exe") << "MZ";
        // Built-in English text goes in after the resets; the wizard's captions and log lines
        // below are the English ones.
        addEnglishResource();
        loadBuiltInText();
    }
    TSDialogForm& run(const std::string& text) {
        // The same script_ object is loaded again on every run of a test.
        script_.loadFromText(kHead + text);
        auto& w =
            static_cast<TSDialogForm&>(ui::app().load(std::make_unique<TSDialogForm>(script_)));
        ui::app().setMainForm(&w);
        // Its result is not checked here: the silent script goes to the copy page, and the
        // sequence then runs from the application's loop.
        w.prepareAndRunSetupStart();
        w.show();
        // The loop runs the silent sequence; a wizard still open when it returns fails the test.
        ui::app().run();
        EXPECT_TRUE(w.Closed());
        return w;
    }
    // The log lines of the operations: after "Execute After Copy", up to the close.
    static Lines opLines(TSDialogForm& w) {
        // Example: for "Execute After Copy", "RegistryOp: ...", "Entering: FormCloseQuery - ..."
        // the result is the RegistryOp line alone. The marker itself is never copied, because in
        // turns true only after the push on its own pass, and a log without the marker gives an
        // empty list.
        const Lines& all = w.Log().Lines();
        Lines lines;
        bool in = false;
        for (const std::string& line : all) {
            // Checked before anything is pushed, so the first close entry and every line after it
            // stay out even when they follow the marker directly.
            if (line.rfind("Entering: FormCloseQuery", 0) == 0) break;
            if (in) lines.push_back(line);
            if (line == "Execute After Copy") in = true;
        }
        return lines;
    }
    // The uninstall lines that remove something below the shell folders.
    // What lnkinfo prints for the link file.
    static std::string lnkinfo(const std::string& path) {
        // Runs the lnkinfo tool on the host file behind the Windows path and keeps the printed
        // output, the second member of the returned pair.
        return pe::testing::runCommand("lnkinfo '" + internal::hostPathOf(path).string() + "'")
            .second;
    }
    static Lines linkRemovals(TSDialogForm& w) {
        // The six shell folders where links are made; a folder the machine does not know comes
        // back empty.
        const std::string roots[] = {
            knownFolderPath(KnownFolder::Programs), knownFolderPath(KnownFolder::CommonPrograms),
            knownFolderPath(KnownFolder::Desktop),  knownFolderPath(KnownFolder::StartMenu),
            knownFolderPath(KnownFolder::SendTo),   knownFolderPath(KnownFolder::Startup)};
        Lines lines;
        for (const std::string& line : w.Uninstall().Lines())
            for (const std::string& root : roots)
                if (!root.empty() && line.find("(" + root) != std::string::npos) {
                    lines.push_back(line);
                    break;
                }
        return lines;
    }

    // Optional so that makeMachine can replace it; empty until the first makeMachine.
    std::optional<machine::testing::TempMachine> machine_;
    // Null until makeMachine installs the headless backend.
    ui::headless::HeadlessBackend* ui_ = nullptr;
    TScript script_;
};

// A folder whose expanded path holds a comma stays one item of the INI record: the file is
// written there with the record's own section, key and value.
TEST_F(InstallOpsTest, AnIniFileInAFolderWithACommaKeepsItsSectionAndKey) {
    TSDialogForm& w = install("SET_TARGET_DIR(C:\\Comma,Dir)\n"
                              "SET_PERFORM_INIFILE_OP(<Application Folder>kv.ini,Main,Mode,fast,"
                              "Create,Remove)\n");
    // The log names the expanded file, then the section in brackets and key=value, with two spaces
    // between the parts.
    EXPECT_EQ(opLines(w).front(), "IniFileOp: Create  C:\\Comma,Dir\\kv.ini  [Main] Mode=fast");
    const auto ini = fs::readFile("C:\\Comma,Dir\\kv.ini");
    ASSERT_TRUE(ini.has_value());
    EXPECT_NE(ini->find("[Main]"), std::string::npos) << *ini;
    EXPECT_NE(ini->find("Mode=fast"), std::string::npos) << *ini;
}

// One record of each kind; the log also ends with the link header although no link item is given.
TEST_F(InstallOpsTest, OneRecordOfEachKindRunsAndIsLogged) {
    TSDialogForm& w = install(
        "SET_PERFORM_REGISTRY_OP(HKEY_CURRENT_USER\\Software\\Kv,Data,<Application "
        "Folder>data,Create,Remove,String)\n"
        "SET_PERFORM_REGISTRY_OP(HKEY_CURRENT_USER\\Software\\Kv\\Bin,,,Create,Remove,Binary)\n"
        "SET_PERFORM_INIFILE_OP(<Application Folder>kv.ini,Main,Folder,<Application "
        "Folder>,Create,Remove)\n"
        "SET_PERFORM_ENVIRONMENT_OP(KV_HOME,<Application Folder>bin,Create,Remove)\n"
        "SET_ADD_ASSOCIATION_ITEM(|Kv.Snipe|Snipe list|.kvs||<Application "
        "Folder>kv.exe|||Create|Remove|)\n"
        "SET_OPEN_WITH\nSET_OPEN_WITH_NAME(KvOpen)\nSET_OPEN_WITH_MENU_TEXT(Open with Kv)\n"
        "SET_OPEN_WITH_EXTENSIONS(*.kvs)\n");
    // The registry line keeps the value as the script wrote it (<Application Folder>data) while
    // the environment line shows the expanded C:\App\bin; the INI line shows the unexpanded value,
    // which is also what the file gets.
    EXPECT_EQ(opLines(w),
              (Lines{"RegistryOp: Create  HKEY_CURRENT_USER\\Software\\Kv\\Data=<Application "
                     "Folder>data",
                     "RegistryOp: Create  HKEY_CURRENT_USER\\Software\\Kv\\Bin",
                     "IniFileOp: Create  C:\\App\\kv.ini  [Main] Folder=<Application Folder>",
                     "EnvironmentOp: KV_HOME=C:\\App\\bin", "Associate: Kv.Snipe",
                     "OpenWith: Open with Kv", "Create Start/Program Link(s):"}));

    bool isDword = false;
    // The stored registry value is expanded, unlike its log line.
    EXPECT_EQ(RegReadString("HKEY_CURRENT_USER\\Software\\Kv", "Data", isDword), "C:\\App\\data");
    // A type neither "String" nor "Integer": the key, and no value.
    EXPECT_TRUE(RegKeyExists("HKEY_CURRENT_USER\\Software\\Kv\\Bin"));
    EXPECT_EQ(RegReadString("HKEY_CURRENT_USER\\Software\\Kv\\Bin", "", isDword), "");
    const auto ini = fs::readFile("C:\\App\\kv.ini");
    ASSERT_TRUE(ini.has_value());
    // The INI value is written unexpanded.
    EXPECT_NE(ini->find("Folder=<Application Folder>"), std::string::npos) << *ini;
    // On the default profile the variable lands in the machine-wide environment key under
    // HKEY_LOCAL_MACHINE.
    EXPECT_EQ(RegReadString("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session "
                            "Manager\\Environment",
                            "KV_HOME", isDword),
              "C:\\App\\bin");
    // The association's open command quotes both the program and %1; the open-with command below
    // quotes only %1 and sits under Shell with a capital S.
    EXPECT_EQ(RegReadString("HKEY_CLASSES_ROOT\\Kv.Snipe\\shell\\open\\command", "", isDword),
              "\"C:\\App\\kv.exe\" \"%1\"");
    EXPECT_EQ(RegReadString("HKEY_CLASSES_ROOT\\Kv.Snipe\\Shell\\KvOpen\\command", "", isDword),
              "C:\\App\\kv.exe \"%1\"");
    EXPECT_FALSE(assocChangedPending()); // told once
    // The records as the script wrote them, for the uninstaller to undo.
    const Lines& uninstall = w.Uninstall().Lines();
    // The uninstall log's records start after its first blank line, at the first line that begins
    // with SET_, and end before the TargetDir line.
    const auto from = std::find(uninstall.begin(), uninstall.end(), "");
    const auto records = std::find_if(
        from, uninstall.end(), [](const std::string& line) { return line.rfind("SET_", 0) == 0; });
    const auto to = std::find(records, uninstall.end(), "TargetDir=C:\\App");
    // Each record is written back with an empty first field and a closing semicolon, with a blank
    // line after each kind but none between the two registry records; the open-with settings come
    // back as one SET_ADD_OPEN_WITH_ITEM record.
    EXPECT_EQ(
        Lines(records, to),
        (Lines{"SET_PERFORM_REGISTRY_OP(,HKEY_CURRENT_USER\\Software\\Kv,Data,<Application "
               "Folder>data,Create,Remove,String,);",
               "SET_PERFORM_REGISTRY_OP(,HKEY_CURRENT_USER\\Software\\Kv\\Bin,,,Create,Remove,"
               "Binary,);",
               "",
               "SET_PERFORM_INIFILE_OP(,C:\\App\\kv.ini,Main,Folder,<Application "
               "Folder>,Create,Remove,);",
               "", "SET_PERFORM_ENVIRONMENT_OP(,KV_HOME,<Application Folder>bin,Create,Remove,);",
               "",
               "SET_ADD_ASSOCIATION_ITEM(|Kv.Snipe|Snipe list|.kvs||<Application "
               "Folder>kv.exe|||Create|Remove|);",
               "", "SET_ADD_OPEN_WITH_ITEM(|KvOpen|*.kvs|);", ""}));
}

TEST_F(InstallOpsTest, ProgramMenuLinksAndTheirRemovalLines) {
    TSDialogForm& w = install(
        "SET_START_PROGRAM_LINK_FOLDER(Kestrovane)\nSET_START_PROGRAM_LINK_NAME(Kestrovane)\n"
        "SET_START_PROGRAM_LINK_RUN(Maximized)\n"
        "SET_START_PROGRAM_LINK_ITEM(Tool A,<Application Folder>kv.exe,\\Tools,/a,,Minimized)\n"
        "SET_START_PROGRAM_LINK_ITEM(Tool B,<Application Folder>kv.exe,Tools)\n"
        "SET_START_PROGRAM_LINK_ITEM(Deep,<Application Folder>kv.exe,Tools\\Sub)\n"
        "SET_START_PROGRAM_LINK_ITEM(Home Page,www.example.com,kestrovane)\n"
        "SET_START_PROGRAM_LINK_ITEM(Forum,www.example.com,Web\\Pages)\n"
        "SET_START_PROGRAM_LINK_ITEM(Read Me,<Application Folder>kv.exe)\n"
        "SET_START_PROGRAM_LINK_ITEM(Gone,<Application Folder>gone.exe,Tools)\n"
        "SET_START_PROGRAM_LINK_ITEM(,<Application Folder>kv.exe,Tools)\n");
    const std::string programs = knownFolderPath(KnownFolder::Programs);
    // A folder that begins with a backslash is taken from the Programs folder itself (Tools\Tool
    // A), the others go below the menu folder; the folder kestrovane matches the menu folder, so
    // Home Page sits directly in it; gone.exe and the item without a name give no line.
    EXPECT_EQ(opLines(w),
              (Lines{"Create Start/Program Link(s):", "  Kestrovane\\Kestrovane  (C:\\App\\kv.exe)",
                     "  Tools\\Tool A  (C:\\App\\kv.exe)",
                     "  Kestrovane\\Tools\\Tool B  (C:\\App\\kv.exe)",
                     "  Kestrovane\\Tools\\Sub\\Deep  (C:\\App\\kv.exe)",
                     "  Kestrovane\\Home Page  (www.example.com)",
                     "  Kestrovane\\Web\\Pages\\Forum  (www.example.com)",
                     "  Kestrovane\\Read Me  (C:\\App\\kv.exe)"}));
    const std::string menu = programs + "\\Kestrovane";
    // Program links in a named folder leave a FORCE_REMOVE_FOLDER line for that folder and no
    // REMOVE_FILE of their own; menu-level links and Internet shortcuts get a REMOVE_FILE; the
    // plain REMOVE_FOLDER of menu\Tools is the upper level of Tools\Sub, as the nested test shows.
    EXPECT_EQ(
        linkRemovals(w),
        (Lines{"REMOVE_FILE(" + menu + "\\Kestrovane.lnk);", "REMOVE_FOLDER(" + menu + ");",
               "FORCE_REMOVE_FOLDER(" + programs + "\\Tools);",
               "FORCE_REMOVE_FOLDER(" + menu + "\\Tools);",
               "FORCE_REMOVE_FOLDER(" + menu + "\\Tools\\Sub);",
               "REMOVE_FOLDER(" + menu + "\\Tools);", "REMOVE_FILE(" + menu + "\\Home Page.url);",
               // An Internet shortcut in a folder of its own: its folders go once empty.
               "REMOVE_FILE(" + menu + "\\Web\\Pages\\Forum.url);",
               "REMOVE_FOLDER(" + menu + "\\Web\\Pages);", "REMOVE_FOLDER(" + menu + "\\Web);",
               "REMOVE_FILE(" + menu + "\\Read Me.lnk);"}));
    // The links are on disk where the log puts them, and the missing target left no file.
    EXPECT_TRUE(fs::exists(programs + "\\Tools\\Tool A.lnk"));
    EXPECT_TRUE(fs::exists(menu + "\\Tools\\Tool B.lnk"));
    EXPECT_TRUE(fs::exists(menu + "\\Home Page.url"));
    EXPECT_FALSE(fs::exists(menu + "\\Tools\\Gone.lnk"));

    // The links read back as the shell reads them.
    const std::string toolA = lnkinfo(programs + "\\Tools\\Tool A.lnk");
    // The target and the /a argument are read back from the link file itself, not from the log.
    EXPECT_NE(toolA.find("C:\\App\\kv.exe"), std::string::npos) << toolA;
    EXPECT_NE(toolA.find("/a"), std::string::npos) << toolA;
}

// A nested folder written with "/" is removed level by level as one written with "\": the
// upper levels go once they are empty.
TEST_F(InstallOpsTest, NestedLinkFoldersWithSlashesKeepTheirLevelRemovals) {
    // Three spellings of the same three levels: backslashes, forward slashes, or both.
    for (const char* folder : {"Tools\\Sub\\Deep", "Tools/Sub/Deep", "Tools\\Sub/Deep"}) {
        SCOPED_TRACE(folder);
        TSDialogForm& w = install("SET_START_PROGRAM_LINK_FOLDER(Kestrovane)\n"
                                  "SET_START_PROGRAM_LINK_ITEM(Tool,<Application Folder>kv.exe," +
                                  std::string(folder) + ")\n");
        const std::string menu = knownFolderPath(KnownFolder::Programs) + "\\Kestrovane";
        const Lines lines = linkRemovals(w);
        // One forced removal of the deepest folder, then one plain removal for each upper level.
        ASSERT_EQ(lines.size(), 3u);
        // The forced line keeps the folder exactly as written, slashes included, while the level
        // lines below it always use backslashes.
        EXPECT_EQ(lines[0], "FORCE_REMOVE_FOLDER(" + menu + "\\" + folder + ");");
        EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
                  (Lines{"REMOVE_FOLDER(" + menu + "\\Tools\\Sub);",
                         "REMOVE_FOLDER(" + menu + "\\Tools);"}));
        // The link is made in the nested folder whichever separator the script used.
        EXPECT_TRUE(fs::exists(menu + "\\Tools\\Sub\\Deep\\Tool.lnk"));
    }
}

// A folder that climbs with ".." to the Programs folder or above it gets no forced removal,
// whether the menu folder or the item's folder climbs; one that stays below keeps it.
TEST_F(InstallOpsTest, ForcedRemovalOnlyForLinkFoldersBelowThePrograms) {
    struct Case {
        const char* menu;
        const char* folder;
        const char* forced; // below the Programs folder; "" for no forced line
    };
    // The first five climb to the Programs folder or above: four levels of .. from the menu, a
    // menu folder that climbs itself, \..\Tools from the Programs root, \Tools\.. back to the
    // root, and Tools/../.. with slashes. Tools\..\Other and \Tools\. stay below and keep their
    // forced line as written, the last one relative to the Programs folder because of its leading
    // backslash.
    const Case cases[] = {
        {"Kestrovane", "..\\..\\..\\..", ""},
        {"..\\..\\..\\..", "Tools", ""},
        {"Kestrovane", "\\..\\Tools", ""},
        {"Kestrovane", "\\Tools\\..", ""},
        {"Kestrovane", "Tools/../..", ""},
        {"Kestrovane", "Tools\\..\\Other", "Kestrovane\\Tools\\..\\Other"},
        {"Kestrovane", "\\Tools\\.", "Tools\\."},
    };
    const std::string programs = knownFolderPath(KnownFolder::Programs);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " + " + c.folder);
        TSDialogForm& w = install(
            "SET_START_PROGRAM_LINK_FOLDER(" + std::string(c.menu) +
            ")\nSET_START_PROGRAM_LINK_ITEM(Tool,<Application Folder>kv.exe," + c.folder + ")\n");
        Lines forced;
        for (const std::string& line : w.Uninstall().Lines())
            if (line.rfind("FORCE_REMOVE_FOLDER(", 0) == 0) forced.push_back(line);
        // An empty forced text stands for no forced line at all; otherwise exactly one, below the
        // Programs folder.
        EXPECT_EQ(forced, *c.forced
                              ? Lines{"FORCE_REMOVE_FOLDER(" + programs + "\\" + c.forced + ");"}
                              : Lines{});
    }
}

TEST_F(InstallOpsTest, AllUsersOnlyForAnAdministratorOnNt) {
    struct Case {
        const char* name;
        machine::Profile profile;
        KnownFolder programs;
    };
    // The default profile without administrator rights.
    machine::Profile user = machine::defaultProfile();
    user.isAdmin = false;
    // Only the XP administrator gets the common Programs folder for SET_ALL_USERS; a plain user
    // and Windows 98 get the user's own Programs folder.
    const Case cases[] = {
        {"XP administrator", machine::defaultProfile(), KnownFolder::CommonPrograms},
        {"XP user", user, KnownFolder::Programs},
        {"98", machine::testing::windowsProfile("98"), KnownFolder::Programs},
    };
    for (const Case& c : cases) {
        // No menu folder is named, so the menu link sits directly in the Programs folder.
        TSDialogForm& w =
            install("SET_ALL_USERS\nSET_START_PROGRAM_LINK_NAME(Kestrovane)\n", c.profile);
        const std::string link = knownFolderPath(c.programs) + "\\Kestrovane.lnk";
        EXPECT_TRUE(fs::exists(link)) << c.name;
        // The only removal line is that link's file.
        EXPECT_EQ(linkRemovals(w), Lines{"REMOVE_FILE(" + link + ");"}) << c.name;
    }
}

TEST_F(InstallOpsTest, ExtraLinksAndTheAutoUpdateLinkAtStartUp) {
    // makeMachine and run are called apart so that the update program, the info file and the
    // registry change go in between.
    makeMachine();
    std::ofstream(machine_->hostFolder('C') / "App" / "update.exe") << "MZ";
    // The info file in C:\Setup is found again in C:\App after the run, with the links written
    // into it.
    std::ofstream(machine_->hostFolder('C') / "Setup" / "kv.info") << "[UnInstall]\r\n";
    // No SendTo folder known.
    RegDeleteValueAt(
        "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
        "Folders",
        "SendTo");
    // The ^ before each extra link name marks the link as chosen, so all four are tried;
    // SET_RUN_AUTO_UPDATE_AT_STARTUP adds one more link in the StartUp folder, for update.exe.
    TSDialogForm& w =
        run("SET_ORIGINAL_INFO_FILE_NAME(kv.info)\nSET_START_PROGRAM_LINK_FOLDER(Kestrovane)\n"
            "SET_START_PROGRAM_LINK_ITEM(Check for New Update,<Application Folder>update.exe)\n"
            "SET_START_MENU_LINK_NAME(^Kv Menu)\nSET_DESKTOP_LINK_NAME(^Kv Desk)\n"
            "SET_SENDTO_LINK_NAME(^Kv Send)\nSET_STARTUP_LINK_NAME(^Kv Start)\n"
            "SET_RUN_AUTO_UPDATE_AT_STARTUP\nSET_AUTO_UPDATE_EXE_FILE_NAME(update.exe)\n");
    const std::string startup = knownFolderPath(KnownFolder::Startup);
    const std::string check =
        knownFolderPath(KnownFolder::Programs) + "\\Kestrovane\\Check for New Update.lnk";
    // The SendTo link fails because its folder is unknown, and its line alone ends in FAILED; the
    // StartUp line ends in OK, while the menu, desktop and auto-update lines carry no suffix.
    EXPECT_EQ(opLines(w), (Lines{"Create Start/Program Link(s):",
                                 "  Kestrovane\\Check for New Update  (C:\\App\\update.exe)",
                                 "Create Start Menu Link:", "  Kv Menu  (C:\\App\\kv.exe)",
                                 "Create Desktop Link:", "  Kv Desk  (C:\\App\\kv.exe)",
                                 "Create SendTo Link:", "  Kv Send  (C:\\App\\kv.exe) ... FAILED",
                                 "Create StartUp Link:", "  Kv Start  (C:\\App\\kv.exe) ... OK",
                                 "Create AutoUpdate link at StartUp:",
                                 "  Kestrovane - Auto Update  (C:\\App\\update.exe)"}));
    // Nothing for SendTo: its root is empty now, so linkRemovals matches no line for it.
    EXPECT_EQ(linkRemovals(w),
              (Lines{"REMOVE_FILE(" + check + ");",
                     // Its menu folder, which no other link names, goes once empty.
                     "REMOVE_FOLDER(" + knownFolderPath(KnownFolder::Programs) + "\\Kestrovane);",
                     "REMOVE_FILE(" + knownFolderPath(KnownFolder::StartMenu) + "\\Kv Menu.lnk);",
                     "REMOVE_FILE(" + knownFolderPath(KnownFolder::Desktop) + "\\Kv Desk.lnk);",
                     "REMOVE_FILE(" + startup + "\\Kv Start.lnk);",
                     "REMOVE_FILE(" + startup + "\\Kestrovane - Auto Update.lnk);"}));
    // The update program is kept as the setup state's second program.
    EXPECT_EQ(setupState().secondProgram, "C:\\App\\update.exe");
    const std::string update = lnkinfo(startup + "\\Kestrovane - Auto Update.lnk");
    EXPECT_NE(update.find("C:\\App\\update.exe"), std::string::npos) << update;
    // Both links named in the info file for the auto-update program.
    const auto info = fs::readFile("C:\\App\\kv.info");
    ASSERT_TRUE(info.has_value());
    // The menu link's key is the item name with its spaces removed, followed by Link.
    EXPECT_NE(info->find("CheckforNewUpdateLink=" + check), std::string::npos) << *info;
    EXPECT_NE(info->find("StartUpLink=" + startup + "\\Kestrovane - Auto Update.lnk"),
              std::string::npos)
        << *info;
}

// An Exit of the stage before or after the copy ends the sequence there: no operations, and
// the background update's atom stays; the sequence that runs to its end drops the atom.
TEST_F(InstallOpsTest, StageExitsEndTheSequenceAndOnlyItsEndDropsTheUpdateAtom) {
    // An atom the test adds before each run; whether it is still found afterwards shows whether
    // the sequence reached its end.
    constexpr const char* kAtom = "AutoUpdateAtomTokenByWelmox";
    struct Case {
        const char* exitStage; // none: no Exit
        bool copied;
        bool operations;
    } cases[] = {{"Before Copy", false, false}, {"After Copy", true, false}, {nullptr, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitStage ? c.exitStage : "no exit");
        makeMachine();
        std::ofstream(machine_->hostFolder('C') / "Setup" / "data.txt") << "data";
        // globalAddAtom returns 0 when it fails.
        ASSERT_NE(desktop::globalAddAtom(kAtom), 0);
        std::string text =
            "SET_GROUP_DATA(Main|1|1|1|1|Main files|1)\n"
            "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(data.txt)\n"
            "SET_PERFORM_ENVIRONMENT_OP(KV_HOME,<Application Folder>,Create,Remove)\n";
        // Only the cases with a stage get an execute record, whose title Exit ends the sequence in
        // that stage.
        if (c.exitStage)
            text += "SET_PERFORM_EXECUTE_OP(" +
                    testing::execRecord(
                        {{1, "quit"}, {2, c.exitStage}, {4, "1"}, {19, "1"}, {20, "Exit"}}) +
                    ")\n";
        TSDialogForm& w = run(text);
        EXPECT_EQ(fs::exists("C:\\App\\data.txt"), c.copied);
        const Lines& log = w.Log().Lines();
        // The environment line stands for all the operations after the copy.
        EXPECT_EQ(std::find(log.begin(), log.end(), "EnvironmentOp: KV_HOME=C:\\App\\") !=
                      log.end(),
                  c.operations);
        // The atom is gone (0) exactly when the operations ran, and still found whenever the
        // sequence ended early.
        EXPECT_EQ(desktop::globalFindAtom(kAtom) == 0, c.operations);
    }
}

#ifdef KV_TEST_COM_SERVER
// Built only when the build provides a test COM server binary.
TEST_F(InstallOpsTest, FlaggedLibrariesAreRegisteredAfterTheCopy) {
    struct Case {
        const char* file;
        bool registered; // a program of the same content is not loaded
    };
    // The same server binary under a library name and under a program name.
    for (const Case c : {Case{"server.dll", true}, Case{"tool.exe", false}}) {
        makeMachine();
        const std::filesystem::path setup = machine_->hostFolder('C') / "Setup";
        std::filesystem::copy_file(KV_TEST_COM_SERVER, setup / c.file);
        // The 2* before the file name flags it for registration after the copy.
        TSDialogForm& w = run(std::string("SET_GROUP_DATA(Main|1|1|1|1|Main files|1)\n"
                                          "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(2*") +
                              c.file + ")\n");
        // Each flagged file is listed for registration with its installed path, the program as
        // well as the library.
        EXPECT_EQ(w.RegisterList(), Lines{std::string("C:\\App\\") + c.file});
        // Only the library is loaded: the marker file in the machine's folder appears for
        // server.dll alone.
        EXPECT_EQ(std::filesystem::exists(machine::current().folder() / "com-server-registered"),
                  c.registered)
            << c.file;
    }
}
#endif

} // namespace
} // namespace kv::installer
