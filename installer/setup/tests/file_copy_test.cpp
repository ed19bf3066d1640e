// The copy step: entries and their folders, each file with its flags, log and removal
// lines, the overwrite rules, files in use replaced at the next restart.

#include "installer/setup/file_copy.h"

#include "installer/common/folders.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/run_time_folders.h"
#include "installer/setup/copy_wizard.h"
#include "installer/setup/english.h"
#include "installer/setup/language.h"
#include "installer/setup/overwrite_rules.h"
#include "installer/setup/reset.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_log.h"
#include "installer/setup/uninstall_script.h"
#include "platform/fs/attributes.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/fs/pending_renames.h"
#include "platform/fs/short_names.h"
#include "platform/pe/testing/pe_fixtures.h"
#include "platform/process/exec.h"
#include "platform/registry/registry.h"
#include "platform/system/machine.h"
#include "platform/system/process.h"
#include "platform/system/resources.h"
#include "platform/system/restart.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>

namespace kv::installer {
namespace {

using machine::testing::TempMachine;
using machine::testing::windowsProfile;
using Lines = std::vector<std::string>;

// The key whose values GetSharedCount-style checks read: sharedCount looks up a value named by the
// full file path under it and gets "none" when no value exists, so a shared copy shows as "1".
constexpr const char* kSharedDlls =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The wizard as the copy step sees it, recording what it is told.
class FakeWizard : public CopyWizard {
public:
    // Read one character per group in script order: a '1' selects that group's entries, and a
    // group past the string's end counts as not selected (as "1" against three groups shows).
    std::string selection = "1";
    // Counts stepCopyBar calls; a file kept by mode 4 still steps the bar once.
    int barSteps = 0;
    int aborts = 0;
    bool restartNeeded = false;
    bool running = false;
    // Holds the running flag as it was at the latest bar step, so a test can check files were
    // copied between setCopyEntriesRunning(true) and setCopyEntriesRunning(false).
    bool runningWhileCopying = false;
    bool exitQuestionOpen = false;
    bool exitChosen = false;
    std::string openQuestionAt;     // the file whose copy opens the exit question
    std::optional<bool> answerExit; // answers an open question (true: exit) on the next pump
    // Counts files shown after the question opened; the file named in openQuestionAt opens it only
    // after its own check, so it never counts itself.
    int filesWhileQuestionOpen = 0;
    Lines registerList;
    // The tests expect, for example, "f.dll|C:\App": the bare name and the target folder without a
    // trailing backslash.
    Lines labels; // "name|folder" per file shown

    std::string selectionString() override { return selection; }
    std::string expandFormVars(std::string_view text) override { return ExpandFolderVars(text); }
    // Each call records the running flag, so the last copied file decides runningWhileCopying.
    void stepCopyBar() override {
        ++barSteps;
        runningWhileCopying = running;
    }
    // The order matters: the count is taken before the question is opened, so only later files are
    // counted.
    void showCopyFile(const std::string& fileName, const std::string& folder) override {
        labels.push_back(fileName + "|" + folder);
        if (exitQuestionOpen) ++filesWhileQuestionOpen;
        if (fileName == openQuestionAt) exitQuestionOpen = true;
    }
    void setRestartNeeded() override { restartNeeded = true; }
    void setCopyEntriesRunning(bool on) override { running = on; }
    void addToRegisterList(const std::string& path) override { registerList.push_back(path); }
    void abortSetup() override { ++aborts; }
    // The answer is posted to the UI event queue at most once, so the question stays open until
    // the copier pumps events; until that posted task runs this keeps returning true.
    bool ExitQuestionOpen() override {
        if (exitQuestionOpen && answerExit && !answerPosted_) {
            answerPosted_ = true;
            ui::app().post([this] {
                exitQuestionOpen = false;
                exitChosen = *answerExit;
            });
        }
        return exitQuestionOpen;
    }
    bool ExitChosen() override { return exitChosen; }

private:
    // Guards the single post in ExitQuestionOpen; without it every poll would queue another
    // answer.
    bool answerPosted_ = false;
};

// Every case gets a fresh temp machine, headless UI, script, log, uninstall script, wizard and
// copier; start and load rebuild them in that order.
class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override { start("XP"); }
    // Programs from runProgram are killed first so their files are free. finish must return an
    // empty report; unmet box expectations would fail the test.
    void TearDown() override {
        for (int id : processes_)
            process::TerminateProcess(id, 1);
        EXPECT_EQ(ui_->finish(), "");
        reset();
    }
    // Clears installer, machine and registry state; start calls it too, because loops call start
    // once per case.
    static void reset() {
        resetForTests();
        machine::resetForTests();
        registry::resetForTests();
    }

