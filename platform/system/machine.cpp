/*
 * Holds the process's one current Machine, and the sentences reported while opening it, in globals
 * that resetMachine clears. current() opens the default folder lazily. openMachine reads the
 * profile; when there is none it hands over to createMachine, and an unreadable profile is set
 * aside before a default machine is made. Either path makes the machine current, applies its code
 * page and then prepares the registry, run, lock, table and drive folders, so the Machine is
 * current even when folder preparation fails.
 */
#include "platform/system/machine.h"

#include "platform/system/internal/reset.h"
#include "platform/system/known_folders.h"
#include "platform/text/ansi.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace kv::machine {
namespace fs = std::filesystem;

namespace {

std::optional<Machine> g_current;
std::vector<std::string> g_reports;

void report(const std::string& sentence) {
    std::fprintf(stderr, "machine: %s\n", sentence.c_str());
    std::fflush(stderr);
    g_reports.push_back(sentence);
}

// Moves a file aside under the first free name "<file>.corrupt", "<file>.corrupt-2"...;
// the name it got, or nothing when it could not be moved.
std::optional<fs::path> setAside(const fs::path& file) {
    // Names run .corrupt, .corrupt-2 and on up to .corrupt-999; when all are taken, nothing is
    // moved.
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // link() never replaces an existing file, so an earlier copy kept aside stays too.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            // The hard link made the new name, and dropping the old one completes the move; if
            // that fails, the extra link is removed so the file is left only under its own name.
            if (::unlink(file.c_str()) == 0) return aside;
            ::unlink(aside.c_str());
            return std::nullopt;
        }
        if (errno == EEXIST) continue;
        std::error_code ec;
        // link() failed for another reason, e.g. a file system without hard links. symlink_status
        // counts even a dangling link as taken, and rename is used only for a free name, since it
        // would replace one that exists.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        return std::nullopt;
    }
    return std::nullopt;
}

// Finds or creates one folder component without regard to case.
fs::path childFolder(const fs::path& parent, const std::string& ansiName, int codePage) {
    std::error_code ec;
    // A failing scan ends the loop, and it falls through to a new name just as when nothing
    // matches; the folder is not created here.
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        // Host names are UTF-8 and are compared in the profile's code page, so "program files" on
        // disk matches "Program Files".
        std::string name = text::fromUtf8(it->path().filename().string(), codePage);
        if (text::equalsNoCase(name, ansiName, codePage)) return it->path();
    }
    return parent / text::toUtf8(ansiName, codePage);
}

// Creates a Windows folder on its drive's host folder, each component matched without
// regard to case and created in the case given.
void createWindowsFolder(const Machine& m, const std::string& path) {
    // Only drive-letter paths are handled, and a drive on the host root "/" gets no folders, so
    // nothing is created in the host's root tree.
    if (path.size() < 2 || path[1] != ':') return;
    const Drive* d = m.drive(path[0]);
    if (!d || d->hostFolder == "/") return;
    const int cp = m.profile().locale.codePage;
    fs::path host = m.hostFolder(*d);
    size_t pos = 2;
    while (pos < path.size()) {
        size_t next = path.find('\\', pos);
        if (next == std::string::npos) next = path.size();
        std::string part = path.substr(pos, next - pos);
        pos = next + 1;
        // Skips empty parts: for C:\Windows\System the part after the colon is empty, then Windows
        // and System are matched or created in turn.
        if (part.empty()) continue;
        host = childFolder(host, part, cp);
        std::error_code ec;
        // Errors, including the folder existing already, are ignored.
        fs::create_directory(host, ec);
    }
}

void applyCodePage(const Profile& p) {
    // An unknown code page leaves the active one as it was.
    if (text::isKnownCodePage(p.locale.codePage)) text::setActiveCodePage(p.locale.codePage);
}

// Whether a file can be made (and removed again) in a folder.
bool canWriteIn(const fs::path& folder) {
    const fs::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    // O_EXCL never opens an existing file, and the pid in the name keeps processes probing the
    // same folder apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0;
}

