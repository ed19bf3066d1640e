/*
 * Maps the public registry calls onto HiveStore objects, one for each hive file in the hive
 * folder. A predefined root is a hive file plus a base path inside it, so ClassesRoot,
 * LocalMachine and CurrentConfig share machine.hive. Every public call except lostChanges takes
 * one process-wide mutex and runs configured(), which switches to and seeds the current machine's
 * folder when none was set. It then resolves the key to its hive and full path, and runs a read or
 * modify lambda on the tree. Stores are cached per file path and dropped whenever the folder
 * changes.
 */
#include "platform/registry/registry.h"

#include "platform/registry/internal/hive_store.h"
#include "platform/registry/internal/seed.h"
#include "platform/system/machine.h"
#include "platform/text/ansi.h"

#include <cctype>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace kv::registry {
namespace {

using internal::HiveStore;
using internal::KeyNode;

struct RootInfo {
    Root root;
    const char* name;
    const char* hive; // file name in the hive folder
    const char* base; // the root's key path inside its hive
};

// Three roots share machine.hive; index 1, HKEY_CURRENT_USER, is also what infoOf falls back to.
constexpr RootInfo kRoots[] = {
    {Root::ClassesRoot, "HKEY_CLASSES_ROOT", "machine.hive", "Software\\Classes"},
    {Root::CurrentUser, "HKEY_CURRENT_USER", "user.hive", ""},
    {Root::LocalMachine, "HKEY_LOCAL_MACHINE", "machine.hive", ""},
    {Root::Users, "HKEY_USERS", "users.hive", ""},
    {Root::CurrentConfig, "HKEY_CURRENT_CONFIG", "machine.hive",
     "System\\CurrentControlSet\\Hardware Profiles\\Current"},
    {Root::DynData, "HKEY_DYN_DATA", "dyndata.hive", ""},
};

// A Root value not listed falls back to kRoots[1], HKEY_CURRENT_USER in user.hive.
const RootInfo& infoOf(Root root) {
    for (const RootInfo& info : kRoots)
        if (info.root == root) return info;
    return kRoots[1];
}

// Every field is read and changed only under `mutex`.
struct State {
    std::mutex mutex;
    std::string folder;
    bool explicitFolder = false; // set by setHiveFolder; else the current machine's
    // Keyed by full file path. Clearing it destroys the stores, their cached trees and their
    // memory of reports already made.
    std::map<std::string, std::unique_ptr<HiveStore>> hives;
};

State& state() {
    static State s;
    return s;
}

// A key resolved to its hive and its full path there; the first `baseDepth` components are
// the root's own path, which always exists and cannot be deleted.
struct Resolved {
    // Valid only while the state mutex is held and the folder does not change.
    HiveStore* hive = nullptr;
    std::vector<std::string> path;
    std::size_t baseDepth = 0;
    // key.path's components followed by subKey's; used to build the Key handed back.
    std::vector<std::string> relative; // the path below the root
};

// The caller holds the state mutex. For folder "/m/reg" and "user.hive", the store is created for
// "/m/reg/user.hive" on first request and reused after.
HiveStore& hiveFile(const char* name) {
    State& s = state();
    auto& slot = s.hives[s.folder + '/' + name];
    if (!slot) slot = std::make_unique<HiveStore>(s.folder + '/' + name);
    return *slot;
}

// For ClassesRoot the base splits into two components, so baseDepth is 2. A key path of one
// component plus a subKey of two then give a five-component path and a three-component relative.
Resolved resolve(const Key& key, std::string_view subKey) {
    const RootInfo& info = infoOf(key.root);
    Resolved r;
    r.hive = &hiveFile(info.hive);
    r.path = internal::splitPath(info.base);
    r.baseDepth = r.path.size();
    r.relative = internal::splitPath(key.path);
    for (std::string& part : internal::splitPath(subKey))
        r.relative.push_back(std::move(part));
    r.path.insert(r.path.end(), r.relative.begin(), r.relative.end());
    return r;
}

// The node of the path; a root whose own key is missing counts as an empty key.
const KeyNode* findNode(const KeyNode& root, const Resolved& r, bool& isEmptyRoot) {
    // isEmptyRoot is true only when nothing is found and the path is the root's base itself, such
    // as HKEY_CURRENT_CONFIG before its base key was ever created.
    const KeyNode* node = internal::find(root, r.path);
    isEmptyRoot = !node && r.path.size() == r.baseDepth;
    return node;
}

KeyNode* ensureRoot(KeyNode& root, const Resolved& r, bool& changed) {
    KeyNode* node = internal::find(root, r.path);
    // A missing key below the base yields nullptr, so setValue fails with FileNotFound instead of
    // creating it.
    if (node || r.path.size() != r.baseDepth) return node;
    node = &root;
    // Only the root's own base chain is built here; changed is passed to childOrCreate, as
    // createKey uses it to learn whether a node was made.
    for (const std::string& part : r.path)
        node = &node->childOrCreate(part, changed);
    return node;
}

// Without a folder of its own the registry is the current machine's, seeded on first use.
bool configured() {
    // The caller holds the state mutex. An explicit empty folder makes every call fail with
    // RegistryIoFailed. Otherwise the machine's folder is re-read on each call; when it differs,
    // cached stores are dropped and both hives are seeded again.
    State& s = state();
    if (s.explicitFolder) return !s.folder.empty();
    const machine::Machine& m = machine::current();
    const std::string folder = m.registryFolder().string();
    if (folder == s.folder) return true;
    s.hives.clear();
    s.folder = folder;
    const machine::Profile profile = m.profile();
    // The seeders' results decide whether anything is saved. modify()'s status is ignored, so a
    // failed seed does not stop the call that triggered it.
    hiveFile("machine.hive").modify([&](KeyNode& root, bool& changed) {
        changed = internal::seedMachineHive(root, profile);
        return Status::Success;
    });
    hiveFile("user.hive").modify([&](KeyNode& root, bool& changed) {
        changed = internal::seedUserHive(root, profile);
        return Status::Success;
    });
    return true;
}

} // namespace

