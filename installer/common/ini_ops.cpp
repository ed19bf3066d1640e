/*
 * Runs one INI operation record: the record's action for install or uninstall decides whether its
 * key is written or deleted.
 */
#include "installer/common/ini_ops.h"

#include "installer/common/internal/actions.h"
#include "installer/common/internal/machine_files.h"
#include "installer/common/registry_primitives.h"
#include "platform/ini/ini_file.h"

#include <string>

namespace kv::installer {

bool IniFileOp(const IniRecord& record, bool install) {
    // Any action other than Create or Remove yields false, as does a write-protected profile file
    // when removing.
    switch (internal::actionOf(recordAction(record, install))) {
    case internal::Action::Create:
        return IniWriteString(record.file, record.section, record.key, record.value);
    case internal::Action::Remove: {
        // Writing a key without a value deletes it.
        const std::string host = internal::writableProfileHostFile(record.file);
        return !host.empty() && ini::deleteProfileKey(record.section, record.key, host);
    }
    case internal::Action::None:
        break;
    }
    return false;
}

bool IniFileOp(std::string_view record, bool install) {
    return IniFileOp(readIniRecord(record), install);
}

} // namespace kv::installer
