/*
 * Sets and deletes machine-wide environment variables as values of the Session Manager Environment
 * key, and announces each change with a setting-change broadcast. EnvironmentOp maps a record's
 * action to a set or a delete that broadcasts on success.
 */
#include "installer/common/environment_ops.h"

#include "installer/common/internal/actions.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/system_notices.h"

namespace kv::installer {
namespace {

constexpr const char* kEnvironmentKey =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
// Milliseconds that sendSettingChange may wait for the windows to answer.
constexpr std::uint32_t kBroadcastTimeoutMs = 4000;

} // namespace

bool SetSystemEnvVar(std::string_view name, std::string_view value, bool broadcast) {
    const bool ok = RegWriteString(kEnvironmentKey, name, value);
    // The broadcast follows only a successful write, so a failed write announces nothing.
    if (ok && broadcast) BroadcastEnvironment();
    return ok;
}

bool DeleteSystemEnvVar(std::string_view name, bool broadcast) {
    const bool ok = RegDeleteValueAt(kEnvironmentKey, name);
    if (ok && broadcast) BroadcastEnvironment();
    return ok;
}

void BroadcastEnvironment() {
    sendSettingChange("Environment", kBroadcastTimeoutMs);
}

bool EnvironmentOp(const EnvironmentRecord& record, bool install) {
    switch (internal::actionOf(recordAction(record, install))) {
    case internal::Action::Create:
        return SetSystemEnvVar(record.name, record.value, true);
    case internal::Action::Remove:
        return DeleteSystemEnvVar(record.name, true);
    case internal::Action::None:
        break;
    }
    // A record with no action returns false, like a failed set or delete; callers cannot tell the
    // two apart.
    return false;
}

bool EnvironmentOp(std::string_view record, bool install) {
    return EnvironmentOp(readEnvironmentRecord(record), install);
}

} // namespace kv::installer