    // A fresh machine of that Windows release: setup in C:\Setup, the application folder
    // C:\App (made), the built-in texts loaded.
    void start(const char* release) {
        // The copier is built over script_, log_, uninstall_ and wizard_, so it goes before
        // anything it was built over is replaced.
        copier_.reset();
        reset();
        // The old temp machine is torn down before the new one is made, never both at once.
        machine_.reset();
        machine_.emplace(windowsProfile(release));
        ui_ = &ui::headless::install();
        // Placing setup.exe in C:\Setup makes C:\Setup the folder the entries copy from.
        machine::setProgram(machine_->hostFolder('C') / "Setup" / "setup.exe", {});
        addEnglishResource();
        loadBuiltInText();
        ASSERT_TRUE(fs::createFolders("C:\\Setup"));
        ASSERT_TRUE(fs::createFolders("C:\\App"));
        // <Application Folder> in the scripts expands to this folder, as the expected C:\App paths
        // show.
        SetTargetDir("C:\\App");
        // Tests that never call load still get a copier over an empty script.
        load("");
    }
    // Loads the script (with log and uninstall script) and a copier over it.
    void load(const std::string& text) {
        copier_.reset();
        script_ = std::make_unique<TScript>();
        // Both switches are prepended so the log and the uninstall script record lines for the
        // tests to compare.
        script_->loadFromText("SET_CREATE_SETUP_LOG\nSET_CREATE_UNINSTALL\n" + text);
        log_ = std::make_unique<SetupLog>(*script_);
        uninstall_ = std::make_unique<UninstallScript>(*script_);
        // A fresh wizard resets every counter and answer between cases.
        wizard_ = FakeWizard{};
        copier_.emplace(*script_, *log_, *uninstall_, wizard_);
    }
    static void write(const std::string& path, const std::string& content) {
        ASSERT_TRUE(fs::writeFile(path, content)) << path;
    }
    static std::string content(const std::string& path) {
        // "<missing>" makes a failed read show up plainly in a mismatch message.
        return fs::readFile(path).value_or("<missing>");
    }
    static void setDate(const std::string& path, std::int64_t seconds) {
        ASSERT_TRUE(
            fs::setFileTimes(path, {0, 0, fs::fileTimeFromUnixNanos(seconds * 1000000000)}));
    }
    static std::string sharedCount(const std::string& path) {
        return RegReadValue(kSharedDlls, path, "none");
    }
    // Always asks for removal lines and passes the replaced flag out only when the caller wants
    // it.
    bool copyOne(const std::string& source, const std::string& target, std::uint32_t flags,
                 int mode, bool* replaced = nullptr) {
        bool r = false;
        CopyFileOptions options;
        options.writeRemovalLines = true;
        const bool ok = copier_->copyOneFile(source, target, r, options, flags, mode);
        if (replaced) *replaced = r;
        return ok;
    }
    // Starts a program of the machine that runs (and holds its file) until the test ends.
    void runProgram(const std::string& path) {
        // The script loops 400 times with 0.05 s sleeps, about 20 seconds, which keeps the process
        // and its file alive for the test; chmod 0755 makes it runnable, and its id is kept for
        // TearDown.
        const std::filesystem::path host = fs::hostPath(path);
        std::ofstream(host, std::ios::binary)
            << "#!/bin/sh\nn=0; while [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n";
        ::chmod(host.c_str(), 0755);
        const process::Started s = process::startProgram("\"" + path + "\"", process::kShowHide);
        ASSERT_EQ(s.result, process::kExecStarted);
        processes_.push_back(s.id);
    }
    // The language texts use <p> for breaks; the box's plain text shows them as newlines.
    void expectErrorBox(const std::string& plain) {
        ui_->expectBox(ui::headless::ExpectedBox{.caption = "Error", .plainText = plain});
    }

