/*
 * Tests starting, listing, waiting for and terminating programs of the machine, on the ProcessTest
 * fixture and its helpers. The test scripts talk back through files in the working folder.
 * reportTo writes a result file in one rename, so awaitFile never reads half of it. kWaitForStop
 * holds a script until the test creates "stop", so a test can act while the program still runs.
 */
#include "platform/process/exec.h"

#include "platform/fs/errors.h"
#include "platform/fs/file.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/fs/pending_renames.h"
#include "platform/fs/program.h"
#include "platform/fs/short_names.h"
#include "platform/process/internal/launch.h"
#include "platform/process/processes.h"
#include "platform/system/machine.h"
#include "platform/system/process.h"
#include "platform/system/process_list.h"
#include "platform/text/ansi.h"
#include "process_fixture.h"

#include <unistd.h>

#include <fstream>

namespace kv::process {
namespace {

using testing::ProcessTest;
namespace fs = kv::fs;

// Writes its output aside and renames it, so a reader sees all of it or nothing.
std::string reportTo(const std::string& file, const std::string& printfArgs) {
    // For example, reportTo("out.txt", "x") gives: printf x > "$PWD/out.txt.tmp" && mv
    // "$PWD/out.txt.tmp" "$PWD/out.txt".
    return "printf " + printfArgs + " > \"$PWD/" + file + ".tmp\" && mv \"$PWD/" + file +
           ".tmp\" \"$PWD/" + file + "\"\n";
}

// Waits (bounded) for a file "stop" in the working folder.
const std::string kWaitForStop =
    "n=0; while [ ! -e \"$PWD/stop\" ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n";

class ExecTest : public ProcessTest {};

// A program started without waiting (WinExec, as setup's launch after its finish page) is
// listed while it runs and leaves neither a list entry nor a child-table entry once it has
// ended; one started with its id keeps its exit code for a later wait.
TEST_F(ExecTest, AProgramStartedWithoutWaitingLeavesNoEntryOnceEnded) {
    writeScript("C:\\Apps\\launched.sh", kWaitForStop);
    // The count before the test, since the table may already hold entries.
    const std::size_t before = internal::childrenKept();
    ASSERT_EQ(WinExec("C:\\Apps\\launched.sh", kShowNormal), kExecStarted);
    const std::vector<int> ids = processIds();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(processImagePath(ids[0]), "C:\\Apps\\launched.sh");
    // Creating the stop file lets the script end.
    std::ofstream(work_ / "stop") << "x";
    // Up to 400 × 10 ms; each isProcessAlive call reaps, which drops the unawaited WinExec entry
    // once the script ends.
    for (int i = 0; i < 400 && isProcessAlive(ids[0]); ++i)
        ::usleep(10000);
    EXPECT_TRUE(processIds().empty());
    EXPECT_EQ(internal::childrenKept(), before);

    // The stop file is still there, so this second run ends at once.
    const Started waited = startProgram("C:\\Apps\\launched.sh", kShowNormal);
    ASSERT_EQ(waited.result, kExecStarted);
    for (int i = 0; i < 400 && isProcessAlive(waited.id); ++i)
        ::usleep(10000);
    // This child was started with its id, so its reaped status stays in the table until waited
    // for.
    EXPECT_EQ(internal::childrenKept(), before + 1);
    EXPECT_EQ(waitForProcess(waited.id), 0u);
    // Taking the status out of the table leaves only the baseline entries.
    EXPECT_EQ(internal::childrenKept(), before);
}

TEST_F(ExecTest, ScriptGetsItsArgumentsFolderAndCommandLineAndIsListed) {
    const std::string path = "C:\\Program Files\\My App\\report.sh";
    // Prints the argument count, the first two arguments, the working folder, the command line and
    // the process id variable.
    writeScript(path, reportTo("out.txt", "'%s|%s|%s|%s|%s|%s\\n' \"$#\" \"$1\" \"$2\" \"$(pwd)\" "
                                          "\"$KV_COMMAND_LINE\" \"$KV_PROCESS_ID\"") +
                          kWaitForStop);
    const std::string line = "\"" + path + "\" -n \"with a blank\"";
    const Started s = startProgram(line, kShowHide);
    ASSERT_EQ(s.result, kExecStarted);
    endProcessAtTearDown(s.id);
    const auto out = awaitFile(work_ / "out.txt");
    ASSERT_TRUE(out);
    // Two arguments, with the blank kept inside the quoted one; the folder is the test's working
    // folder; the line arrives verbatim; and the id variable equals the returned id.
    EXPECT_EQ(*out, "2|-n|with a blank|" + work_.string() + "|" + line + "|" +
                        std::to_string(s.id) + "\n");

    EXPECT_EQ(processIds(), std::vector<int>{s.id});
    EXPECT_TRUE(isProcessAlive(s.id));
    EXPECT_EQ(processImagePath(s.id), path);
    EXPECT_EQ(processShowMode(s.id), kShowHide);
    // Found by the path in other case and by the 8.3 forms.
    const std::string shortForm = fs::shortPath(path);
    EXPECT_EQ(shortForm, "C:\\PROGRA~1\\MYAPP~1\\report.sh");
    EXPECT_TRUE(text::equalsNoCase(processImagePath(s.id), "c:\\PROGRAM FILES\\my app\\REPORT.SH"));
    EXPECT_EQ(fs::shortPath(processImagePath(s.id)),
              fs::shortPath("c:\\program files\\MY APP\\report.SH"));

    // In use while it runs, from this process as from any other.
    EXPECT_FALSE(fs::deleteFile(path));
    EXPECT_EQ(fs::lastError(), fs::kErrorSharingViolation);
    EXPECT_FALSE(fs::moveFile(path, "C:\\Work\\moved.sh"));
    EXPECT_EQ(fs::lastError(), fs::kErrorSharingViolation);
    writeFile("C:\\Work\\other.sh", "other");
    EXPECT_FALSE(fs::copyFile("C:\\Work\\other.sh", path, false));
    EXPECT_EQ(fs::lastError(), fs::kErrorSharingViolation);
    EXPECT_FALSE(fs::moveFile("C:\\Work\\other.sh", path, true));
    EXPECT_FALSE(fs::File::open(path, fs::Access::Write).isOpen());
    EXPECT_EQ(fs::lastError(), fs::kErrorSharingViolation);
    EXPECT_TRUE(fs::readFile(path).has_value()); // reading stays possible
    EXPECT_TRUE(fs::copyFile(path, "C:\\Work\\copy.sh", false));

    // The script waits for "stop" in its working folder; writing it lets the script end.
    writeFile("C:\\Work\\stop", "");
    EXPECT_EQ(waitForProcess(s.id), 0u);
    EXPECT_FALSE(isProcessAlive(s.id));
    // Once waited for, the script has left the list, so its image can be deleted.
    EXPECT_TRUE(fs::deleteFile(path));
}

TEST_F(ExecTest, FindsTheProgramTheWayThePlatformSearches) {
    // Each run writes out-<first argument>.txt, so the cases do not read each other's files.
    writeScript("C:\\Program Files\\My App\\echo.exe", reportTo("out-$1.txt", "'%s\\n' \"$1\""));
    const std::string shortForm = fs::shortPath("C:\\Program Files\\My App\\echo.exe");
    const struct {
        std::string line;
        std::string word;
    } cases[] = {
        {"C:\\Program Files\\My App\\echo.exe one", "one"}, // unquoted, with blanks
        {"C:\\Program Files\\My App\\echo two", "two"},     // ".exe" added
        {"\"C:\\Program Files\\My App\\echo\" three", "three"},
        {shortForm + " four", "four"},
        {"c:\\PROGRAM files\\my app\\ECHO.EXE five", "five"},
        {"..\\Program Files\\My App\\echo.exe six", "six"}, // against the current folder
    };
    // Every form of the line must find the same script and pass its argument.
    for (const auto& c : cases) {
        const Started s = startProgram(c.line, kShowNormal);
        ASSERT_EQ(s.result, kExecStarted) << c.line;
        EXPECT_EQ(waitForProcess(s.id), 0u);
        EXPECT_EQ(awaitFile(work_ / ("out-" + c.word + ".txt")), c.word + "\n") << c.line;
    }
}

TEST_F(ExecTest, WhatIsNoProgramStartsNothing) {
    writeFile("C:\\Work\\notes.txt", "just text\n");
    // This file has no interpreter line even though the write makes it executable.
    writeFile("C:\\Work\\plain.exe", "echo no interpreter line\n", true);
    writeFile("C:\\Work\\script.sh", "#!/bin/sh\nexit 0\n"); // no executable bit
    const struct {
        std::string line;
        unsigned result;
    } cases[] = {
        {"C:\\Work\\notes.txt", kExecBadFormat},
        {"\"C:\\Work\\notes.txt\" arg", kExecBadFormat},
        {"C:\\Work\\plain.exe", kExecBadFormat},
        {"C:\\Work\\script.sh", kExecBadFormat},
        {"C:\\Work\\missing.exe", kExecFileNotFound},
        {"C:\\Work", kExecFileNotFound}, // a folder is no file
        {"", kExecFileNotFound},
        {"C:\\Nowhere\\prog.exe", kExecPathNotFound},
        {"\"C:\\Nowhere\\prog.exe\" -a", kExecPathNotFound},
        {"Q:\\prog.exe", kExecPathNotFound},
    };
    // Each line is refused with its code; a missing file in an existing folder gives file not
    // found, while a missing folder or drive gives path not found.
    for (const auto& c : cases)
        EXPECT_EQ(WinExec(c.line, kShowNormal), c.result) << c.line;
    // None of the refused lines may leave an entry in the process list.
    EXPECT_TRUE(processIds().empty());
}

TEST_F(ExecTest, ExitCodeAndTheChildrenOfAnEndedScriptKeepNothingInUse) {
    const std::string path = "C:\\Work\\parent.sh";
    writeScript(path,
                "sleep 30 >/dev/null 2>&1 &\n" + reportTo("child.txt", "'%s\\n' $!") + "exit 5\n");
    const Started s = startProgram("\"" + path + "\"", kShowNormal);
    ASSERT_EQ(s.result, kExecStarted);
    const auto child = awaitFile(work_ / "child.txt");
    ASSERT_TRUE(child);
    const int childPid = std::stoi(*child);
    endAtTearDown(childPid);
    // A normal exit gives its own code, 5; the background child still runs, and the image is no
    // longer in use.
    EXPECT_EQ(waitForProcess(s.id), 5u);
    EXPECT_TRUE(kv::machine::hostStartTime(childPid).has_value());
    EXPECT_TRUE(fs::deleteFile(path));
}

TEST_F(ExecTest, TerminateEndsTheGroupAndFreesTheImageAtOnce) {
    const std::string path = "C:\\Work\\group.sh";
    writeScript(path,
                "sleep 30 >/dev/null 2>&1 &\n" + reportTo("child.txt", "'%s\\n' $!") + "wait\n");
    const Started s = startProgram(path, kShowNormal);
    ASSERT_EQ(s.result, kExecStarted);
    const auto child = awaitFile(work_ / "child.txt");
    ASSERT_TRUE(child);
    const int childPid = std::stoi(*child);
    endAtTearDown(childPid);
    // The running script's image is in use.
    EXPECT_FALSE(fs::deleteFile(path));

    // Kills the script's whole group with code 7 and leaves the list at once, so the image can be
    // deleted right away.
    EXPECT_TRUE(TerminateProcess(s.id, 7));
    EXPECT_FALSE(isProcessAlive(s.id));
    EXPECT_TRUE(fs::deleteFile(path));
    // The background sleep was in the script's group, so it ends too.
    EXPECT_TRUE(awaitHostEnd(childPid));
    // The script was killed by a signal, so the code comes from the exit record: 7, not 128 plus
    // the signal number.
    EXPECT_EQ(waitForProcess(s.id), 7u);
    // The id is no longer listed, so a second terminate fails.
    EXPECT_FALSE(TerminateProcess(s.id, 7));
    EXPECT_FALSE(TerminateProcess(::getpid(), 0)); // not a process of the machine
}

TEST_F(ExecTest, EntriesOfEndedOrReusedPidsDropOut) {
    writeScript("C:\\Work\\quick.sh", "exit 0\n");
    const Started s = startProgram("C:\\Work\\quick.sh", kShowNormal);
    ASSERT_EQ(s.result, kExecStarted);
    // The script has ended but has not been reaped yet; isProcessAlive reaps it, and it leaves the
    // list.
    ASSERT_TRUE(awaitHostEnd(s.id)); // ended, not yet reaped
    EXPECT_FALSE(isProcessAlive(s.id));
    EXPECT_TRUE(processIds().empty());
    // The status kept by that reap gives exit code 0.
    EXPECT_EQ(waitForProcess(s.id), 0u);

    // An entry for this test's pid with another start time: the pid was reused.
    const auto list = kv::machine::current().runtimeFolder() / "processes";
    // Gives this test's own pid an entry with start time 1, which differs from its host start
    // time, so the entry is stale.
    std::ofstream(list / std::to_string(::getpid())) << "start=1\npath=C:\\old.exe\n";
    EXPECT_FALSE(isProcessAlive(::getpid()));
    EXPECT_TRUE(processIds().empty());
    // Looking at the list removed the stale file.
    EXPECT_FALSE(std::filesystem::exists(list / std::to_string(::getpid())));
}

TEST_F(ExecTest, AProgramStartedOtherwiseListsItselfAtStart) {
    const char* argv[] = {"prog"};
    // A program started outside the machine enters itself in the list under its own pid.
    fs::startProgram(1, argv);
    EXPECT_EQ(processIds(), std::vector<int>{::getpid()});
    EXPECT_EQ(processImagePath(::getpid()), fs::machinePath(kv::machine::hostProgram()));
    // Leaves the list and resets the machine, so later tests start clean.
    kv::machine::leaveProcess(::getpid());
    kv::machine::resetForTests();
}

TEST_F(ExecTest, AStartedProgramTakesTheCommandLineHandedToIt) {
    const std::string self = std::to_string(::getpid());
    ::setenv(kv::machine::kCommandLineVariable, "\"C:\\App\\setup.exe\" /x", 1);
    ::setenv(kv::machine::kProgramVariable, "C:\\App\\setup.exe", 1);
    // Runs once with this process's own id and once with id 1.
    for (const std::string& pid : {self, std::string("1")}) {
        ::setenv(kv::machine::kProcessIdVariable, pid.c_str(), 1);
        const char* argv[] = {"prog", "/y"};
        kv::machine::setProgramArguments(2, argv);
        const bool mine = pid == self; // inherited by a host child, the values are not its own
        // The command line and program path are taken from the variables only when the id variable
        // names this process.
        EXPECT_EQ(fs::commandLine() == "\"C:\\App\\setup.exe\" /x", mine);
        EXPECT_EQ(fs::programPath() == "C:\\App\\setup.exe", mine);
    }
    for (const char* v : {kv::machine::kCommandLineVariable, kv::machine::kProgramVariable,
                          kv::machine::kProcessIdVariable})
        ::unsetenv(v);
    kv::machine::resetForTests();
}

} // namespace
} // namespace kv::process
