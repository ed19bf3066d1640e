// The install sequence's system operations after the copy: registry, INI, environment,
// file types, the open-with verb and the COM servers the copy collected.

#include "installer/common/association_ops.h"
#include "installer/common/com_servers.h"
#include "installer/common/environment_ops.h"
#include "installer/common/folders.h"
#include "installer/common/ini_ops.h"
#include "installer/common/operation_records.h"
#include "installer/common/registry_ops.h"
#include "installer/setup/script.h"
#include "installer/setup/wizard_form.h"

#include <string>

namespace kv::installer {

// Each record is framed, then form variables are expanded in it before it is parsed and applied.
// The log is built from a second parse of the unexpanded record, so expanded values never reach
// the log.
void TSDialogForm::doRegistryOps() {
    for (const std::string& text : script_.List(ScriptList::RegistryOps)) {
        const std::string framed = framedRecord(text);
        RegistryOp(readRegistryRecord(expandFormVars(framed)), true);
        // The line shows the record as the script wrote it.
        const RegistryRecord record = readRegistryRecord(framed);
        std::string line = "RegistryOp: " + record.installAction + "  " + record.keyPath;
        if (!record.valueName.empty()) line += "\\" + record.valueName;
        if (!record.valueData.empty()) line += "=" + record.valueData;
        log_.Log(line);
    }
}

// Only the INI file path gets folder variables expanded. Section, key and value are passed on as
// parsed. The log line shows the expanded path.
void TSDialogForm::doIniFileOps() {
    for (const std::string& text : script_.List(ScriptList::IniFileOps)) {
        IniRecord record = readIniRecord(framedRecord(text));
        record.file = ExpandFolderVars(record.file);
        IniFileOp(record, true);
        log_.Log("IniFileOp: " + record.installAction + "  " + record.file + "  [" +
                 record.section + "] " + record.key + "=" + record.value);
    }
}

// The whole framed record is expanded before parsing, so the logged name and value are the
// expanded ones.
void TSDialogForm::doEnvironmentOps() {
    for (const std::string& text : script_.List(ScriptList::EnvironmentOps)) {
        const EnvironmentRecord record = readEnvironmentRecord(expandFormVars(framedRecord(text)));
        EnvironmentOp(record, true);
        log_.Log("EnvironmentOp: " + record.name + "=" + record.value);
    }
}

// File types come from CheckedFileTypes, not from a script list, and are not framed. Only types
// whose AssociationOp returns true are logged. The shell is notified once, after the loop, and
// only if at least one succeeded: three checked types with one success give one log line and one
// notification.
void TSDialogForm::doAssociations() {
    bool any = false;
    for (const std::string& text : CheckedFileTypes()) {
        // The text is parsed twice: expanded for the operation, raw for the logged type key.
        if (!AssociationOp(readAssociationRecord(expandFormVars(text)), true)) continue;
        log_.Log("Associate: " + readAssociationRecord(text).typeKey);
        any = true;
    }
    if (any) NotifyAssocChanged();
}

// Does nothing unless the script's OpenWith flag is set. Only the program's exe name gets folder
// variables expanded, and the menu text is logged only when OpenWithOp returns true.
void TSDialogForm::doOpenWith() {
    if (!script_.Flag(ScriptFlag::OpenWith)) return;
    const std::string menuText = script_.Text(ScriptText::OpenWithMenuText);
    if (OpenWithOp(script_.Text(ScriptText::OpenWithName), menuText,
                   ExpandFolderVars(script_.Text(ScriptText::ProgExeName)), true,
                   script_.Text(ScriptText::OpenWithExtensions)))
        log_.Log("OpenWith: " + menuText);
}

// Files are registered in the order they were collected in registerList_.
void TSDialogForm::registerCopiedServers() {
    // RegisterServer itself loads only ".ocx" and ".dll" files.
    for (const std::string& file : registerList_)
        RegisterServer(file, true);
}

} // namespace kv::installer
