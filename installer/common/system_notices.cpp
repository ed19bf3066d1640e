/*
 * Each send appends one notice to a single process-wide list, oldest first; sentNotices reads that
 * list and resetNotices empties it.
 */
#include "installer/common/system_notices.h"

#include "installer/common/internal/reset.h"

namespace kv::installer {
namespace {

// A function-local static: it is built on first use and every caller shares it.
std::vector<SystemNotice>& notices() {
    static std::vector<SystemNotice> list;
    return list;
}

} // namespace

void sendSettingChange(const std::string& setting, std::uint32_t timeoutMs) {
    notices().push_back({SystemNotice::Kind::SettingChange, setting, timeoutMs, 0, 0});
}

void sendShellChange(long event, unsigned flags) {
    notices().push_back({SystemNotice::Kind::ShellChange, {}, 0, event, flags});
}

const std::vector<SystemNotice>& sentNotices() {
    return notices();
}

void internal::resetNotices() {
    notices().clear();
}

} // namespace kv::installer
