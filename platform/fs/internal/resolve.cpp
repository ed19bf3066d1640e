#include "platform/fs/internal/resolve.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/fs/internal/short_names.h"
#include "platform/fs/path.h"
#include "platform/system/machine.h"
#include "platform/text/ansi.h"

namespace kv::fs::internal {

namespace {

// Whether a path lies in a folder (both canonical).
bool isBelow(const std::filesystem::path& p, const std::filesystem::path& folder) {
    auto pi = p.begin();
    for (auto fi = folder.begin(); fi != folder.end(); ++fi, ++pi)
        if (pi == p.end() || *pi != *fi) return false;
    return true;
}

// Whether a host link leads into the machine: its final target lies in the host folder of
// one of the machine's drives other than the host root. A link that cannot be followed
// (its target missing, a loop) leads nowhere safe and counts as leading outside.
bool leadsInside(const std::filesystem::path& link) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(link, ec);
    if (ec) return false;
    const kv::machine::Machine& m = kv::machine::current();
    for (const kv::machine::Drive& d : m.profile().drives) {
        if (isWriteProtectedDrive(d.letter)) continue;
        const std::filesystem::path folder = std::filesystem::canonical(m.hostFolder(d), ec);
        if (!ec && folder != folder.root_path() && isBelow(target, folder)) return true;
    }
    return false;
}

// The host name of an entry of folder equal to name without regard to case, or "".
std::string findNoCase(const std::filesystem::path& folder, std::string_view name) {
    std::string best;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return best;
    while (const struct dirent* e = ::readdir(dir)) {
        const std::string_view host = e->d_name;
        if (host == "." || host == "..") continue;
        if (kv::text::equalsNoCase(kv::text::fromUtf8(std::string(host)), name) &&
            (best.empty() || host < best))
            best = host;
    }
    ::closedir(dir);
    return best;
}

// Whether p names an entry reached through no symbolic link at all (its own last component
// included): one openat2 in place of a stat per component. False when it cannot tell (a
// link met, an entry missing, a kernel without openat2): the caller then walks the path.
bool reachedWithoutLinks(const std::filesystem::path& p) {
    struct open_how how = {};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, p.c_str(), &how, sizeof how);
    if (fd < 0) return false;
    ::close(int(fd));
    return true;
}

} // namespace

bool isWriteProtectedDrive(char drive) {
    return drive == 'Z';
}

std::filesystem::path Resolved::path() const {
    std::filesystem::path p = root;
    for (const std::string& h : host)
        p /= h;
    return p;
}

std::string Resolved::tableKey() const {
    std::string key;
    for (const std::string& h : host) {
        if (!key.empty()) key += '/';
        key += h;
    }
    return key;
}

bool splitFull(const std::string& full, char& drive, std::vector<std::string>& parts) {
    if (full.size() < 3 || full[1] != ':' || full[2] != '\\') return false;
    drive = full[0];
    parts.clear();
    size_t start = 3;
    while (start < full.size()) {
        size_t end = full.find('\\', start);
        if (end == std::string::npos) end = full.size();
        parts.push_back(full.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

Resolved resolve(std::string_view machinePath) {
    Resolved r;
    std::string full = fullPath(machinePath);
    std::vector<std::string> parts;
    if (full.empty() || !splitFull(full, r.drive, parts)) return r;
    r.root = kv::machine::current().driveFolder(r.drive);
    if (r.root.empty()) return r;
    // Z: is read-only whatever its links; on the other drives each link met is checked.
    const bool checkLinks = !isWriteProtectedDrive(r.drive);
    std::filesystem::path at = r.root;
    bool found = true;
    // Most paths name entries as written with no link on the way, or a new entry in such a
    // folder: those leading components are taken at once, the rest walked one by one.
    std::vector<std::string> asWritten;
    asWritten.reserve(parts.size());
    for (const std::string& part : parts)
        asWritten.push_back(kv::text::toUtf8(part));
    std::size_t taken = 0;
    if (!parts.empty()) {
        std::filesystem::path whole = r.root;
        for (std::size_t i = 0; i + 1 < asWritten.size(); ++i)
            whole /= asWritten[i];
        const std::filesystem::path parent = whole;
        whole /= asWritten.back();
        if (reachedWithoutLinks(whole))
            taken = parts.size();
        else if (parts.size() > 1 && errno == ENOENT && reachedWithoutLinks(parent))
            taken = parts.size() - 1;
        for (std::size_t i = 0; i < taken; ++i) {
            r.host.push_back(asWritten[i]);
            at /= asWritten[i];
        }
        r.found = taken;
    }
    // A component taken above lies in the drive's folder, which is then a folder.
    std::error_code ec;
    if (taken == 0 && !std::filesystem::is_directory(r.root, ec)) {
        r.host.clear();
        r.found = 0;
        return r;
    }
    r.valid = true;
    for (std::size_t i = taken; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string host = asWritten[i];
        struct stat st;
        if (found && ::lstat((at / host).c_str(), &st) != 0) {
            std::string other = findNoCase(at, part);
            if (other.empty() && part.find('~') != std::string::npos && isShortName(part))
                other = findByShortName(r.drive, at, r.tableKey(), part);
            if (other.empty() || ::lstat((at / other).c_str(), &st) != 0)
                found = false;
            else
                host = other;
        }
        r.host.push_back(host);
        at /= host;
        if (!found) continue;
        r.found = r.host.size();
        if (checkLinks && S_ISLNK(st.st_mode) && !leadsInside(at)) {
            if (r.host.size() == parts.size())
                r.lastIsOutsideLink = true;
            else
                r.throughOutsideLink = true;
        }
    }
    return r;
}

} // namespace kv::fs::internal