bool prepareFolders(const Machine& m) {
    std::error_code ec;
    bool ok = true;
    // Creating run/locks also creates run and any missing machine folder above it.
    for (const fs::path& f : {m.runtimeFolder() / "locks", m.registryFolder(), m.tableFolder()}) {
        fs::create_directories(f, ec);
        ok = ok && !ec;
    }
    // Once ok is false, && skips the remaining probes.
    for (const fs::path& f : {m.folder(), m.runtimeFolder(), m.runtimeFolder() / "locks",
                              m.registryFolder(), m.tableFolder()})
        ok = ok && canWriteIn(f);
    for (const Drive& d : m.profile().drives) {
        fs::create_directories(m.hostFolder(d), ec);
        ok = ok && !ec;
    }
    return ok;
}

} // namespace

// The folder is made absolute and lexically normal, so m, ./m and x/../m give the same folder_,
// and the paths built from it compare equal.
Machine::Machine(fs::path folder, Profile profile)
    : folder_(fs::absolute(std::move(folder)).lexically_normal()), profile_(std::move(profile)) {}

fs::path Machine::profileFile() const {
    return folder_ / "profile.txt";
}
fs::path Machine::registryFolder() const {
    return folder_ / "registry";
}
fs::path Machine::runtimeFolder() const {
    return folder_ / "run";
}
fs::path Machine::tableFolder() const {
    return folder_ / "tables";
}

fs::path Machine::hostFolder(const Drive& drive) const {
    // A relative drive folder lies under the machine folder, e.g. drives/C becomes
    // <folder>/drives/C.
    fs::path p = drive.hostFolder.is_absolute() ? drive.hostFolder : folder_ / drive.hostFolder;
    p = p.lexically_normal();
    // "dir/" and "dir" are one folder; keep the root as it is.
    if (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
    return p;
}

fs::path Machine::driveFolder(char letter) const {
    const Drive* d = drive(letter);
    return d ? hostFolder(*d) : fs::path{};
}

fs::path defaultMachineFolder() {
    if (const char* m = std::getenv("KV_MACHINE"); m && *m) return m;
    fs::path data;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        data = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        data = fs::path(h) / ".local" / "share";
    else
        data = fs::temp_directory_path();
    return data / "kestrovane" / "machine";
}

const Machine& current() {
    if (!g_current) openMachine(defaultMachineFolder());
    return *g_current;
}

bool isOpen() {
    return g_current.has_value();
}

bool openMachine(const fs::path& folder) {
    std::error_code ec;
    // A throwaway Machine gives the profile path by the same rule that current machines use.
    const fs::path profileFile = Machine(folder, defaultProfile()).profileFile();
    if (!fs::exists(profileFile, ec)) return createMachine(folder, defaultProfile());
    std::optional<Profile> p = loadProfile(profileFile);
    if (!p) {
        // Set aside like a damaged hive, and the machine made anew with the default profile.
        const std::optional<fs::path> aside = setAside(profileFile);
        if (aside) {
            report("The machine profile \"" + profileFile.string() +
                   "\" cannot be read; it is kept as \"" + aside->string() +
                   "\" and the machine starts with the default profile.");
            return createMachine(folder, defaultProfile());
        }
        // Without a move, the unreadable file stays and is not saved over; this run uses the
        // default profile.
        report("The machine profile \"" + profileFile.string() +
               "\" cannot be read and cannot be moved aside; the machine runs with the default "
               "profile.");
    }
    g_current.emplace(folder, p ? *p : defaultProfile());
    applyCodePage(g_current->profile());
    return prepareFolders(*g_current);
}

std::vector<std::string> takeReports() {
    // Hands the reports over and leaves the list empty, so each sentence is taken once.
    return std::exchange(g_reports, {});
}

bool createMachine(const fs::path& folder, const Profile& profile) {
    g_current.emplace(folder, profile);
    applyCodePage(profile);
    std::error_code ec;
    fs::create_directories(g_current->folder(), ec);
    // Folder errors go into ok, but the known folders and the profile are still written; errors
    // creating Windows folders are not counted.
    bool ok = !ec && prepareFolders(*g_current);
    for (KnownFolder f : allKnownFolders())
        createWindowsFolder(*g_current, knownFolderPath(profile, f));
    return saveProfile(g_current->profileFile(), profile) && ok;
}

void internal::resetMachine() {
    g_current.reset();
    g_reports.clear();
}

void resetForTests() {
    internal::resetMachine();
    internal::resetProgram();
    internal::resetResources();
    internal::resetStartActions();
    internal::resetDiskSpace();
}

} // namespace kv::machine
