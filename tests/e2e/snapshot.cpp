/*
 * Captures a machine's state into a Snapshot and turns two snapshots into readable lines of
 * difference. The captured state is the files under each drive's host folder, the registry trees
 * under four roots, and run-time state: pending renames, the restart mark and service states.
 * takeSnapshot fills each part in turn. difference appends file lines, then registry lines, then
 * run-time lines. Within each part, compare walks the before and after maps together in key order,
 * so lines come out sorted by path, key or name.
 */
#include "tests/e2e/snapshot.h"

#include "platform/fs/attributes.h"
#include "platform/fs/path.h"
#include "platform/fs/pending_renames.h"
#include "platform/fs/short_names.h"
#include "platform/process/services.h"
#include "platform/registry/registry.h"
#include "platform/system/machine.h"
#include "platform/system/restart.h"
#include "platform/text/ansi.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace kv::e2e {
namespace {

namespace stdfs = std::filesystem;
using registry::Value;
using registry::ValueType;

// FNV-1a: enough to tell changed bytes apart.
std::uint64_t hashOf(const stdfs::path& file, std::uint64_t& size) {
    // Starts from the 64-bit FNV offset basis; each byte is XORed in, then multiplied by the FNV
    // prime. A file that cannot be opened skips the loop and returns the basis with size 0.
    std::uint64_t hash = 1469598103934665603ull;
    size = 0;
    std::ifstream in(file, std::ios::binary);
    char buffer[1 << 16];
    // read fails on the last partial block but still sets gcount, so the second test keeps those
    // final bytes.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        size += static_cast<std::uint64_t>(in.gcount());
    }
    return hash;
}

void takeFiles(Snapshot& s) {
    const machine::Machine& m = machine::current();
    for (const machine::Drive& drive : m.profile().drives) {
        const stdfs::path root = m.hostFolder(drive);
        // Skips drives mapped to the host's root or to no folder, so the walk never covers the
        // whole host file system.
        if (root == "/" || root.empty()) continue;
        std::error_code ec;
        // With the error_code overloads, any error opening or advancing ends this drive's walk
        // quietly, keeping the entries already taken.
        for (auto it = stdfs::recursive_directory_iterator(root, ec);
             !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
            // Entries are keyed by the machine's path, not the host path, so snapshots compare in
            // the machine's terms.
            const std::string path = fs::machinePath(it->path());
            FileState f;
            f.folder = it->is_directory();
            // Folders keep the default hash and size.
            if (!f.folder) f.hash = hashOf(it->path(), f.size);
            f.attributes = fs::getAttributes(path);
            f.shortName = fs::givenShortName(path);
            // A short name equal to the long name, ignoring case, is recorded as none. For
            // example, README keeps no short name README.
            if (text::equalsNoCase(f.shortName, fs::fileNamePart(path))) f.shortName.clear();
            s.files[path] = f;
        }
    }
}

// Each nested key is recorded under its full name, built as parent name, backslash, subkey name.
// Values are enumerated from index 0 until the first status that is not Success. A subkey that
// fails to open is left out together with its subtree.
void takeKey(Snapshot& s, const registry::Key& key, const std::string& name) {
    // operator[] creates the entry even for a key with no values, so empty keys still show as
    // added or removed.
    auto& values = s.keys[name];
    std::string valueName;
    Value value;
    for (std::size_t i = 0;
         registry::enumValue(key, i, valueName, value) == registry::Status::Success; ++i)
        values[valueName] = value;
    std::vector<std::string> subKeys;
    registry::subKeyNames(key, subKeys);
    for (const std::string& sub : subKeys) {
        registry::Key child;
        if (registry::openKey(key, sub, child) == registry::Status::Success)
            takeKey(s, child, name + "\\" + sub);
    }
}

void takeRegistry(Snapshot& s) {
    using registry::Root;
    // The other roots are views of these.
    for (Root root : {Root::LocalMachine, Root::CurrentUser, Root::Users, Root::DynData})
        takeKey(s, registry::rootKey(root), registry::rootName(root));
}

