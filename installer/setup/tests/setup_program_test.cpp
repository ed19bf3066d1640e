// The setup program run as a process on test machines: its start-up failures, each shown
// in one "Error" box (read back from the headless transcript). Also the command line's
// ".original" and ".info" files, read in this process.

#include "installer/setup/reset.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_main.h"
#include "installer/setup/setup_state.h"

#include "installer/common/system_queries.h"
#include "platform/fs/path.h"
#include "platform/system/machine.h"
#include "platform/system/process.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::installer {
namespace {

namespace fsys = std::filesystem;
using machine::testing::TempMachine;
using machine::testing::windowsProfile;

// A folder outside the machine's drives (so on Z:) holding a copy of setup.
class SetupProgram : public ::testing::Test {
protected:
    // Each call builds a fresh temp machine from the profile and puts setup in a folder outside
    // its drives. A hard link is tried first, and the executable is copied if linking fails.
    void start(const machine::Profile& profile) {
        machine_.emplace(profile);
        folder_ = machine_->folder() / "dist" / "app";
        fsys::create_directories(folder_);
        std::error_code ec;
        fsys::create_hard_link(KV_SETUP_EXE, folder_ / "setup", ec);
        if (ec) fsys::copy_file(KV_SETUP_EXE, folder_ / "setup");
    }
    // Written in binary so the script reaches setup with its line endings unchanged.
    void writeScript(const std::string& text) {
        std::ofstream(folder_ / "Setup.txt", std::ios::binary) << text;
    }
    // Runs setup and returns its transcript of boxes; `environment` goes before the rest.
    std::string run(const std::string& environment = "", int exitCode = 0) {
        // The headless backend in the child process writes every box it shows to this file.
        const fsys::path transcript = machine_->folder() / "transcript.txt";
        // The environment selects the headless UI, the machine folder and the transcript path.
        // Paths are single-quoted for the shell, and setup's own output is discarded.
        const std::string command = environment + " KV_UI=headless KV_MACHINE='" +
                                    (machine_->folder() / "machine").string() +
                                    "' KV_UI_TRANSCRIPT='" + transcript.string() + "' '" +
                                    (folder_ / "setup").string() + "' >/dev/null 2>&1";
        // std::system returns a wait status, so a run ended by a signal fails the exit-code check.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitCode) << status;
        // When setup writes no transcript, the stream fails and an empty string comes back, which
        // the tests compare with "" for no box.
        std::ifstream in(transcript, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The transcript entry for one "Error" box: the caption line, the text, then a line holding
    // only ".".
    static std::string box(const std::string& text) { return "BOX Error\n" + text + "\n.\n"; }

    // Optional so that a test can drop one machine and start another with a different profile.
    std::optional<TempMachine> machine_;
    fsys::path folder_;
};

machine::Profile profileOf(const char* release, bool admin) {
    machine::Profile p = windowsProfile(release);
    p.isAdmin = admin;
    return p;
}

// With no Setup.txt beside setup, one box gives the script's machine path on Z:, and setup exits
// with 1.
TEST_F(SetupProgram, MissingScriptGivesOneBoxWithThePath) {
    start(machine::defaultProfile());
    const std::string path = fs::machinePath(folder_ / "Setup.txt");
    ASSERT_EQ(path.substr(0, 3), "Z:\\");
    EXPECT_EQ(run("", 1), box(path + "\nScript file not found.\nSetup Aborted!"));
}

// The UI script expects the boxes and answers them. The first run must abort on the OS check. With
// XP allowed and an empty UI script, setup finishes with 0. Expecting a box that setup never shows
// makes the run end with 1.
TEST_F(SetupProgram, RunsUnderAUiScript) {
    start(windowsProfile("XP"));
    writeScript("SET_ALLOWED_OS(98)");
    const fsys::path ui = machine_->folder() / "ui.txt";
    // The plain text expected is the message with an empty program name in quotes, since this
    // script sets none.
    std::ofstream(ui) << "box caption \"Error\" plain \"\\\"\\\" is not allowed to run on WinXP. "
                         "--- Setup Aborted!\" answer OK\n";
    run("KV_UI_SCRIPT='" + ui.string() + "'", 1); // as expected, and setup aborted
    writeScript("SET_ALLOWED_OS(XP)");
    // Writing nothing truncates the UI script to an empty file.
    std::ofstream(ui) << "";
    run("KV_UI_SCRIPT='" + ui.string() + "'", 0);
    std::ofstream(ui) << "box caption \"Error\" plain \"something else\"\n";
    run("KV_UI_SCRIPT='" + ui.string() + "'", 1);
}

// SET_ALLOWED_OS names releases separated by commas, with or without spaces; "20" does not allow
// 2000, and with no SET_PROG_NAME the name shows as "". Admin rights are tested only under
// SET_TEST_ADMIN_RIGHTS, and here only XP and NT refuse a non-admin user. The last case shows the
// OS check comes first.
TEST_F(SetupProgram, StartUpChecks) {
    struct Case {
        const char* release;
        bool admin;
        const char* script;
        const char* error; // null: no box
    };
    const Case cases[] = {
        {"XP", true, "SET_PROG_NAME(Demo)\nSET_ALLOWED_OS(95,98,ME)",
         "\"Demo\" is not allowed to run on WinXP. --- Setup Aborted!"},
        {"98", true, "SET_PROG_NAME(Demo)\nSET_ALLOWED_OS(95, 98)",
         "\"Demo\" is not allowed to run on Win98. --- Setup Aborted!"},
        {"98", true, "SET_ALLOWED_OS(95,98)", nullptr},
        {"2000", true, "SET_ALLOWED_OS(2000)", nullptr},
        {"2000", true, "SET_ALLOWED_OS(20)",
         "\"\" is not allowed to run on Win2000. --- Setup Aborted!"},
        {"98", false, "SET_TEST_ADMIN_RIGHTS", nullptr},
        {"ME", false, "SET_TEST_ADMIN_RIGHTS", nullptr},
        {"XP", true, "SET_TEST_ADMIN_RIGHTS", nullptr},
        {"XP", false, "SET_PROG_NAME(Demo)", nullptr},
        {"XP", false, "SET_TEST_ADMIN_RIGHTS",
         "Unable to install the program\nMake sure you have ADMINISTARTOR Rights on this PC!"},
        {"NT", false, "SET_TEST_ADMIN_RIGHTS",
         "Unable to install the program\nMake sure you have ADMINISTARTOR Rights on this PC!"},
        {"98", false, "SET_ALLOWED_OS(XP)\nSET_TEST_ADMIN_RIGHTS",
         "\"\" is not allowed to run on Win98. --- Setup Aborted!"},
    };
    // Every case gets a new machine and script, and the machine is dropped at the end of the loop
    // body.
    for (const Case& c : cases) {
        start(profileOf(c.release, c.admin));
        writeScript(c.script);
        // An aborted setup ends with a failure code.
        EXPECT_EQ(run("", c.error ? 1 : 0), c.error ? box(c.error) : "")
            << c.release << ": " << c.script;
        machine_.reset();
    }
}

// The unknown line's box shows it without its ";" tail, and start-up goes on to the OS check, so
// two boxes appear in order.
TEST_F(SetupProgram, UnknownLineIsReportedAndStartUpGoesOn) {
    start(windowsProfile("XP"));
    writeScript("SET_PROG_NAME(Demo)\r\nSET_BOGUS(1); note\r\nSET_ALLOWED_OS(98)\r\n");
    EXPECT_EQ(run("", 1), box("SET_BOGUS(1)\nUnrecognized command in Script file") +
                              box("\"Demo\" is not allowed to run on WinXP. --- Setup Aborted!"));
}

// Each case turns the machine folder, or a path setup needs under it, into a file. Each gives one
// box naming the machine folder itself, and exit code 1.
TEST_F(SetupProgram, MachineFolderThatCannotBeWrittenIsNamedOnce) {
    start(windowsProfile("XP"));
    writeScript("SET_ALLOWED_OS(XP)");
    const fsys::path m = machine_->folder() / "machine";
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"not a folder", [&] { std::ofstream(m) << "x"; }},
        {"run/locks not a folder",
         [&] {
             fsys::create_directories(m / "run");
             std::ofstream(m / "run" / "locks") << "x";
         }},
        {"run not a folder",
         [&] {
             fsys::create_directories(m);
             std::ofstream(m / "run") << "x";
         }},
    };
    for (const Case& c : cases) {
        // Cleared before each spoil so the damage from cases does not build up.
        fsys::remove_all(m);
        c.spoil();
        EXPECT_EQ(run("", 1), box("The machine folder \"" + m.string() + "\" cannot be written."))
            << c.name;
    }
    fsys::remove_all(m);
    fsys::create_directories(m);
    // The owner keeps read and execute but loses write.
    fsys::permissions(m, fsys::perms::owner_read | fsys::perms::owner_exec);
    const bool writable = ::access(m.c_str(), W_OK) == 0; // as root it stays writable
    if (!writable) {
        EXPECT_EQ(run("", 1), box("The machine folder \"" + m.string() + "\" cannot be written."));
    }
    // Write permission is restored so the temp machine can remove the folder.
    fsys::permissions(m, fsys::perms::owner_all);
}

// The first run creates the user hive, which is then overwritten. The second run reports it in a
// box, keeps it with ".corrupt" added, and still exits with 0. The third run finds a rebuilt hive
// and shows nothing.
TEST_F(SetupProgram, DamagedHiveIsSetAsideAndReportedInABox) {
    start(windowsProfile("XP"));
    writeScript("SET_ALLOWED_OS(XP)");
    EXPECT_EQ(run(), "");
    const fsys::path hive = machine_->folder() / "machine" / "registry" / "user.hive";
    ASSERT_TRUE(fsys::exists(hive));
    std::ofstream(hive, std::ios::binary) << "not a hive";
    const std::string transcript = run();
    EXPECT_NE(transcript.find("BOX Error\nThe hive file \"" + hive.string() + "\" is damaged"),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(fsys::exists(hive.string() + ".corrupt"));
    EXPECT_EQ(run(), ""); // rebuilt: nothing more to say
}

// A profile of random bytes: one box naming it, the default machine (Windows XP, which the
// script allows where the machine's own Windows 98 was refused), the file set aside.
TEST_F(SetupProgram, UnreadableProfileIsSetAsideAndReportedInABox) {
    start(windowsProfile("98"));
    writeScript("SET_PROG_NAME(Demo)\r\nSET_ALLOWED_OS(XP)");
    EXPECT_EQ(run("", 1), box("\"Demo\" is not allowed to run on Win98. --- Setup Aborted!"));
    const fsys::path profile = machine_->folder() / "machine" / "profile.txt";
    // A fixed seed writes the same bytes on every run.
    std::mt19937 random(56);
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>(random() & 0xFF);
    std::ofstream(profile, std::ios::binary) << bytes;
    // This run exits with 0 because the default profile's release passes SET_ALLOWED_OS(XP).
    EXPECT_EQ(run(), box("The machine profile \"" + profile.string() +
                         "\" cannot be read; it is kept as \"" + profile.string() +
                         ".corrupt\" and the machine starts with the default profile."));
    std::ifstream aside(profile.string() + ".corrupt", std::ios::binary);
    // The set-aside file holds exactly the bytes written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bytes);
    EXPECT_EQ(run(), ""); // the default profile written anew: nothing more to say
}

// TearDown clears setup's state and the machine's program; the command-line test also calls it
// after each case.
class CommandLine : public ::testing::Test {
protected:
    void TearDown() override {
        resetForTests();
        machine::resetForTests();
    }
    TempMachine machine_;
};

// /OriginalInfoFile names a file whose folder and base name locate ".original" and ".info" files,
// whatever extension it gives or none. "F G" holds only App.original, so background update stays
// off there. With Other.txt there is no Other.original, so no folders are preset and background
// stays off, although Other.info exists.
TEST_F(CommandLine, OriginalAndInfoFilesBesideTheNamedFile) {
    const fsys::path f = machine_.hostFolder('C') / "F";
    fsys::create_directories(f);
    std::ofstream(f / "App.original")
        << "[Directories]\r\nTargetDir=C:\\Apps\\Demo\r\nSharedDir=C:\\Shared\r\n";
    std::ofstream(f / "App.info") << "[NewSetup]\r\nBackgroundUpdate=1\r\n";
    fsys::create_directories(machine_.hostFolder('C') / "F G");
    fsys::copy_file(f / "App.original", machine_.hostFolder('C') / "F G" / "App.original");
    std::ofstream(f / "Other.info") << "[NewSetup]\r\nBackgroundUpdate=yes\r\n";
    struct Case {
        const char* argument;
        const char* target;
        bool background;
    };
    const Case cases[] = {
        {"/OriginalInfoFile=C:\\F\\App.xyz", "C:\\Apps\\Demo", true},
        {"/OriginalInfoFile=C:\\F G\\App.original", "C:\\Apps\\Demo", false},
        {"/OriginalInfoFile=C:\\F\\App", "C:\\Apps\\Demo", true},
        {"/OriginalInfoFile=C:\\F\\Other.txt", "", false},
        {"/OriginalInfoFile=C:\\F\\None.txt", "", false},
        {"/Other", "", false},
    };
    for (const Case& c : cases) {
        // Each case gives setup one argument, a fresh headless backend and a fresh script before
        // ReadCommandLine fills setupState.
        machine::setProgram(machine_.hostFolder('C') / "setup.exe", {c.argument});
        ui::headless::install();
        TScript script;
        script.loadFromText("SET_PROG_NAME(x)");
        ReadCommandLine(script);
        EXPECT_EQ(setupState().presetTargetDir, c.target) << c.argument;
        // SharedDir comes from the same .original file, so the common dir is set exactly when the
        // target is.
        EXPECT_EQ(setupState().presetCommonDir, *c.target ? "C:\\Shared" : "") << c.argument;
        EXPECT_EQ(setupState().presetAuxiliaryDir, "") << c.argument;
        EXPECT_EQ(setupState().backgroundUpdate, c.background) << c.argument;
        // A background update also turns on silent setup in the script.
        EXPECT_EQ(script.Flag(ScriptFlag::SilentSetup), c.background) << c.argument;
        // Called by hand so the next case starts from cleared state; gtest calls it once more at
        // the end.
        TearDown();
    }
}

} // namespace
} // namespace kv::installer
