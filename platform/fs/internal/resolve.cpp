#include "platform/fs/internal/resolve.h"

#include <sys/stat.h>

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
    std::error_code ec;
    std::string best;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string host = it->path().filename().string();
        if (kv::text::equalsNoCase(kv::text::fromUtf8(host), name) && (best.empty() || host < best))
            best = host;
    }
    return best;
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
    std::error_code ec;
    if (r.root.empty() || !std::filesystem::is_directory(r.root, ec)) return r;
    r.valid = true;
    // Z: is read-only whatever its links; on the other drives each link met is checked.
    const bool checkLinks = !isWriteProtectedDrive(r.drive);
    std::filesystem::path at = r.root;
    bool found = true;
    for (const std::string& part : parts) {
        std::string host = kv::text::toUtf8(part);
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
