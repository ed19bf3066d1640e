#include "platform/fs/internal/table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/system/host_files.h"
#include "platform/system/machine.h"

namespace kv::fs::internal {

namespace {

std::filesystem::path tablePath(char drive) {
    return kv::machine::current().tableFolder() / (std::string(1, drive) + ".table");
}

// Line: short name, tab, attributes ("-" for none), tab, key. A key's last line holds: a
// single change is appended as one line, and a line with neither a name nor attributes
// drops the key. A last line without its line break is one being appended (or cut short
// by a killed process) and is left out.
void parseLines(Table& t, std::string_view text) {
    std::size_t pos = 0;
    for (std::size_t end; (end = text.find('\n', pos)) != std::string_view::npos; pos = end + 1) {
        const std::string_view line = text.substr(pos, end - pos);
        const std::size_t a = line.find('\t');
        const std::size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
        if (b == std::string_view::npos) continue;
        TableEntry e;
        e.shortName = std::string(line.substr(0, a));
        const std::string_view attrs = line.substr(a + 1, b - a - 1);
        if (attrs != "-") {
            unsigned value = 0;
            auto [p, ec] = std::from_chars(attrs.data(), attrs.data() + attrs.size(), value);
            if (ec == std::errc()) {
                e.hasAttributes = true;
                e.attributes = value;
            }
        }
        std::string key(line.substr(b + 1));
        if (e.shortName.empty() && !e.hasAttributes)
            t.erase(key);
        else
            t[std::move(key)] = std::move(e);
    }
}

// The length of text's whole lines.
std::size_t wholeLines(std::string_view text) {
    const std::size_t last = text.rfind('\n');
    return last == std::string_view::npos ? 0 : last + 1;
}

// The tables last read, by file, and how far: a table read again is parsed only past the
// whole lines read before while it is the same file (device and inode) that grew and still
// ends its old part with the same bytes (lines were appended), and anew when not (it was
// replaced). A change made by this process under the table's lock is applied to it as well.
struct Parsed {
    dev_t dev = 0;
    ino_t ino = 0;
    std::uint64_t size = 0; // bytes of the whole lines parsed
    std::size_t lines = 0;  // lines among them
    std::string end;        // the last bytes of them (up to kEndBytes)
    bool partial = false;   // a part of a line followed them
    std::shared_ptr<Table> table;
};
constexpr std::size_t kEndBytes = 64;
std::mutex gParsedMutex;
std::map<std::string, Parsed> gParsed;

// Reads from `from` to the end of the file, whose size was `size` when looked at (read on
// past it should the file have grown since).
bool readFrom(int fd, std::uint64_t from, std::uint64_t size, std::string& out) {
    out.clear();
    char buf[65536];
    for (;;) {
        const std::uint64_t at = from + out.size();
        const std::size_t want =
            at < size ? std::size_t(std::min<std::uint64_t>(size - at, sizeof buf)) : sizeof buf;
        const ssize_t n = ::pread(fd, buf, want, off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        out.append(buf, std::size_t(n));
        if (n == 0 || from + out.size() == size) return true;
    }
}

// Notes text's whole lines, parsed into known's table, as read after what known held.
void take(Parsed& known, std::string_view text) {
    const std::size_t whole = wholeLines(text);
    known.partial = whole < text.size();
    if (whole == 0) return;
    if (known.table.use_count() > 1) // still held by a reader: changed on a copy
        known.table = std::make_shared<Table>(*known.table);
    parseLines(*known.table, text.substr(0, whole));
    known.lines += std::size_t(std::count(text.begin(), text.begin() + long(whole), '\n'));
    known.size += whole;
    known.end += text.substr(whole > kEndBytes ? whole - kEndBytes : 0, std::min(whole, kEndBytes));
    if (known.end.size() > kEndBytes) known.end.erase(0, known.end.size() - kEndBytes);
}

// Brings known up to the table file (empty when it is missing).
kv::machine::HostRead load(const std::filesystem::path& p, Parsed& known) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        known = Parsed{.table = std::make_shared<Table>()};
        return errno == ENOENT || errno == ENOTDIR ? kv::machine::HostRead::Missing
                                                   : kv::machine::HostRead::Unreadable;
    }
    struct stat st;
    std::string text;
    bool ok = ::fstat(fd, &st) == 0;
    const bool grew = ok && known.table && st.st_dev == known.dev && st.st_ino == known.ino &&
                      std::uint64_t(st.st_size) >= known.size;
    const std::uint64_t size = ok ? std::uint64_t(st.st_size) : 0;
    if (grew && (ok = readFrom(fd, known.size - known.end.size(), size, text)) &&
        text.compare(0, known.end.size(), known.end) == 0) {
        take(known, std::string_view(text).substr(known.end.size()));
    } else if (ok && (ok = readFrom(fd, 0, size, text))) {
        known = Parsed{.dev = st.st_dev, .ino = st.st_ino, .table = std::make_shared<Table>()};
        take(known, text);
    }
    ::close(fd);
    if (!ok) known = Parsed{.table = std::make_shared<Table>()};
    return ok ? kv::machine::HostRead::Ok : kv::machine::HostRead::Unreadable;
}

// The record of a table file, made under gParsedMutex.
Parsed& record(const std::filesystem::path& p) {
    if (gParsed.size() > 8 && !gParsed.count(p.string())) gParsed.clear();
    return gParsed[p.string()];
}

void formatLine(std::string& out, const std::string& key, const TableEntry& e) {
    out += e.shortName;
    out += '\t';
    out += e.hasAttributes ? std::to_string(e.attributes) : std::string("-");
    out += '\t';
    out += key;
    out += '\n';
}

bool empty(const TableEntry& e) {
    return e.shortName.empty() && !e.hasAttributes;
}

bool same(const TableEntry& a, const TableEntry& b) {
    return a.shortName == b.shortName && a.hasAttributes == b.hasAttributes &&
           (!a.hasAttributes || a.attributes == b.attributes);
}

// How many keys before and after differ in (counting to 2 at most); line is the one that
// turns before into after when they differ in one.
int changedKeys(const Table& before, const Table& after, std::string& line) {
    int changes = 0;
    auto note = [&](const std::string& key, const TableEntry& e) {
        if (++changes == 1) formatLine(line, key, e);
    };
    auto b = before.begin(), a = after.begin();
    while ((b != before.end() || a != after.end()) && changes < 2) {
        if (a != after.end() && empty(a->second)) {
            ++a;
        } else if (b == before.end() || (a != after.end() && a->first < b->first)) {
            note(a->first, a->second);
            ++a;
        } else if (a == after.end() || b->first < a->first) {
            note(b->first, TableEntry{});
            ++b;
        } else {
            if (!same(a->second, b->second)) note(a->first, a->second);
            ++a;
            ++b;
        }
    }
    return changes;
}

// Appends a line to the table file; false when it could not be written whole.
bool appendLine(const std::filesystem::path& p, const std::string& line) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const ssize_t n = ::write(fd, line.data(), line.size());
    const bool ok = ::close(fd) == 0 && n == ssize_t(line.size());
    return ok;
}