    std::optional<TempMachine> machine_;
    ui::headless::HeadlessBackend* ui_ = nullptr;
    std::unique_ptr<TScript> script_;
    std::unique_ptr<SetupLog> log_;
    std::unique_ptr<UninstallScript> uninstall_;
    FakeWizard wizard_;
    std::optional<FileCopier> copier_;
    std::vector<int> processes_;
};

// Rows give ShouldCopyFile a mode: 4 copies only to a missing target; 2 and 3 differ on ties,
// where equal dates or equal versions copy under 2 and not under 3; 1 and 7 copy an older file
// here.
TEST_F(FileCopyTest, OverwriteRules) {
    using pe::testing::buildDll;
    using pe::testing::versionScript;
    // Every DLL gets the fixed version 1,0,0,0, so only its FileVersion string tells them apart;
    // buildDll returns "" on success.
    auto dll = [&](const std::string& name, const std::string& version) {
        ASSERT_EQ(buildDll(versionScript("1,0,0,0", {{"040904E4", {{"FileVersion", version}}}},
                                         {{{0x409, 1252}}}),
                           pe::testing::Bits::Pe32, machine_->hostFolder('C') / name),
                  "");
    };
    dll("v1_2.dll", "1.2.0.0");
    dll("v1_10.dll", "1.10.0.0");
    // Same version string as v1_10.dll: the tie rows use it.
    dll("v1_10b.dll", "1.10.0.0");
    write("C:\\old.txt", "o");
    write("C:\\new.txt", "n");
    write("C:\\same.txt", "s");
    // old.txt and same.txt share one date, and new.txt is 100 seconds later.
    setDate("C:\\old.txt", 1000000000);
    setDate("C:\\same.txt", 1000000000);
    setDate("C:\\new.txt", 1000000100);
    // Versions decide over dates: the older version carries the later date.
    setDate("C:\\v1_2.dll", 1000000200);
    // v1_2.dll is 200 seconds later than v1_10.dll, so the version rows would go the other way if
    // dates decided.
    setDate("C:\\v1_10.dll", 1000000000);
    const struct {
        const char* source;
        const char* target;
        int mode;
        bool copy;
    } cases[] = {
        {"C:\\new.txt", "C:\\old.txt", 4, false},
        {"C:\\new.txt", "C:\\none.txt", 4, true},
        {"C:\\none.txt", "C:\\old.txt", 2, true},
        {"C:\\new.txt", "C:\\none.txt", 3, true},
        {"C:\\same.txt", "C:\\old.txt", 2, true}, // no versions, same date
        {"C:\\same.txt", "C:\\old.txt", 3, false},
        {"C:\\new.txt", "C:\\old.txt", 3, true},
        {"C:\\old.txt", "C:\\new.txt", 2, false},
        {"C:\\v1_10.dll", "C:\\v1_2.dll", 3, true}, // 0001.0010 > 0001.0002
        {"C:\\v1_2.dll", "C:\\v1_10.dll", 2, false},
        {"C:\\v1_10b.dll", "C:\\v1_10.dll", 2, true},
        {"C:\\v1_10b.dll", "C:\\v1_10.dll", 3, false},
        {"C:\\v1_10.dll", "C:\\new.txt", 2, false}, // one version only: the dates
        {"C:\\old.txt", "C:\\new.txt", 1, true},
        {"C:\\old.txt", "C:\\new.txt", 7, true},
    };
    // Each row's message names source, target and mode, so a failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(ShouldCopyFile(c.source, c.target, c.mode), c.copy)
            << c.source << " over " << c.target << " mode " << c.mode;
    // A missing file reads as date 0.
    EXPECT_EQ(FileDateOf("C:\\none.txt"), 0u);
    // Paths are matched without regard to case: "c:\OLD.TXT" reads old.txt's date.
    EXPECT_EQ(FileDateOf("c:\\OLD.TXT"), fs::fileTimeFromUnixNanos(1000000000ll * 1000000000));
}

// Bits seen in these rows: 0x1 shared (count and REMOVE_SHARED_FILE), 0x2 register list, 0x10 no
// removal lines, 0x100 read-only, 0x200 hidden, 0x400 system, 0x2000 archive; 0x703 is
// 0x400|0x200|0x100|0x2|0x1.
TEST_F(FileCopyTest, FlagBitsGiveTheirLinesAttributesAndCounts) {
    const struct {
        const char* name;
        std::uint32_t flags;
        Lines lines;
        std::uint32_t attributes;
        bool registered;
        const char* count;
    } cases[] = {
        {"plain", 0, {"REMOVE_FILE(C:\\App\\f.dll);"}, fs::kAttrNormal, false, "none"},
        {"shared",
         0x1,
         {"REMOVE_SHARED_FILE(C:\\App\\f.dll);", "REMOVE_FILE(C:\\App\\f.dll);"},
         fs::kAttrNormal,
         false,
         "1"},
        {"register", 0x2, {"REMOVE_FILE(C:\\App\\f.dll);"}, fs::kAttrNormal, true, "none"},
        {"no removal line", 0x10, {}, fs::kAttrNormal, false, "none"},
        {"read-only",
         0x100,
         {"REMOVE_READONLY_FILE(C:\\App\\f.dll);", "REMOVE_FILE(C:\\App\\f.dll);"},
         fs::kAttrReadOnly,
         false,
         "none"},
        {"hidden", 0x200, {"REMOVE_FILE(C:\\App\\f.dll);"}, fs::kAttrHidden, false, "none"},
        {"shared, read-only, hidden, system, register",
         0x703,
         {"REMOVE_READONLY_FILE(C:\\App\\f.dll);", "REMOVE_SHARED_FILE(C:\\App\\f.dll);",
          "REMOVE_FILE(C:\\App\\f.dll);"},
         fs::kAttrReadOnly | fs::kAttrHidden | fs::kAttrSystem,
         true,
         "1"},
        {"shared without removal line, archive", 0x2011, {}, fs::kAttrArchive, false, "1"},
    };
    // Each row starts on a fresh machine, so shared counts and lines never carry over.
    for (const auto& c : cases) {
        start("XP");
        // An older read-only copy is replaced: its attributes are cleared first.
        write("C:\\App\\f.dll", "old");
        ASSERT_TRUE(fs::setAttributes("C:\\App\\f.dll", fs::kAttrReadOnly));
        write("C:\\Setup\\f.dll", "new");
        // Starts true so the test proves the copier clears it.
        bool replaced = true;
        EXPECT_TRUE(copyOne("C:\\Setup\\f.dll", "C:\\App\\f.dll", c.flags, 1, &replaced)) << c.name;
        // Not replaced: the file was written at once, not left for the next start.
        EXPECT_FALSE(replaced) << c.name;
        EXPECT_EQ(content("C:\\App\\f.dll"), "new") << c.name;
        EXPECT_EQ(uninstall_->Lines(), c.lines) << c.name;
        EXPECT_EQ(fs::getAttributes("C:\\App\\f.dll"), c.attributes) << c.name;
        EXPECT_EQ(wizard_.registerList, c.registered ? Lines{"C:\\App\\f.dll"} : Lines{}) << c.name;
        // The 0x2011 row shows the shared count is kept even when 0x10 drops the removal lines.
        EXPECT_EQ(sharedCount("C:\\App\\f.dll"), c.count) << c.name;
        EXPECT_EQ(log_->Lines(), Lines{"  Copy File: C:\\App\\f.dll ... OK"}) << c.name;
        EXPECT_EQ(wizard_.labels, Lines{"f.dll|C:\\App"}) << c.name;
    }
}

// The options here leave writeRemovalLines off, so flag 0x1 adds no shared or file line; the
// service line is written anyway.
TEST_F(FileCopyTest, ServiceFileLineAndNoRemovalLinesWhenNotAsked) {
    write("C:\\Setup\\svc.exe", "s");
    bool replaced = false;
    CopyFileOptions options;
    options.alwaysCopy = true;
    options.skipOverwriteTest = true;
    options.serviceFile = true;
    write("C:\\App\\svc.exe", "installed");
    // Mode 4 would keep the installed file; the overwrite test is skipped.
    EXPECT_TRUE(
        copier_->copyOneFile("C:\\Setup\\svc.exe", "C:\\App\\svc.exe", replaced, options, 0x1, 4));
    EXPECT_EQ(content("C:\\App\\svc.exe"), "s");
    EXPECT_EQ(uninstall_->Lines(), Lines{"REMOVE_SERVICE_FILE(C:\\App\\svc.exe);"});
    EXPECT_TRUE(fs::exists("C:\\Setup\\svc.exe")); // always-copy never moves
}

// A target kept by mode 4 still counts toward the entry's result, gets a shared count and steps
// the bar, but its log line has no result and no REMOVE_FILE line is written.
TEST_F(FileCopyTest, ModeFourKeepsAnExistingTargetButCountsIt) {
    write("C:\\Setup\\lib.dll", "new");
    write("C:\\App\\lib.dll", "installed");
    EXPECT_EQ(copier_->CopyEntry("C:\\Setup", "<Application Folder>", 4, "*lib.dll"), 1);
    EXPECT_EQ(content("C:\\App\\lib.dll"), "installed");
    EXPECT_EQ(log_->Lines(),
              (Lines{"", "Start Copy Directory", "  (C:\\App)", "  Copy File: C:\\App\\lib.dll"}));
    // The empty line closes the entry in the uninstall script.
    EXPECT_EQ(uninstall_->Lines(), (Lines{"REMOVE_DIR(C:\\App);", ""}));
    EXPECT_EQ(sharedCount("C:\\App\\lib.dll"), "1");
    EXPECT_EQ(wizard_.barSteps, 1);
}

// Blank items name no file and are passed over.
TEST_F(FileCopyTest, NumberedPrefixIsDroppedFromTheTarget) {
    write("C:\\Setup\\00012#readme.txt", "r");
    EXPECT_EQ(
        copier_->CopyEntry("C:\\Setup", "<Application Folder>Docs\\", 1, " 00012#readme.txt | |"),
        1);
    EXPECT_EQ(content("C:\\App\\Docs\\readme.txt"), "r");
    EXPECT_FALSE(fs::exists("C:\\App\\Docs\\00012#readme.txt"));
    EXPECT_EQ(uninstall_->Lines(),
              (Lines{"REMOVE_DIR(C:\\App\\Docs);", "REMOVE_FILE(C:\\App\\Docs\\readme.txt);", ""}));
}

// On XP without SET_USE_COPY the last use of a source moves it out of the setup folder; with
// SET_USE_COPY, or on 98, it is copied each time.
TEST_F(FileCopyTest, ASourceUsedTwiceIsCopiedThenMoved) {
    const struct {
        const char* release;
        const char* extra;
        bool moved;
    } cases[] = {
        {"XP", "", true},
        {"XP", "SET_USE_COPY", false},
        {"98", "", false},
    };
    for (const auto& c : cases) {
        // The release must be set before load, since start rebuilds the machine and then loads an
        // empty script.
        start(c.release);
        load(std::string(c.extra) +
             "\nSET_GROUP_DATA(Main)\nSET_SUB_DIR(<Application Folder>One)\n"
             "SET_COPY_FILES(a.dll)\nSET_SUB_DIR(<Application Folder>Two)\nSET_COPY_FILES(a.dll)");
        write("C:\\Setup\\a.dll", "a");
        EXPECT_TRUE(copier_->copyGroups()) << c.release << c.extra;
        EXPECT_EQ(content("C:\\App\\One\\a.dll"), "a") << c.release << c.extra;
        EXPECT_EQ(content("C:\\App\\Two\\a.dll"), "a") << c.release << c.extra;
        EXPECT_EQ(fs::exists("C:\\Setup\\a.dll"), !c.moved) << c.release << c.extra;
    }
}

// The side file is the target's name with an "X" in front, in the same folder; the test stops the
// program, restarts and checks the rename happened.
TEST_F(FileCopyTest, TargetInUseIsReplacedAtTheNextStart) {
    for (const char* release : {"XP", "98"}) {
        start(release);
        // A folder with spaces makes the short paths in WININIT.INI differ from the long ones.
        const std::string folder = "C:\\Program Files\\My Application";
        const std::string target = folder + "\\shared tool.exe";
        const std::string side = folder + "\\Xshared tool.exe";
        ASSERT_TRUE(fs::createFolders(folder));
        SetTargetDir(folder);
        load("");
        runProgram(target);
        write("C:\\Setup\\shared tool.exe", "new");
        bool replaced = false;
        EXPECT_TRUE(copyOne("C:\\Setup\\shared tool.exe", target, 0x2, 1, &replaced)) << release;
        EXPECT_TRUE(replaced) << release;
        EXPECT_TRUE(wizard_.restartNeeded) << release;
        // The file is put on the register list though its copy is only staged.
        EXPECT_EQ(wizard_.registerList, Lines{target}) << release;
        EXPECT_EQ(log_->Lines(), Lines{"  Copy File: " + target + " ... OK Delayed"}) << release;
        EXPECT_EQ(content(side), "new") << release;
        EXPECT_EQ(fs::getAttributes(side), fs::kAttrNormal) << release;
        // On 98 the rename is written as a [Rename] line of WININIT.INI keyed by the target's
        // short path.
        if (std::string(release) == "98") {
            EXPECT_EQ(
                IniReadString("C:\\WINDOWS\\WININIT.INI", "Rename", fs::shortPath(target), ""),
                fs::shortPath(side));
        }

        // The program is stopped before the restart so nothing holds the target any more.
        process::TerminateProcess(processes_.back(), 1);
        processes_.pop_back();
        ASSERT_TRUE(machine::requestRestart());
        const char* const argv[] = {"program"};
        // Starting a program after the requested restart carries out the pending rename: the side
        // file becomes the target.
        fs::startProgram(1, argv);
        EXPECT_EQ(content(target), "new") << release;
        EXPECT_FALSE(fs::exists(side)) << release;
    }
}

// A folder in the side file's place makes the staged copy impossible; with tool.exe first the
// entry returns -1, after first.txt it returns 1, and later.txt is never copied.
TEST_F(FileCopyTest, NoCopyBesideATargetInUseFailsTheRestOfTheEntry) {
    runProgram("C:\\App\\tool.exe");
    ASSERT_TRUE(fs::createFolders("C:\\App\\Xtool.exe")); // the side file cannot be made
    write("C:\\Setup\\tool.exe", "new");
    write("C:\\Setup\\later.txt", "l");
    write("C:\\Setup\\first.txt", "f");
    EXPECT_EQ(copier_->CopyEntry("C:\\Setup", "<Application Folder>", 1, "tool.exe|later.txt"), -1);
    EXPECT_EQ(
        copier_->CopyEntry("C:\\Setup", "<Application Folder>", 1, "first.txt|tool.exe|later.txt"),
        1);
    EXPECT_FALSE(fs::exists("C:\\App\\later.txt"));
    EXPECT_FALSE(wizard_.restartNeeded);
    // Index 3 follows the entry's empty, "Start Copy Directory" and folder lines.
    EXPECT_EQ(log_->Lines()[3], "  Copy File: C:\\App\\tool.exe ... FAILED");
    EXPECT_EQ(wizard_.aborts, 0);
}

// On 98 a folder at WININIT.INI's path blocks the rename line, so the copy fails and no side file
// is left behind.
TEST_F(FileCopyTest, AReplacementThatCannotBeScheduledFails) {
    start("98");
    ASSERT_TRUE(fs::createFolders("C:\\WINDOWS\\WININIT.INI")); // no rename line can be written
    runProgram("C:\\App\\tool.exe");
    write("C:\\Setup\\tool.exe", "new");
    bool replaced = true;
    EXPECT_FALSE(copyOne("C:\\Setup\\tool.exe", "C:\\App\\tool.exe", 0, 1, &replaced));
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(wizard_.restartNeeded);
    EXPECT_FALSE(fs::exists("C:\\App\\Xtool.exe"));
    EXPECT_EQ(log_->Lines(), Lines{"  Copy File: C:\\App\\tool.exe ... FAILED"});
}

// A missing first file fails copyGroups and stops later entries; a missing later file ends only
// its entry, so the next entry's b.txt is still copied. Both show the box and abort once.
TEST_F(FileCopyTest, MissingFilesStopTheirEntryOrEveryLaterOne) {
    const struct {
        const char* name;
        const char* files; // of the first entry; the second copies b.txt
        bool result;
        bool later;
        int firstCount;
    } cases[] = {
        {"missing first file", "gone.txt|a.txt", false, false, 0},
        {"missing later file", "a.txt|gone.txt|c.txt", true, true, 1},
    };
    for (const auto& c : cases) {
        start("XP");
        load(std::string(
                 "SET_GROUP_DATA(Main)\nSET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(") +
             c.files +
             ")\nSET_GROUP_DATA(Extra)\nSET_SUB_DIR(<Application Folder>)\n"
             "SET_COPY_FILES(b.txt)");
        // Both groups are selected, so the second entry runs unless the first stopped everything.
        wizard_.selection = "11";
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            write(std::string("C:\\Setup\\") + name, name);
        expectErrorBox("C:\\Setup\\gone.txt\nFile not found!\nCorrect the problem and run Setup "
                       "once again!");
        EXPECT_EQ(copier_->copyGroups(), c.result) << c.name;
        EXPECT_EQ(wizard_.aborts, 1) << c.name;
        EXPECT_EQ(fs::exists("C:\\App\\a.txt"), c.firstCount == 1) << c.name;
        EXPECT_FALSE(fs::exists("C:\\App\\c.txt")) << c.name;
        EXPECT_EQ(fs::exists("C:\\App\\b.txt"), c.later) << c.name;
        EXPECT_TRUE(wizard_.runningWhileCopying) << c.name;
        EXPECT_FALSE(wizard_.running) << c.name;
        const Lines& log = log_->Lines();
        EXPECT_NE(
            std::find(log.begin(), log.end(), "  Copy File: C:\\App\\gone.txt ... File not Found!"),
            log.end())
            << c.name;
    }
}

// The boxes show the paths as written: "\n" and "\t" in a path are no escapes.
TEST_F(FileCopyTest, TheFailureBoxesShowPathsAsWritten) {
    // The folder name contains "\t", and the file path below contains "\n"; both must reach the
    // boxes unchanged.
    load("SET_GROUP_DATA(Main)\nSET_SUB_DIR(<Application Folder>Blocked\\tools)\n"
         "SET_COPY_FILES(a.txt)");
    write("C:\\App\\Blocked", "a file in the way");
    expectErrorBox("Unable to create directory:\nC:\\App\\Blocked\\tools\nSetup will now close.\n"
                   "Correct the problem and run Setup once again!");
    // Failing to make a folder still leaves copyGroups true.
    EXPECT_TRUE(copier_->copyGroups());
    expectErrorBox("C:\\Zeta\\more\\nope.txt\nFile not found!\nCorrect the problem and run Setup "
                   "once again!");
    bool replaced = false;
    EXPECT_FALSE(
        copier_->copyOneFile("C:\\Zeta\\more\\nope.txt", "C:\\App\\nope.txt", replaced, {}, 0, 1));
    // Called mid-test to prove both boxes were shown by now; TearDown checks it again.
    EXPECT_EQ(ui_->finish(), "");
}

// SET_GLOBAL_OVERWRITE_FLAG(4) sets mode 4 for every entry without its own mode.
TEST_F(FileCopyTest, SelectionAndRunTimeAbortGateTheEntries) {
    load("SET_GLOBAL_OVERWRITE_FLAG(4)\nSET_GROUP_DATA(Main)\nSET_SUB_DIR(<Application Folder>)\n"
         "SET_COPY_FILES(a.txt)\nSET_GROUP_DATA(Extra)\nSET_SUB_DIR(<Application Folder>)\n"
         "SET_COPY_FILES(b.txt)\nSET_GROUP_DATA(Third)\nSET_SUB_DIR(<Application Folder>)\n"
         "SET_COPY_FILES(c.txt)");
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write(std::string("C:\\Setup\\") + name, "new");
    write("C:\\App\\a.txt", "installed");
    wizard_.selection = "1"; // one row selected; the other groups have no row
    EXPECT_TRUE(copier_->copyGroups());
    EXPECT_EQ(content("C:\\App\\a.txt"), "installed"); // the global mode 4
    EXPECT_FALSE(fs::exists("C:\\App\\b.txt"));

    // The first group is now deselected, so only the second and third entries run.
    wizard_.selection = "011";
    EXPECT_TRUE(copier_->copyGroups());
    EXPECT_TRUE(fs::exists("C:\\App\\b.txt"));
    EXPECT_TRUE(fs::exists("C:\\App\\c.txt"));

    // A run-time folder that had to be found and was not stops every entry.
    ASSERT_EQ(ResolveRunTimeDir("|" + std::string(17, '|') + "1|"), "");
    // Once set, the abort flag keeps every entry from copying though copyGroups still returns
    // true.
    ASSERT_TRUE(RunTimeDirAbort());
    ASSERT_TRUE(fs::deleteFile("C:\\App\\a.txt"));
    EXPECT_TRUE(copier_->copyGroups());
    EXPECT_FALSE(fs::exists("C:\\App\\a.txt"));
    EXPECT_EQ(wizard_.barSteps, 3); // one file in the first run, two in the second
}

// The exit question opened during the first entry is still open when the next is reached:
// no entry starts until it is answered; "resume" copies the rest, "exit" fails the copy.
TEST_F(FileCopyTest, AnEntryWaitsForTheExitQuestionsAnswer) {
    // Runs once answering "resume" and once answering "exit".
    for (const bool exit : {false, true}) {
        start("XP");
        load("SET_GROUP_DATA(Main)\nSET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(a.txt)\n"
             "SET_GROUP_DATA(Extra)\nSET_SUB_DIR(<Application Folder>)\n"
             "SET_COPY_FILES(b.txt|c.txt)");
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            write(std::string("C:\\Setup\\") + name, name);
        wizard_.selection = "11";
        // The question opens while a.txt, the first entry's only file, is shown.
        wizard_.openQuestionAt = "a.txt";
        wizard_.answerExit = exit;
        EXPECT_EQ(copier_->copyGroups(), !exit) << exit;
        EXPECT_TRUE(fs::exists("C:\\App\\a.txt")) << exit;
        EXPECT_EQ(fs::exists("C:\\App\\b.txt"), !exit) << exit;
        EXPECT_EQ(fs::exists("C:\\App\\c.txt"), !exit) << exit;
        // No file was shown while the question was open, so the second entry waited for the
        // answer.
        EXPECT_EQ(wizard_.filesWhileQuestionOpen, 0) << exit;
        EXPECT_FALSE(wizard_.running) << exit;
    }
}

// A '#' prefix gives DONT_REMOVE_DIR and '*' FORCE_REMOVE_DIR; the trailing backslash is dropped;
// system folders get no folder line, only the closing empty line.
TEST_F(FileCopyTest, FoldersAndTheirRemovalLines) {
    const struct {
        const char* subFolder;
        const char* files;
        Lines lines;
    } cases[] = {
        {"#<Application Folder>Keep", "", {"DONT_REMOVE_DIR(C:\\App\\Keep);", ""}},
        {"*<Application Folder>Cache\\", "*", {"FORCE_REMOVE_DIR(C:\\App\\Cache);", ""}},
        {"<Application Folder>Data", "", {"REMOVE_DIR(C:\\App\\Data);", ""}},
        {"<Application Folder>Data\\Deep\\Er", "", {"REMOVE_DIR(C:\\App\\Data\\Deep\\Er);", ""}},
        {"<WinSysDir>", "", {""}},
        {"<Windows Directory>", "", {""}},
        {"#<ProgramFilesDir>", "", {""}},
        {"<FontDir>", "", {""}},
        {"<TempDir>", "", {""}},
        {"<Application Folder>Keep",
         "16*a.txt|b.txt",
         {"REMOVE_DIR(C:\\App\\Keep);", "REMOVE_FILE(C:\\App\\Keep\\b.txt);",
          "AVOID_ERR_REMOVE_DIR(C:\\App\\Keep);", ""}},
    };
    for (const auto& c : cases) {
        start("XP");
        write("C:\\Setup\\a.txt", "a");
        write("C:\\Setup\\b.txt", "b");
        // A files value of "" or "*" copies nothing and returns 0; the longer lists copy two
        // files.
        EXPECT_EQ(copier_->CopyEntry("C:\\Setup", c.subFolder, 1, c.files),
                  std::string(c.files).size() > 1 ? 2 : 0)
            << c.subFolder;
        // The folder is made whether or not any file is copied; the prefix character is stripped
        // before expanding.
        EXPECT_TRUE(fs::isDirectory(
            ExpandFolderVars(std::string(c.subFolder)
                                 .substr(c.subFolder[0] == '#' || c.subFolder[0] == '*' ? 1 : 0))))
            << c.subFolder;
        EXPECT_EQ(uninstall_->Lines(), c.lines) << c.subFolder;
        // The log is written only when a file is copied.
        EXPECT_EQ(log_->Lines().empty(), std::string(c.files).size() <= 1) << c.subFolder;
    }
    start("XP");
    // An empty folder value skips the entry: nothing is copied and no line is written.
    EXPECT_EQ(copier_->CopyEntry("C:\\Setup", "", 1, "a.txt"), 0);
    EXPECT_TRUE(uninstall_->Lines().empty());
    EXPECT_TRUE(log_->Lines().empty());
}

// Z: refuses changes and C:\App\Blocked is a file, so both folders fail, each aborting once, yet
// the third entry still runs and only it leaves uninstall lines.
TEST_F(FileCopyTest, AFolderThatCannotBeMadeAbortsButLaterEntriesRun) {
    load("SET_GROUP_DATA(Main)\nSET_SUB_DIR(Z:\\Readonly)\nSET_COPY_FILES(a.txt)\n"
         "SET_SUB_DIR(<Application Folder>Blocked\\Sub)\nSET_COPY_FILES(a.txt)\n"
         "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(a.txt)");
    write("C:\\Setup\\a.txt", "a");
    write("C:\\App\\Blocked", "a file in the way");
    for (const char* folder : {"Z:\\Readonly", "C:\\App\\Blocked\\Sub"})
        expectErrorBox(std::string("Unable to create directory:\n") + folder +
                       "\nSetup will now close.\nCorrect the problem and run Setup once again!");
    EXPECT_TRUE(copier_->copyGroups());
    EXPECT_EQ(wizard_.aborts, 2);
    EXPECT_FALSE(fs::exists("Z:\\Readonly"));
    EXPECT_EQ(content("C:\\App\\a.txt"), "a");
    EXPECT_EQ(uninstall_->Lines(),
              (Lines{"REMOVE_DIR(C:\\App);", "REMOVE_FILE(C:\\App\\a.txt);", ""}));
}

} // namespace
} // namespace kv::installer
