/*
 * Starts host programs as processes of the machine and tracks each one so its exit code can be
 * collected. `launch` spawns the program detached and records its pid and host start time in a
 * child table guarded by a mutex. It then enters the pid in the machine's process list.
 * `reapEnded` runs before each start and on each look at the list, so ended children are reaped
 * early: entries nobody awaits are dropped, and the others keep their status. `waitForProcess`
 * takes an entry out and turns the wait status into a code. `TerminateProcess` writes that code to
 * an exit record first, and the waiter reads it when the process did not exit normally.
 */
#include "platform/process/exec.h"

#include "platform/fs/path.h"
#include "platform/process/command_line.h"
#include "platform/process/internal/batch_start.h"
#include "platform/process/internal/launch.h"
#include "platform/process/internal/program_search.h"
#include "platform/system/machine.h"
#include "platform/system/process.h"
#include "platform/system/process_list.h"
#include "platform/text/ansi.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace kv::process {
namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;

// The processes this one started: their start time, and their status once reaped early.
struct Child {
    // Host start time, or 0 when it could not be read; with the pid it names the exit record, so a
    // reused pid never picks up another process's record.
    long long startTime = 0;
    // Set by reapEnded once waitpid has collected the child, so waitForProcess uses it instead of
    // calling waitpid on a pid already reaped.
    std::optional<int> status;
    bool awaited = true; // false: nobody asks for its exit code
};

// Every read or write of g_children holds this mutex, from any thread.
std::mutex g_childrenMutex;
std::map<int, Child> g_children;

// Reaps children that ended without anyone waiting, keeping their status for a later wait.
void reapEnded() {
    std::lock_guard lock(g_childrenMutex);
    for (auto it = g_children.begin(); it != g_children.end();) {
        int status = 0;
        // With WNOHANG, waitpid returns the pid only when that child has ended and 0 while it
        // runs; entries that already hold a status are skipped.
        if (!it->second.status && ::waitpid(it->first, &status, WNOHANG) == it->first) {
            // Nobody will claim the status of a child that is not awaited, so the entry goes at
            // once rather than staying in the table.
            if (!it->second.awaited) {
                it = g_children.erase(it);
                continue;
            }
            it->second.status = status;
        }
        ++it;
    }
}

// The code TerminateProcess gave a process, kept until its waiter reads it.
stdfs::path exitRecord(int id, long long startTime) {
    // For example, pid 4321 started at 987 gives runtimeFolder/exits/4321-987.
    return machine::current().runtimeFolder() / "exits" /
           (std::to_string(id) + "-" + std::to_string(startTime));
}

// Reads one unsigned number and removes the file either way, so each record is used at most once;
// the result is nullopt when the file is missing or holds no number.
std::optional<unsigned> takeExitRecord(int id, long long startTime) {
    const stdfs::path file = exitRecord(id, startTime);
    std::ifstream in(file);
    unsigned code = 0;
    const bool have = static_cast<bool>(in >> code);
    in.close();
    std::error_code ec;
    stdfs::remove(file, ec);
    return have ? std::optional<unsigned>(code) : std::nullopt;
}

// Records nobody waited for are dropped after a day.
void pruneExitRecords(const stdfs::path& folder) {
    std::error_code ec;
    // Files last written more than 24 hours before now are removed; an error on one entry skips
    // it, and an iterator error ends the loop.
    const auto limit = stdfs::file_time_type::clock::now() - std::chrono::hours(24);
    for (stdfs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (it->last_write_time(e) < limit && !e) stdfs::remove(it->path(), e);
    }
}

unsigned spawnError(const internal::SpawnResult& r) {
    // A failed working folder maps to path not found, ENOMEM or EAGAIN to out of memory, and any
    // other spawn error to bad format.
    if (r.folderFailed) return kExecPathNotFound;
    return r.error == ENOMEM || r.error == EAGAIN ? kExecOutOfMemory : kExecBadFormat;
}

} // namespace

namespace internal {

void reapEndedChildren() {
    reapEnded();
}

std::size_t childrenKept() {
    std::lock_guard lock(g_childrenMutex);
    return g_children.size();
}

void rememberHostChild(int pid) {
    reapEnded();
    std::lock_guard lock(g_childrenMutex);
    // Start time 0 and not awaited: reapEnded drops the entry once this process ends.
    g_children[pid] = Child{0, std::nullopt, false};
}

Started launch(const SpawnRequest& request, const stdfs::path& image,
               const std::string& machinePath, int showMode, bool listed) {
    reapEnded();
    Started started;
    const SpawnResult spawned = spawnDetached(request);
    // A negative pid means the spawn failed, and the SpawnResult says why.
    if (spawned.pid < 0) {
        started.result = spawnError(spawned);
        return started;
    }
    const long long startTime = machine::hostStartTime(spawned.pid).value_or(0);
    {
        std::lock_guard lock(g_childrenMutex);
        // The entry is awaited by default, so its status is kept until waitForProcess takes it or
        // WinExec marks it unawaited.
        g_children[spawned.pid] = Child{startTime, std::nullopt};
    }
    // Listed before the start returns, so its file is in use at once. A program that has
    // already ended is not listed.
    if (listed)
        machine::enterProcess(
            {.id = spawned.pid, .path = machinePath, .image = image, .showMode = showMode});
    started.result = kExecStarted;
    started.id = spawned.pid;
    return started;
}

} // namespace internal