Key rootKey(Root root) {
    return Key{root, {}};
}

// Compared without regard to case against the six full names; short forms are not accepted.
std::optional<Root> rootByName(std::string_view name) {
    for (const RootInfo& info : kRoots)
        if (text::equalsNoCase(name, info.name)) return info.root;
    return std::nullopt;
}

std::string rootName(Root root) {
    return infoOf(root).name;
}

Status openKey(const Key& parent, std::string_view subKey, Key& result) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    const Resolved r = resolve(parent, subKey);
    const Status status = r.hive->read([&](const KeyNode& root) {
        bool emptyRoot = false;
        // || binds tighter than ?:, and findNode sets emptyRoot before it is tested, so a found
        // node or an empty root both give Success.
        return findNode(root, r, emptyRoot) || emptyRoot ? Status::Success : Status::FileNotFound;
    });
    // The path is rebuilt from components, so the result uses joinPath's separators rather than
    // the caller's text.
    if (status == Status::Success) result = Key{parent.root, internal::joinPath(r.relative)};
    return status;
}

Status createKey(const Key& parent, std::string_view subKey, Key& result, bool* created) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    const Resolved r = resolve(parent, subKey);
    bool isNew = false;
    const Status status = r.hive->modify([&](KeyNode& root, bool& changed) {
        KeyNode* node = &root;
        // Walks every component, the base included, creating any that are missing; changed
        // collects them so an existing key causes no save.
        for (std::size_t i = 0; i < r.path.size(); ++i) {
            bool made = false;
            node = &node->childOrCreate(r.path[i], made);
            changed = changed || made;
            // Only the last component decides `created`, and only below the base. Creating
            // CurrentConfig's missing base key reports false, since its last index 3 is below
            // baseDepth 4.
            if (i + 1 == r.path.size()) isNew = made && i >= r.baseDepth;
        }
        return Status::Success;
    });
    if (status == Status::Success) {
        result = Key{parent.root, internal::joinPath(r.relative)};
        if (created) *created = isNew;
    }
    return status;
}