std::string format(const Table& t) {
    std::string out;
    for (const auto& [key, e] : t)
        if (!empty(e)) formatLine(out, key, e);
    return out;
}

} // namespace

std::shared_ptr<const Table> readTable(char drive) {
    const std::filesystem::path p = tablePath(drive);
    std::lock_guard<std::mutex> lock(gParsedMutex);
    load(p, record(p));
    return record(p).table;
}

void forgetReadTables() {
    std::lock_guard<std::mutex> lock(gParsedMutex);
    gParsed.clear();
}

namespace {

// What the table file held when read under its lock.
struct FileState {
    std::uint64_t size = 0;
    std::size_t lines = 0;
    bool partial = false;
};

// Under the table's lock: the table as the file holds it now, or nullptr when the file exists
// but cannot be read (it is then never replaced: its names would be lost).
std::shared_ptr<const Table> lockedTable(const std::filesystem::path& p, FileState& state) {
    std::lock_guard<std::mutex> lock(gParsedMutex);
    Parsed& known = record(p);
    if (load(p, known) == kv::machine::HostRead::Unreadable) return nullptr;
    state = {known.size, known.lines, known.partial};
    return known.table;
}

// Notes in the record of the file that this process appended line to it (under its lock).
void noteAppended(const std::filesystem::path& p, const FileState& state, std::string_view line) {
    std::lock_guard<std::mutex> lock(gParsedMutex);
    Parsed& known = record(p);
    if (known.table && known.size == state.size && !known.partial) take(known, line);
}

// Writes the change of `after` from `before`, which the file held as `state` tells: one key
// changed is appended as one line while the file holds no more than about twice as many
// lines as entries; any other change replaces the file whole. Neither is flushed to disk
// (the files the table describes are not either); a process killed at any point leaves the
// old table or the new one. The record of the file takes `after`.
bool save(const std::filesystem::path& p, const FileState& state, const Table& before,
          Table& after) {
    std::string line;
    const int changes = changedKeys(before, after, line);
    if (changes == 0 && !state.partial) return true;
    const bool append = changes == 1 && !state.partial && state.lines <= 2 * after.size() + 64;
    const std::string text = append ? line : format(after);
    const bool ok = append ? appendLine(p, line) : kv::machine::replaceHostFile(p, text);
    std::lock_guard<std::mutex> lock(gParsedMutex);
    Parsed& known = record(p);
    struct stat st;
    if (!ok || ::stat(p.c_str(), &st) != 0 || (append && known.size != state.size)) {
        known = Parsed{};
        return ok;
    }
    std::erase_if(after, [](const auto& entry) { return empty(entry.second); });
    if (!append) known = Parsed{.dev = st.st_dev, .ino = st.st_ino};
    known.table = std::make_shared<Table>(std::move(after));
    known.lines += std::size_t(std::count(text.begin(), text.end(), '\n'));
    known.size += text.size();
    known.end += text;
    if (known.end.size() > kEndBytes) known.end.erase(0, known.end.size() - kEndBytes);
    return true;
}

// Runs work with the table's file lock held.
bool underLock(const std::filesystem::path& p, const std::function<bool()>& work) {
    std::filesystem::path lockPath = p;
    lockPath += ".lock";
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 && errno == ENOENT) { // the machine's first table: make its folder
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
        lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (lock < 0) return false;
    ::flock(lock, LOCK_EX);
    const bool ok = work();
    ::close(lock); // lets the lock go
    return ok;
}

} // namespace