Started startProgram(std::string_view commandLine, int showMode) {
    Started started;
    // Resolves the command line to the program's machine path, host path and remaining text; a
    // nonzero error becomes the result unchanged.
    const internal::FoundProgram program = internal::findProgram(commandLine);
    if (program.error != 0) {
        started.result = program.error;
        return started;
    }
    // Batch files go to startBatch without the host-executable check.
    if (internal::isBatchFile(program.path)) return internal::startBatch(program.path);
    if (!internal::isHostExecutable(program.host)) {
        started.result = kExecBadFormat;
        return started;
    }
    internal::SpawnRequest request;
    request.program = program.host;
    // argv[0] is the host path; the remaining text is split into arguments and each one is
    // converted to UTF-8.
    request.arguments.push_back(program.host.string());
    for (const std::string& arg : splitArguments(program.rest))
        request.arguments.push_back(text::toUtf8(arg));
    request.folder = fs::hostPath(fs::currentFolder());
    // The child reads its machine folder, its command line and its program path from these
    // variables; the test shows it also finds its own id under processIdVariable.
    request.values = {{machine::kMachineVariable, machine::current().folder().string()},
                      {machine::kCommandLineVariable, std::string(commandLine)},
                      {machine::kProgramVariable, program.path}};
    request.processIdVariable = machine::kProcessIdVariable;
    return internal::launch(request, program.host, fs::machinePath(program.host), showMode);
}

unsigned WinExec(std::string_view commandLine, int showMode) {
    const Started started = startProgram(commandLine, showMode);
    if (started.id > 0) {
        // No id is handed back, so nobody waits for it: its entry goes once it has ended.
        std::lock_guard lock(g_childrenMutex);
        // If the child was already reaped it is erased now; otherwise marking it unawaited lets
        // reapEnded erase it later.
        if (auto it = g_children.find(started.id); it != g_children.end()) {
            if (it->second.status)
                g_children.erase(it);
            else
                it->second.awaited = false;
        }
    }
    return started.result;
}

std::optional<unsigned> waitForProcess(int id) {
    std::optional<Child> child;
    {
        std::lock_guard lock(g_childrenMutex);
        // Copying and erasing under the lock means only one waiter can claim a child.
        if (auto it = g_children.find(id); it != g_children.end()) {
            child = it->second;
            g_children.erase(it);
        }
    }
    if (!child) {
        // This is not a child of this process, so no status can be collected: the list is polled
        // every 50 ms until the id leaves it.
        while (machine::listedProcess(id))
            std::this_thread::sleep_for(50ms);
        return std::nullopt;
    }
    int status = 0;
    if (child->status) {
        status = *child->status;
    } else {
        while (::waitpid(id, &status, 0) < 0) {
            // The wait is retried after EINTR; any other error returns nullopt.
            if (errno != EINTR) return std::nullopt;
        }
    }
    machine::leaveProcess(id);
    // The record is taken even when a normal exit makes it unneeded, so it does not linger in the
    // folder.
    const std::optional<unsigned> given = takeExitRecord(id, child->startTime);
    // A normal exit wins; a killed process gets its recorded code, or else 128 plus the signal
    // number (for example, 15 gives 143); any other status gives 0.
    if (WIFEXITED(status)) return unsigned(WEXITSTATUS(status));
    if (given) return given;
    return WIFSIGNALED(status) ? 128u + unsigned(WTERMSIG(status)) : 0u;
}

bool TerminateProcess(int id, unsigned exitCode) {
    const std::optional<machine::ProcessEntry> entry = machine::listedProcess(id);
    // Only processes in the machine's list can be terminated, and never this process itself.
    if (!entry || id == ::getpid()) return false;
    {
        const stdfs::path record = exitRecord(id, entry->startTime);
        std::error_code ec;
        stdfs::create_directories(record.parent_path(), ec);
        pruneExitRecords(record.parent_path());
        // The record is written before the kill, so it is already there when a waiter reaps the
        // process.
        std::ofstream(record) << exitCode << "\n";
    }
    // A process started through the machine leads its own group: the group goes with it.
    const bool leader = ::getpgid(id) == id && id != ::getpgrp();
    // A group leader (its pgid is its own pid, and it is not this process's group) is killed with
    // its whole group through -id; if that fails, the single pid is tried.
    if (::kill(leader ? -id : id, SIGKILL) != 0 && ::kill(id, SIGKILL) != 0) return false;
    // Polls every 5 ms, for up to 1000 tries (5 s), until the pid's start time changes, which
    // means the process ended or the pid was reused.
    for (int i = 0; i < 1000 && machine::hostStartTime(id) == entry->startTime; ++i)
        std::this_thread::sleep_for(5ms);
    // Leaving the list right after the kill frees the process's image for other file operations at
    // once.
    machine::leaveProcess(id);
    return true;
}

} // namespace kv::process
