#pragma once
// The folders of the system and of its users that no removal may take: the Windows, system,
// Fonts, temporary, Program Files and Common Files folders, the profiles and the shell
// folders the Explorer keys of HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE name.

#include <string>
#include <string_view>
#include <vector>

namespace kv::installer {

// The protected folders of the current machine as written (no trailing backslash).
std::vector<std::string> protectedFolders();

// Whether the path, once normalised, is one of the protected folders (compared without
// regard to case, or as the same existing folder under another spelling such as a short
// name).
bool isProtectedFolderItself(std::string_view path);

// Whether the path is a protected folder or holds one at any depth (a drive's root holds
// them all): a tree routine must not delete it.
bool holdsProtectedFolder(std::string_view path);

} // namespace kv::installer
