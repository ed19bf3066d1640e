/*
 * Reports the machine's process list: ids, whether an id is listed, its image path and its show
 * mode. The first two reap this process's ended children first, so a child that has ended is not
 * reported.
 */
#include "platform/process/processes.h"

#include "platform/process/internal/launch.h"
#include "platform/system/process_list.h"

namespace kv::process {

std::vector<int> processIds() {
    internal::reapEndedChildren(); // a child of this process that has ended is reaped
    std::vector<int> ids;
    for (const machine::ProcessEntry& e : machine::listedProcesses())
        ids.push_back(e.id);
    return ids;
}

bool isProcessAlive(int id) {
    internal::reapEndedChildren();
    return machine::listedProcess(id).has_value();
}

std::string processImagePath(int id) {
    const auto e = machine::listedProcess(id);
    return e ? e->path : std::string();
}

int processShowMode(int id) {
    const auto e = machine::listedProcess(id);
    // An unlisted id gives show mode 1.
    return e ? e->showMode : 1;
}

} // namespace kv::process
