#pragma once
// The machine's drives and folders as the folder picker shows them.

#include "platform/ui/folder_picker.h"

namespace kv::installer {

// Every drive of the machine with a root folder, named by its type ("Local Disk (C:)"), a
// write-protected one (Z:, the host) marked read-only; a folder's sub folders by name,
// hidden ones left out.
ui::FolderSource machineFolders();

} // namespace kv::installer