bool updateTable(char drive, const std::function<bool(Table&)>& change) {
    const std::filesystem::path p = tablePath(drive);
    return underLock(p, [&] {
        FileState state;
        const std::shared_ptr<const Table> before = lockedTable(p, state);
        if (!before) return false;
        Table after = *before;
        return !change(after) || save(p, state, *before, after);
    });
}

bool updateEntry(char drive, const std::string& key,
                 const std::function<bool(TableEntry&)>& change) {
    const std::filesystem::path p = tablePath(drive);
    return underLock(p, [&] {
        FileState state;
        std::shared_ptr<const Table> before = lockedTable(p, state);
        if (!before) return false;
        const auto it = before->find(key);
        const bool had = it != before->end();
        TableEntry e = had ? it->second : TableEntry{};
        if (!change(e)) return true;
        const std::size_t entries = before->size() + (!had && !empty(e)) - (had && empty(e));
        if (!state.partial && (had ? same(e, it->second) : empty(e))) return true;
        if (state.partial || state.lines > 2 * entries + 64) {
            Table after = *before;
            after[key] = e;
            return save(p, state, *before, after);
        }
        // One key changed: one line appended, and the table kept taken on without a copy.
        before.reset();
        std::string line;
        formatLine(line, key, e);
        if (!appendLine(p, line)) return false;
        noteAppended(p, state, line);
        return true;
    });
}

bool isChildKey(const std::string& folderKey, const std::string& key) {
    if (folderKey.empty()) return !key.empty() && key.find('/') == std::string::npos;
    return key.size() > folderKey.size() + 1 && key.compare(0, folderKey.size(), folderKey) == 0 &&
           key[folderKey.size()] == '/' && key.find('/', folderKey.size() + 1) == std::string::npos;
}

} // namespace kv::fs::internal
