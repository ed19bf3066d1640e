/*
 * Runs the built setup program inside a throwaway machine and gathers what it wrote. The
 * constructor makes the machine's setup folder and places copies of setup and, when built, the
 * uninstaller in it. A test then fills that folder with writeSetupText and addPayload, and calls
 * runSetup. runSetup starts the program with a headless UI and its own run folder, waits for it
 * until a deadline, terminates what is still running, and returns the exit code and the out, err
 * and box transcripts. The destructor resets the registry and file layers, so the next fixture
 * starts from nothing.
 */
#include "tests/e2e/fixture.h"

#include "tests/e2e/internal/run_environment.h"

#include "platform/fs/path.h"
#include "platform/process/exec.h"
#include "platform/process/processes.h"
#include "platform/registry/registry.h"
#include "platform/system/machine.h"
#include "platform/system/process_list.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace kv::e2e {
namespace {

namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A file that cannot be opened yields an empty string, because the stream insertion extracts
// nothing; a run that never wrote boxes.txt gives empty boxes.
std::string readWhole(const stdfs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The trunc flag makes a second write of the same file replace its bytes rather than extend them.
void writeWhole(const stdfs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// A copy, never a link: a program that changes its own file's mode or bytes must not
// reach the build's.
void copyProgram(const stdfs::path& from, const stdfs::path& to) {
    // overwrite_existing lets a second fixture in the same folder replace an earlier copy instead
    // of throwing.
    stdfs::copy_file(from, to, stdfs::copy_options::overwrite_existing);
    // Sets the mode to rwxr-xr-x whatever the build file's mode was, so the copy can always be
    // started.
    stdfs::permissions(to, stdfs::perms::owner_all | stdfs::perms::group_read |
                               stdfs::perms::group_exec | stdfs::perms::others_read |
                               stdfs::perms::others_exec);
}

// Waits, until the deadline, while the machine runs the process (or any, for id 0).
bool waitWhileRunning(int id, Clock::time_point deadline,
                      const std::function<bool()>& endWhen = {}) {
    // Id 0 stands for any process the machine still lists; that is how start() waits for what
    // setup itself launched.
    auto running = [id] {
        return id ? machine::listedProcess(id).has_value() : !process::processIds().empty();
    };
    while (running()) {
        // Returns false on the deadline or as soon as endWhen holds, and the caller then
        // terminates what is left.
        if (Clock::now() >= deadline || (endWhen && endWhen())) return false;
        // With an endWhen to watch, it polls every 2 ms so the condition is caught soon after it
        // turns true; otherwise it polls every 20 ms.
        std::this_thread::sleep_for(endWhen ? 2ms : 20ms);
    }
    return true;
}

} // namespace

InstallerFixture::InstallerFixture(const machine::Profile& profile, SetupPlace place)
    : machine_(profile) {
    // A Host place keeps the setup folder beside the machine. Any other place puts it under the
    // host folder of drive C, so setup runs from inside the machine's C: drive.
    folder_ =
        place == SetupPlace::Host ? machine_.folder() / "disk" : machine_.hostFolder('C') / "Disk";
    stdfs::create_directories(folder_);
    stdfs::create_directories(scratch());
    // The copy is named plain "setup"; runSetup builds its command line from this name.
    copyProgram(KV_SETUP_EXE, folder_ / "setup");
#ifdef KV_UNINSTALL_EXE
    copyProgram(KV_UNINSTALL_EXE, folder_ / "UnInstall.exe");
#endif
}

InstallerFixture::~InstallerFixture() {
    // Clears the registry and file state the run left behind, so later tests in the same process
    // see none of it.
    registry::resetForTests();
    fs::resetForTests();
}

bool InstallerFixture::hasUninstaller() {
#ifdef KV_UNINSTALL_EXE
    return true;
#else
    return false;
#endif
}

std::string InstallerFixture::setupFolderPath() const {
    return fs::machinePath(folder_);
}

stdfs::path InstallerFixture::scratch() const {
    return machine_.folder() / "scratch";
}

void InstallerFixture::writeSetupText(std::string_view text, LineEnds ends) {
    std::string bytes;
    for (char c : text) {
        // With CrLf a '\r' goes before each '\n': "A\nB" becomes "A\r\nB". A '\r' already in the
        // text is kept, so "\r\n" would become "\r\r\n".
        if (c == '\n' && ends == LineEnds::CrLf) bytes += '\r';
        bytes += c;
    }
    writeWhole(folder_ / "Setup.txt", bytes);
}

void InstallerFixture::addPayload(const PayloadFile& file) {
    const stdfs::path host = folder_ / file.name;
    stdfs::create_directories(host.parent_path());
    writeWhole(host, file.bytes);
    const auto exec =
        stdfs::perms::owner_exec | stdfs::perms::group_exec | stdfs::perms::others_exec;
    // The exec bits are added or removed on every call, so adding a file again with a different
    // executable flag changes its mode.
    stdfs::permissions(host, exec,
                       file.executable ? stdfs::perm_options::add : stdfs::perm_options::remove);
    if (file.modified) {
        const auto seconds = file.modified->time_since_epoch().count();
        // Access and modification times both get the whole seconds of `modified`; the result of
        // utimensat is not checked.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ::utimensat(AT_FDCWD, host.c_str(), times, 0);
    }
}

RunResult InstallerFixture::runSetup(const RunOptions& options) {
    // The path is quoted so the command line still holds when the folder's path contains spaces.
    return start(std::string(1, '"').append(setupFolderPath()).append("\\setup\""), options);
}

RunResult InstallerFixture::start(std::string_view commandLine, const RunOptions& options) {
    // Each run gets a fresh folder (run1, run2, and so on), so the transcripts of an earlier run
    // in the same test are not overwritten.
    const stdfs::path run = scratch() / ("run" + std::to_string(++runs_));
    stdfs::create_directories(run);
    RunResult result;
    process::Started started;
    {
        // The environment and the output redirection live only in this block; both are destroyed
        // once the program has started, before the wait.
        internal::ScopedEnvironment environment;
        environment.set("KV_UI", "headless");
        environment.set("KV_UI_TRANSCRIPT", (run / "boxes.txt").string());
        if (options.uiScript.empty()) {
            // Unset explicitly so that a script left in the environment cannot drive a run that
            // was given none.
            environment.unset("KV_UI_SCRIPT");
        } else {
            writeWhole(run / "ui.txt", options.uiScript);
            environment.set("KV_UI_SCRIPT", (run / "ui.txt").string());
        }
        // Set after the KV_UI variables, so a test can override them.
        for (const auto& [name, value] : options.environment)
            environment.set(name, value);
        std::string line(commandLine);
        if (!options.arguments.empty()) line += " " + options.arguments;
        internal::RedirectedOutput redirected(run / "out.txt", run / "err.txt");
        started = process::startProgram(line, process::kShowNormal);
    }
    result.started = started.result == process::kExecStarted;
    if (result.started) {
        const Clock::time_point deadline = Clock::now() + options.limit;
        if (!waitWhileRunning(started.id, deadline, options.endWhen)) {
            result.ended.push_back(process::processImagePath(started.id));
            process::TerminateProcess(started.id, 1);
        }
        // A process that reports no exit code gives -1, since -1u cast to int is -1.
        result.exitCode = static_cast<int>(process::waitForProcess(started.id).value_or(-1u));
        // What it started, through the machine.
        if (!waitWhileRunning(0, deadline)) {
            for (int id : process::processIds()) {
                result.ended.push_back(process::processImagePath(id));
                process::TerminateProcess(id, 1);
            }
        }
    }
    // These are read even when the start failed, giving empty strings for files the program never
    // wrote.
    result.output = readWhole(run / "out.txt");
    result.errors = readWhole(run / "err.txt");
    result.boxes = readWhole(run / "boxes.txt");
    return result;
}

} // namespace kv::e2e
