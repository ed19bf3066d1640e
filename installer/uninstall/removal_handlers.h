#pragma once
// The handlers of the removal's items: files, folders, registry keys and the operation
// records of the uninstall script. File and folder items are used as written.

#include "installer/uninstall/lowered_shared_files.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::installer::uninstall {

// What handling an item came to: skipped silently (no log line), done, or failed.
enum class ItemResult { Skipped, Done, Failed };
using ItemHandler = std::function<ItemResult(const std::string&)>;

// What the handlers consult and what the shared-file phase leaves for the later ones.
struct RemovalRules {
    std::vector<std::string> keptDirs;        // DONT_REMOVE_DIR: nothing below them goes
    std::vector<std::string> forgivenDirs;    // AVOID_ERR_REMOVE_DIR
    std::vector<std::string> readOnlyFiles;   // REMOVE_READONLY_FILE
    std::vector<std::string> keptSharedFiles; // shared files another product still counts
    LoweredSharedFiles lowered; // the shared files whose counts this or an earlier run lowered
};

// A shared file, wherever it lies: its count lowered (recorded first, and not again when an
// earlier run recorded and lowered it), the file deleted once no product counts it (its
// attributes cleared first when it is also a read-only item); kept files are remembered.
ItemResult removeSharedFile(RemovalRules& rules, const std::string& path);
// A read-only file: its attributes cleared, then deleted.
ItemResult removeReadOnlyFile(const RemovalRules& rules, const std::string& path);
// A file or service file; the uninstaller itself counts as done.
ItemResult removeFileItem(const RemovalRules& rules, const std::string& path);
// A forced folder: its whole tree deleted, attributes cleared; a system or user folder, or
// one holding such a folder, is left and counts as done, as does the uninstaller's own
// folder. A path with a ".." component fails.
ItemResult forceRemoveFolder(const std::string& path);
// A folder removed when empty; skipped when it and a kept folder are prefixes of each other;
// a failure is forgiven when a forgiven entry begins with its path.
ItemResult removeFolderItem(const RemovalRules& rules, const std::string& path);

// A registry key with its subkeys.
bool removeRegKeyItem(const std::string& key);
// The uninstall actions of the records, folder variables expanded first.
bool registryRecordItem(const std::string& record);
bool iniRecordItem(const std::string& record);
bool environmentRecordItem(const std::string& record);
bool associationRecordItem(const std::string& record);
// An open-with record: item 0 the verb, item 1 the extensions.
bool openWithItem(const std::string& record);

} // namespace kv::installer::uninstall
