/*
 * Registers and removes file associations and "open with" verbs under HKEY_CLASSES_ROOT, and keeps
 * one process-wide flag saying the shell is owed a notice. CreateAssociation and RemoveAssociation
 * set the flag, and AssociationOp sends a record's action to one of them. OpenWithOp writes or
 * deletes the verb on Folder and on the type each listed extension already names.
 * NotifyAssocChanged sends the notice only while the flag is set and then clears it;
 * resetAssociations clears it without a notice.
 */
#include "installer/common/association_ops.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/internal/actions.h"
#include "installer/common/internal/reset.h"
#include "installer/common/registry_ops.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/system_notices.h"
#include "installer/common/text_utils.h"
#include "platform/text/ansi.h"

#include <string>
#include <vector>

namespace kv::installer {
namespace {

constexpr const char* kClassesRoot = "HKEY_CLASSES_ROOT\\";

// A function-local static, so the flag exists before any caller reaches it; every operation here
// shares it.
bool& assocChanged() {
    static bool changed = false;
    return changed;
}

// Example: "txt" becomes ".txt" and ".txt" stays as it is; an empty extension stays empty, so it
// cannot name a key.
std::string dotted(std::string_view extension) {
    if (extension.empty() || extension.front() == '.') return std::string(extension);
    return "." + std::string(extension);
}

// The platform's single-key delete: fails while the key has subkeys.
void deleteSingleKey(std::string_view name) {
    if (name.empty()) return; // an empty name would be the root itself
    registry::deleteKey(RootKeyOf("HKEY_CLASSES_ROOT"), name);
}

// The verb key: removed, or given its display text and its command.
void applyVerb(const std::string& key, std::string_view displayText, std::string_view command,
               bool install) {
    const RegPath verb = SplitRegPath(key);
    if (!install) {
        RegDeleteKeyIfExists(verb);
        return;
    }
    // An install missing either text writes nothing and leaves any existing verb key as it is.
    if (displayText.empty() || command.empty()) return;
    RegWriteString(verb, "", displayText);
    // Unlike CreateAssociation, the argument is always appended: "notepad.exe" becomes notepad.exe
    // "%1".
    RegWriteString(key + "\\command", "", std::string(command) + " \"%1\"");
}

std::vector<std::string> extensionsOf(std::string_view list) {
    // Example: "*.txt; .log" becomes ",*.txt, .log," and then ",.txt, .log,", a comma-delimited
    // list whose items are ".txt" and " .log".
    const std::string items = ReplaceAll("," + ReplaceAll(list, ";", ",") + ",", "*", "");
    std::vector<std::string> result;
    for (int i = 0; i < ListCount(items); ++i) {
        const std::string raw = ListItem(items, i);
        std::string_view item = text::trim(raw, text::TrimSet::Spaces);
        // Blanks, then every leading dot, then blanks again: " ..log " gives "log", stored as
        // ".log"; an item left empty, such as a lone "*", is dropped.
        while (!item.empty() && item.front() == '.')
            item.remove_prefix(1);
        item = text::trim(item, text::TrimSet::Spaces);
        if (!item.empty()) result.push_back("." + std::string(item));
    }
    return result;
}

} // namespace

bool CreateAssociation(std::string_view typeKey, std::string_view description,
                       std::string_view extension, std::string_view command) {
    // This check also makes cmd.front() below safe, because the command is known to be non-empty.
    if (command.empty() || typeKey.empty() || extension.empty()) return false;
    const RegPath extensionKey = SplitRegPath(kClassesRoot + dotted(extension));
    const std::string type = kClassesRoot + std::string(typeKey);
    const RegPath typeKeyPath = SplitRegPath(type);
    RegDeleteKeyIfExists(extensionKey);
    RegDeleteKeyIfExists(typeKeyPath);
    std::string cmd(command);
    // Example: C:\App\a.exe becomes "C:\App\a.exe" "%1". A command already starting with a quote
    // is not wrapped again, and one already holding %1 gets no argument.
    if (cmd.front() != '"') cmd = "\"" + cmd + "\"";
    if (cmd.find("%1") == std::string::npos) cmd += " \"%1\"";
    RegWriteString(extensionKey, "", typeKey);
    RegWriteString(typeKeyPath, "", description);
    RegWriteString(type + "\\shell\\open\\command", "", cmd);
    assocChanged() = true;
    return true;
}

bool RemoveAssociation(std::string_view typeKey, std::string_view extension) {
    // The names are used relative to the classes root, and the flag is set even when a delete
    // fails.
    deleteSingleKey(typeKey);
    deleteSingleKey(dotted(extension));
    assocChanged() = true;
    return true;
}

bool AssociationOp(const AssociationRecord& record, bool install) {
    bool ok = false;
    switch (internal::actionOf(recordAction(record, install))) {
    case internal::Action::Remove:
        ok = RemoveAssociation(record.typeKey, record.extension);
        break;
    case internal::Action::Create:
        ok =
            CreateAssociation(record.typeKey, record.description, record.extension, record.command);
        break;
    case internal::Action::None:
        break;
    }
    if (ok) assocChanged() = true;
    return ok;
}

bool AssociationOp(std::string_view record, bool install) {
    return AssociationOp(readAssociationRecord(record), install);
}

bool OpenWithOp(std::string_view verb, std::string_view displayText, std::string_view command,
                bool install, std::string_view extensions) {
    const std::vector<std::string> exts = extensionsOf(extensions);
    // The Folder verb is applied whether or not any extension has a file type.
    if (exts.empty() || verb.empty()) return false;
    const std::string verbName(verb);
    applyVerb(std::string(kClassesRoot) + "Folder\\shell\\" + verbName, displayText, command,
              install);
    for (const std::string& ext : exts) {
        // The extension key's default value names the file type that holds the verb.
        const std::string fileType = RegReadValue(kClassesRoot + ext, "", "");
        // An extension without a file type has no type key to hold the verb.
        if (fileType.empty()) continue;
        applyVerb(kClassesRoot + fileType + "\\Shell\\" + verbName, displayText, command, install);
    }
    return true;
}

void NotifyAssocChanged() {
    if (!assocChanged()) return;
    sendShellChange(kShellAssocChanged, kShellFlush);
    assocChanged() = false;
}

bool assocChangedPending() {
    return assocChanged();
}

void internal::resetAssociations() {
    assocChanged() = false;
}

} // namespace kv::installer
