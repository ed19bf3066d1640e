#pragma once
// The folders a removal never deletes, whatever the uninstall script names.

#include <string_view>

namespace kv::installer::uninstall {

// Whether the path is one of the system's or the users' folders (the temporary, Fonts,
// System, Windows, Program Files and Common Files folders, the profiles and the shell
// folders; installer/common's protected folders), compared once normalised and without a
// trailing backslash. A plain folder removal leaves such a folder alone.
bool IsSystemFolder(std::string_view path);

} // namespace kv::installer::uninstall
