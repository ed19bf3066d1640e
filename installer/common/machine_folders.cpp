/*
 * Feeds the folder picker with the machine's drives and a folder's visible subfolders.
 * machineFolders hands the two local functions to ui::FolderSource, which calls them on demand.
 * drives walks the letters A to Z and labels each usable drive by its type and letter, marking
 * write-protected ones. folders lists the entries of a folder that are folders and not hidden.
 */
#include "installer/common/machine_folders.h"

#include "platform/fs/attributes.h"
#include "platform/fs/drives.h"
#include "platform/fs/enumerate.h"
#include "platform/system/profile.h"

namespace kv::installer {
namespace {

const char* typeName(int type) {
    switch (type) {
    case machine::kDriveRemovable:
        return "Removable Disk";
    case machine::kDriveNetwork:
        return "Network Drive";
    case machine::kDriveCdRom:
        return "CD Drive";
    case machine::kDriveRamDisk:
        return "RAM Disk";
    default:
        // Fixed drives and any type not listed above are shown as "Local Disk".
        return "Local Disk";
    }
}

std::vector<ui::PickerDrive> drives() {
    std::vector<ui::PickerDrive> out;
    const std::uint32_t bits = fs::logicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = std::string(1, letter) + ":\\";
        const int type = fs::driveType(root);
        // Bit letter - 'A' of the mask marks the letter, so 'C' tests bit 2 (value 4). A drive
        // also needs a root folder; the type is queried for every letter before this test.
        if (!(bits & (1u << (letter - 'A'))) || type == machine::kDriveNoRoot) continue;
        const bool readOnly = fs::isWriteProtected(root);
        out.push_back({.root = root,
                       .text = std::string(typeName(type)) + " (" + root.substr(0, 2) + ")" +
                               (readOnly ? " - read-only" : ""),
                       .readOnly = readOnly});
    }
    return out;
}

std::vector<std::string> folders(const std::string& folder) {
    std::vector<std::string> out;
    for (const fs::DirEntry& e : fs::listFolder(folder))
        if ((e.attributes & fs::kAttrDirectory) && !(e.attributes & fs::kAttrHidden))
            out.push_back(e.name);
    return out;
}

} // namespace

ui::FolderSource machineFolders() {
    return {.drives = drives, .folders = folders};
}

} // namespace kv::installer