// Any failure, including an unreadable hive, reads as a missing key.
bool keyExists(const Key& key) {
    Key opened;
    return openKey(key, "", opened) == Status::Success;
}

Status queryValue(const Key& key, std::string_view name, Value& result) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    const Resolved r = resolve(key, "");
    // The value is copied out inside the read, while the cached tree still matches the file.
    return r.hive->read([&](const KeyNode& root) {
        bool emptyRoot = false;
        const KeyNode* node = findNode(root, r, emptyRoot);
        const internal::NamedValue* v = node ? node->findValue(name) : nullptr;
        if (!v) return Status::FileNotFound;
        result = v->value;
        return Status::Success;
    });
}

Status setValue(const Key& key, std::string_view name, const Value& value) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    const Resolved r = resolve(key, "");
    return r.hive->modify([&](KeyNode& root, bool& changed) {
        // The key must exist, except a root's base key, which is created on the first write.
        KeyNode* node = ensureRoot(root, r, changed);
        if (!node) return Status::FileNotFound;
        if (internal::NamedValue* v = node->findValue(name)) {
            // Writing an equal value leaves changed false, so the file is not rewritten.
            if (!(v->value == value)) {
                v->value = value;
                changed = true;
            }
        } else {
            // Appended at the end, which gives enumValue its first-set order.
            node->values.push_back({std::string(name), value});
            changed = true;
        }
        return Status::Success;
    });
}

Status deleteValue(const Key& key, std::string_view name) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    const Resolved r = resolve(key, "");
    return r.hive->modify([&](KeyNode& root, bool& changed) {
        // Uses find rather than findNode, so a root whose base key is missing gives FileNotFound.
        KeyNode* node = internal::find(root, r.path);
        if (!node) return Status::FileNotFound;
        for (auto it = node->values.begin(); it != node->values.end(); ++it) {
            if (text::equalsNoCase(it->name, name)) {
                // Returns right after erasing, so the invalidated iterator is never advanced.
                node->values.erase(it);
                changed = true;
                return Status::Success;
            }
        }
        return Status::FileNotFound;
    });
}

namespace {

// Deletes the last component of r.path from its parent; `tree` allows subkeys.
Status deleteLast(const Resolved& r, bool tree) {
    // A path at or above the base is a root or its base key, which cannot be deleted; deleteKey on
    // rootKey(LocalMachine) with an empty subKey has path size 0 and gets AccessDenied.
    if (r.path.size() <= r.baseDepth) return Status::AccessDenied;
    return r.hive->modify([&](KeyNode& root, bool& changed) {
        KeyNode* parent =
            internal::find(root, std::vector<std::string>(r.path.begin(), r.path.end() - 1));
        if (!parent) return Status::FileNotFound;
        const auto it = parent->subkeys.find(r.path.back());
        if (it == parent->subkeys.end()) return Status::FileNotFound;
        // Only subkeys block a plain delete; values do not.
        if (!tree && !it->second->subkeys.empty()) return Status::AccessDenied;
        parent->subkeys.erase(it);
        changed = true;
        return Status::Success;
    });
}

} // namespace

Status deleteKey(const Key& parent, std::string_view subKey) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    return deleteLast(resolve(parent, subKey), false);
}

Status deleteTree(const Key& parent, std::string_view subKey) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    const Resolved r = resolve(parent, subKey);
    // Tests subKey itself, not the resolved path, so an empty subKey empties parent in place even
    // when parent has a path of its own.
    if (!internal::splitPath(subKey).empty()) return deleteLast(r, true);
    if (r.path.size() <= r.baseDepth) return Status::AccessDenied;
    return r.hive->modify([&](KeyNode& root, bool& changed) {
        KeyNode* node = internal::find(root, r.path);
        if (!node) return Status::FileNotFound;
        // Emptying an already empty key saves nothing.
        changed = !node->values.empty() || !node->subkeys.empty();
        *node = KeyNode{};
        return Status::Success;
    });
}

