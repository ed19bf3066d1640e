#pragma once
// The INI operation record: what setup writes to an INI file and what uninstall removes.

#include "installer/common/operation_records.h"

#include <string_view>

namespace kv::installer {

// Carries out the record's install or uninstall action: "Create" writes the key, "Remove"
// deletes only that key.
bool IniFileOp(const IniRecord& record, bool install);
// The same on the record's text (comma-framed).
bool IniFileOp(std::string_view record, bool install);

} // namespace kv::installer
