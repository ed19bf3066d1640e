/*
 * Answers whether a path is a protected folder itself, via the shared check.
 */
#include "installer/uninstall/system_folder.h"

#include "installer/common/protected_folders.h"

namespace kv::installer::uninstall {

bool IsSystemFolder(std::string_view path) {
    return isProtectedFolderItself(path);
}

} // namespace kv::installer::uninstall