void takeRunTime(Snapshot& s) {
    // Renames are stored as text so difference compares strings. An empty target reads as a
    // deletion, and "(replacing)" is added only when there is a target.
    for (const fs::PendingRename& r : fs::pendingRenames())
        s.pendingRenames.push_back(r.from + " -> " + (r.to.empty() ? "(deleted)" : r.to) +
                                   (r.replace && !r.to.empty() ? " (replacing)" : ""));
    s.restartMark = machine::restartRequested();
    registry::Key services;
    // Without the services key, service states stay empty; the renames and restart mark are
    // already recorded.
    if (registry::openKey(registry::rootKey(registry::Root::LocalMachine), process::kServicesKey,
                          services) != registry::Status::Success)
        return;
    std::vector<std::string> names;
    registry::subKeyNames(services, names);
    const process::ServiceHandle manager = process::OpenSCManager("");
    for (const std::string& name : names) {
        const process::ServiceHandle service = process::OpenService(manager, name);
        process::ServiceStatus status;
        // Services that cannot be opened or queried are left out, so a later diff reports them as
        // added or removed.
        if (service.valid && process::QueryServiceStatus(service, status))
            s.services[name] = status.currentState;
    }
}

std::string attributeLetters(std::uint32_t a) {
    std::string out;
    // The directory bit is cleared so folders are not flagged. Letters come in fixed order:
    // read-only plus archive gives "RA", and no bits gives "none".
    a &= ~fs::kAttrDirectory;
    for (const auto& [bit, letter] : {std::pair{fs::kAttrReadOnly, 'R'},
                                      {fs::kAttrHidden, 'H'},
                                      {fs::kAttrSystem, 'S'},
                                      {fs::kAttrArchive, 'A'},
                                      {fs::kAttrNormal, 'N'}})
        if (a & bit) out += letter;
    return out.empty() ? "none" : out;
}

std::string describe(const FileState& f) {
    std::string out = f.folder ? "" : ", " + std::to_string(f.size) + " bytes";
    const std::uint32_t shown = f.attributes & ~fs::kAttrDirectory;
    // Files always show attributes, even "none"; folders show them only when a bit other than
    // directory is set.
    if (!f.folder || shown) out += ", attributes " + attributeLetters(shown);
    if (!f.shortName.empty()) out += ", short name " + f.shortName;
    return out;
}

// Quote and backslash get a backslash; bytes below 0x20 become \xHH, so a tab gives \x09. Bytes
// from 0x80 up pass unchanged.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string describe(const Value& v) {
    switch (v.type) {
    case ValueType::String:
        return "REG_SZ " + quoted(registry::textOf(v));
    case ValueType::ExpandString:
        return "REG_EXPAND_SZ " + quoted(registry::textOf(v));
    case ValueType::Dword:
        // A Dword that dwordOf cannot read falls out of the switch into the hex dump.
        if (auto n = registry::dwordOf(v)) return "REG_DWORD " + std::to_string(*n);
        break;
    case ValueType::MultiString: {
        std::string out = "REG_MULTI_SZ";
        const char* separator = " ";
        for (const std::string& part : registry::stringsOf(v)) {
            out += separator + quoted(part);
            separator = ", ";
        }
        return out;
    }
    default:
        break;
    }
    // Other types print their numeric type, then each data byte as two hex digits, as in "type 3
    // 01 FF".
    std::string out = "type " + std::to_string(static_cast<std::uint32_t>(v.type));
    for (unsigned char c : v.data) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", c);
        out += hex;
    }
    return out;
}

std::string valueName(const std::string& key, const std::string& name) {
    // An empty name is the key's default value.
    return key + " " + (name.empty() ? std::string("(default)") : quoted(name));
}

// Calls added, removed and changed for the entries of two maps, merged in key order.
template <class Map, class Added, class Removed, class Changed>
void compare(const Map& before, const Map& after, Added added, Removed removed, Changed changed) {
    // Both maps are walked with before's comparator, so they must share one ordering.
    const auto less = before.key_comp();
    auto a = before.begin();
    auto b = after.begin();
    while (a != before.end() || b != after.end()) {
        // Before's entry is removed when after is exhausted or its key sorts first. With before
        // {a, c} and after {b, c}: a is removed, b is added, and the two c entries are compared.
        if (b == after.end() || (a != before.end() && less(a->first, b->first))) {
            removed(a->first, a->second);
            ++a;
        } else if (a == before.end() || less(b->first, a->first)) {
            added(b->first, b->second);
            ++b;
        } else {
            // Keys are equal under the comparator; changed is called only when the values differ
            // by operator==.
            if (!(a->second == b->second)) changed(a->first, a->second, b->second);
            ++a;
            ++b;
        }
    }
}

