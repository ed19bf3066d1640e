#pragma once
// The uninstaller's own picture for its picture panel: 120 by 240 pixels, a blue gradient
// with an open carton and an arrow leaving it.

#include "platform/ui/picture.h"

namespace kv::installer::uninstall::internal {

ui::Picture panelPicture();

} // namespace kv::installer::uninstall::internal
