/*
 * Three run-time folder records are stored by the setters and resolved lazily. The first getter
 * call runs ResolveRunTimeDir on the stored record and caches the result in a shared State. The
 * abort flag is sticky once set, and only internal::resetRunTimeDirs clears the records, the
 * caches and the flag together.
 */
#include "installer/common/run_time_folders.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/file_ops.h"
#include "installer/common/internal/reset.h"
#include "installer/common/messages.h"
#include "installer/common/paths.h"
#include "installer/common/registry_primitives.h"

#include <array>
#include <vector>

namespace kv::installer {
namespace {

// The sentinel marks a folder not yet looked up. An empty result is cached like any other, so a
// failed search and its message happen once.
constexpr const char* kNotResolved = "*";
// These are the drive kinds handed to FindFileOnDrives and FindDirOnDrives.
constexpr int kFixed = 3;
constexpr int kNetwork = 4;

struct State {
    std::array<std::string, 3> records;
    std::array<std::string, 3> resolved{kNotResolved, kNotResolved, kNotResolved};
    bool abort = false;
};

State& state() {
    // Created on first use and shared by all the setters and getters.
    static State s;
    return s;
}

std::string resolvedDir(int index) {
    State& s = state();
    // A record stored after the folder has been resolved does not change the cached result.
    if (s.resolved[index] == kNotResolved) s.resolved[index] = ResolveRunTimeDir(s.records[index]);
    return s.resolved[index];
}

// A run-time folder record, read once: where to look for the folder, in this order.
struct RunTimeDirRecord {
    bool byAppPath = false;
    std::string appFile; // App Paths lookup, and the name in the not-found message
    bool byFile = false;
    std::string file;
    bool fileOnFixed = false;
    bool fileOnNetwork = false;
    bool byDir = false;
    std::string dir;
    bool dirOnFixed = false;
    bool dirOnNetwork = false;
    bool byFixedFolder = false;
    std::string fixedFolder;
    bool messageWhenMissing = false;
    bool abortWhenMissing = false;
};

RunTimeDirRecord readRunTimeDirRecord(std::string_view text) {
    const std::vector<std::string_view> items = listItems(text);
    // Missing items read as empty, so a short record leaves the later flags off.
    const auto item = [&](std::size_t i) {
        return std::string(i < items.size() ? items[i] : std::string_view());
    };
    // Only the exact text "1" turns a flag on. Items 2, 3, 14 and 15 are not read.
    const auto on = [&](std::size_t i) { return item(i) == "1"; };
    RunTimeDirRecord r;
    r.byAppPath = on(0);
    r.appFile = item(1);
    r.byFile = on(4);
    r.file = item(5);
    r.fileOnFixed = on(6);
    r.fileOnNetwork = on(7);
    r.byDir = on(8);
    r.dir = item(9);
    r.dirOnFixed = on(10);
    r.dirOnNetwork = on(11);
    r.byFixedFolder = on(12);
    r.fixedFolder = item(13);
    r.messageWhenMissing = on(16);
    r.abortWhenMissing = on(17);
    return r;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('\\');
    // "C:\App\x.exe" gives "C:\App". With no backslash, including an empty search result, it gives
    // empty, so the next source is tried.
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

} // namespace

void SetRunTimeDirName1(std::string_view record) {
    state().records[0] = record;
}
void setRunTimeDirName2(std::string_view record) {
    state().records[1] = record;
}
void SetRunTimeDirName3(std::string_view record) {
    state().records[2] = record;
}
std::string GetRunTimeDir1() {
    return resolvedDir(0);
}
std::string getRunTimeDir2() {
    return resolvedDir(1);
}
std::string GetRunTimeDir3() {
    return resolvedDir(2);
}
bool RunTimeDirAbort() {
    return state().abort;
}
void internal::resetRunTimeDirs() {
    state() = State{};
}

std::string GetAppPath(std::string_view programFile) {
    return RegReadValue(
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" +
            std::string(programFile),
        "Path", "");
}

std::string ResolveRunTimeDir(std::string_view text) {
    const RunTimeDirRecord r = readRunTimeDirRecord(text);
    std::string name;
    std::string folder;
    // Each later source runs only while the folder is still empty. The name comes from the first
    // enabled source and appears in the not-found message.
    if (r.byAppPath) {
        name = r.appFile;
        folder = SetTrailingSlash(GetAppPath(name), false);
    }
    if (r.byFile && folder.empty()) {
        if (name.empty()) name = r.file;
        std::string found;
        // Fixed drives are searched before network drives.
        if (r.fileOnFixed) found = FindFileOnDrives(r.file, kFixed);
        if (found.empty() && r.fileOnNetwork) found = FindFileOnDrives(r.file, kNetwork);
        folder = folderOf(found);
    }
    if (r.byDir && folder.empty()) {
        if (name.empty()) name = r.dir;
        if (r.dirOnFixed) folder = FindDirOnDrives(r.dir, kFixed);
        if (folder.empty() && r.dirOnNetwork) folder = FindDirOnDrives(r.dir, kNetwork);
    }
    // The fixed folder is taken as written; nothing checks that it exists.
    if (r.byFixedFolder && folder.empty()) folder = r.fixedFolder;
    if (folder.empty()) {
        if (r.messageWhenMissing)
            ShowErrorBox(
                nullptr,
                BoxText().message("RunTimeDir(").literal(name).message(")\\n\\nNot Found!"));
        // The flag is only ever set here, never cleared, so one missing folder marks the whole
        // run.
        if (r.abortWhenMissing) state().abort = true;
    }
    return folder;
}

} // namespace kv::installer
