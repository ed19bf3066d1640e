#pragma once
// Resolution of a normalised machine path to its host path, component by component.

#include <filesystem>
#include <string>
#include <vector>

namespace kv::fs::internal {

// Whether a drive letter (upper case) refuses every change: Z:, the host root.
bool isWriteProtectedDrive(char drive);

struct Resolved {
    bool valid = false;            // a well-formed path on an existing drive
    char drive = 0;                // upper-case letter
    std::filesystem::path root;    // the drive's host folder
    std::vector<std::string> host; // host (UTF-8) names of the components
    size_t found = 0;              // how many leading components exist on the host
    // A host symbolic link that leads outside the machine (its target is not inside the
    // host folder of a drive other than Z:): one before the last component, or the last.
    bool throughOutsideLink = false;
    bool lastIsOutsideLink = false;
    std::filesystem::path path() const;
    bool exists() const { return valid && found == host.size(); }
    // The host path relative to the drive's folder, as kept in the drive table.
    std::string tableKey() const;
    // Whether a change to what the path names is refused: it is on Z: (the host root, like
    // a CD-ROM) or reached through a link that leads outside the machine.
    bool writeProtected() const {
        return valid && (isWriteProtectedDrive(drive) || throughOutsideLink || lastIsOutsideLink);
    }
    // The same for a change to the entry itself (a delete or rename of a last component
    // that is a link changes the link, never its target).
    bool entryWriteProtected() const {
        return valid && (isWriteProtectedDrive(drive) || throughOutsideLink);
    }
};

// Resolves a machine path (made full first). Fails (valid false) on a bad path or drive.
// A path that exists as written with no link on the way (or all but a new last component)
// costs one openat2; any other is walked with an lstat per component, and a component that
// is a link costs more (its target and the drives' folders made canonical).
Resolved resolve(std::string_view machinePath);

// Splits a full machine path "C:\a\b" into its drive letter and components.
bool splitFull(const std::string& full, char& drive, std::vector<std::string>& parts);

} // namespace kv::fs::internal