namespace {

// Shared by the enumeration calls. A root whose base key is missing is presented as the static
// empty node, so enumerating it gives NoMoreItems rather than FileNotFound.
template <typename Fn> Status readKey(const Key& key, Fn fn) {
    std::lock_guard guard(state().mutex);
    if (!configured()) return Status::RegistryIoFailed;
    const Resolved r = resolve(key, "");
    return r.hive->read([&](const KeyNode& root) {
        bool emptyRoot = false;
        const KeyNode* node = findNode(root, r, emptyRoot);
        static const KeyNode empty;
        if (!node && !emptyRoot) return Status::FileNotFound;
        return fn(node ? *node : empty);
    });
}

} // namespace

Status enumKey(const Key& key, std::size_t index, std::string& name) {
    return readKey(key, [&](const KeyNode& node) {
        if (index >= node.subkeys.size()) return Status::NoMoreItems;
        // std::next walks the map from the start, so each call costs time linear in index.
        name = std::next(node.subkeys.begin(), static_cast<std::ptrdiff_t>(index))->first;
        return Status::Success;
    });
}

Status enumValue(const Key& key, std::size_t index, std::string& name, Value& value) {
    return readKey(key, [&](const KeyNode& node) {
        if (index >= node.values.size()) return Status::NoMoreItems;
        name = node.values[index].name;
        value = node.values[index].value;
        return Status::Success;
    });
}

Status subKeyNames(const Key& key, std::vector<std::string>& names) {
    return readKey(key, [&](const KeyNode& node) {
        // Cleared only once the key was found; on failure the caller's vector is left as it was.
        names.clear();
        for (const auto& entry : node.subkeys)
            names.push_back(entry.first);
        return Status::Success;
    });
}

Status valueNames(const Key& key, std::vector<std::string>& names) {
    return readKey(key, [&](const KeyNode& node) {
        names.clear();
        for (const auto& v : node.values)
            names.push_back(v.name);
        return Status::Success;
    });
}

void setHiveFolder(std::string hostFolder) {
    std::lock_guard guard(state().mutex);
    // "/m/reg//" becomes "/m/reg"; a lone "/" is kept.
    while (hostFolder.size() > 1 && hostFolder.back() == '/')
        hostFolder.pop_back();
    // Stores are dropped only for a different folder, so setting the same one keeps cached trees.
    if (hostFolder != state().folder) state().hives.clear();
    state().folder = std::move(hostFolder);
    state().explicitFolder = true;
}

std::vector<std::string> openHives() {
    // One root for each of the four hive files; keyExists's results are ignored, since loading a
    // hive is what makes its reports.
    for (Root root : {Root::LocalMachine, Root::CurrentUser, Root::Users, Root::DynData})
        keyExists(rootKey(root));
    std::vector<std::string> sentences;
    // Returns every store's reports since the last take, including those made by earlier calls.
    for (std::string& report : internal::takeReports()) {
        if (!report.empty()) report[0] = static_cast<char>(std::toupper(report[0]));
        sentences.push_back(report + ".");
    }
    return sentences;
}

// Without an explicit folder this is empty until the first call has run configured().
std::string hiveFolder() {
    std::lock_guard guard(state().mutex);
    return state().folder;
}

void resetForTests() {
    std::lock_guard guard(state().mutex);
    state().hives.clear();
    state().folder.clear();
    state().explicitFolder = false;
    // The hook is cleared along with the state, so one test's hook cannot split another test's
    // save.
    internal::setSaveHookForTests(nullptr);
    internal::takeReports();
    internal::clearLostChanges();
}

// Takes no state mutex; the internal list is guarded by its own.
std::vector<LostChange> lostChanges() {
    return internal::lostChanges();
}

} // namespace kv::registry