void fileLines(const Snapshot& a, const Snapshot& b, std::vector<std::string>& out) {
    auto kind = [](const FileState& f) { return std::string(f.folder ? "folder " : "file "); };
    compare(
        a.files, b.files,
        [&](const std::string& path, const FileState& f) {
            out.push_back("added " + kind(f) + path + describe(f));
        },
        [&](const std::string& path, const FileState& f) {
            out.push_back("removed " + kind(f) + path);
        },
        [&](const std::string& path, const FileState& was, const FileState& is) {
            const std::string head = "changed " + kind(is) + path + ": ";
            // A switch between file and folder is reported alone, with no other field lines.
            if (was.folder != is.folder) {
                out.push_back(head + (is.folder ? "now a folder" : "now a file"));
                return;
            }
            // The hash is checked only when sizes match, so a size change is never also reported
            // as a byte change.
            if (was.size != is.size)
                out.push_back(head + std::to_string(was.size) + " -> " + std::to_string(is.size) +
                              " bytes");
            else if (was.hash != is.hash)
                out.push_back(head + "bytes");
            if (was.attributes != is.attributes)
                out.push_back(head + "attributes " + attributeLetters(was.attributes) + " -> " +
                              attributeLetters(is.attributes));
            if (was.shortName != is.shortName)
                out.push_back(head + "short name " +
                              (was.shortName.empty() ? "none" : was.shortName) + " -> " +
                              (is.shortName.empty() ? "none" : is.shortName));
        });
}

void registryLines(const Snapshot& a, const Snapshot& b, std::vector<std::string>& out) {
    using Values = std::map<std::string, Value, NoCaseLess>;
    // An empty map, so an added key lists every value it has as added.
    const Values none;
    auto valueLines = [&](const std::string& key, const Values& was, const Values& is) {
        compare(
            was, is,
            [&](const std::string& n, const Value& v) {
                out.push_back("added value " + valueName(key, n) + ": " + describe(v));
            },
            [&](const std::string& n, const Value&) {
                out.push_back("removed value " + valueName(key, n));
            },
            [&](const std::string& n, const Value& v, const Value& w) {
                out.push_back("changed value " + valueName(key, n) + ": " + describe(v) + " -> " +
                              describe(w));
            });
    };
    compare(
        a.keys, b.keys,
        [&](const std::string& key, const Values& values) {
            out.push_back("added key " + key);
            valueLines(key, none, values);
        },
        [&](const std::string& key, const Values&) { out.push_back("removed key " + key); },
        valueLines);
}

void runTimeLines(const Snapshot& a, const Snapshot& b, std::vector<std::string>& out) {
    // Each rename line appears only when its text is absent from the other list.
    if (a.pendingRenames != b.pendingRenames) {
        const std::multiset<std::string> was(a.pendingRenames.begin(), a.pendingRenames.end());
        const std::multiset<std::string> is(b.pendingRenames.begin(), b.pendingRenames.end());
        for (const std::string& r : a.pendingRenames)
            if (!is.count(r)) out.push_back("removed pending rename " + r);
        for (const std::string& r : b.pendingRenames)
            if (!was.count(r)) out.push_back("added pending rename " + r);
        // The same renames in a different order produce only this line.
        if (was == is) out.push_back("pending renames reordered");
    }
    if (a.restartMark != b.restartMark)
        out.push_back(b.restartMark ? "restart mark set" : "restart mark removed");
    compare(
        a.services, b.services,
        [&](const std::string& n, std::uint32_t s) {
            out.push_back("added service " + n + ": " + process::serviceStateName(s));
        },
        [&](const std::string& n, std::uint32_t) { out.push_back("removed service " + n); },
        [&](const std::string& n, std::uint32_t was, std::uint32_t is) {
            out.push_back("changed service " + n + ": " + process::serviceStateName(was) + " -> " +
                          process::serviceStateName(is));
        });
}

} // namespace

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    const int c = text::compareNoCase(a, b);
    // Ties are broken case-sensitively, so "Run" and "RUN" stay distinct entries rather than
    // merging into one.
    return c != 0 ? c < 0 : a < b;
}

Snapshot takeSnapshot() {
    Snapshot s;
    takeFiles(s);
    takeRegistry(s);
    takeRunTime(s);
    return s;
}

std::vector<std::string> difference(const Snapshot& before, const Snapshot& after) {
    std::vector<std::string> out;
    // Lines are appended in a fixed order: files, then registry, then run-time state.
    fileLines(before, after, out);
    registryLines(before, after, out);
    runTimeLines(before, after, out);
    return out;
}

} // namespace kv::e2e
