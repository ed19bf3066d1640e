#include "installer/uninstall/internal/panel_picture.h"

#include "installer/uninstall/internal/bitmap.h"

#include <cstdlib>

namespace kv::installer::uninstall::internal {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 240;

// The colour of a pixel (x right, y down).
Rgb pixel(int x, int y) {
    // The carton: a front face with a darker lid opening above it.
    const bool front = x >= 30 && x < 90 && y >= 150 && y < 200;
    const bool lid = y >= 140 && y < 150 && std::abs(x - 60) < 30 + (y - 140);
    // The arrow: a shaft and a head pointing up, leaving the carton.
    const bool shaft = x >= 53 && x < 67 && y >= 95 && y < 150;
    const bool head = y >= 60 && y < 95 && std::abs(x - 60) <= (y - 60) * 22 / 35;
    if (shaft || head) return {243, 186, 47};
    if (front) return {222, 184, 135};
    if (lid) return {160, 120, 80};
    // Dark blue at the top to a lighter blue at the bottom.
    return {10 + 30 * y / kHeight, 30 + 60 * y / kHeight, 90 + 90 * y / kHeight};
}

} // namespace

ui::Picture panelPicture() {
    return ui::Picture{"resource:uninstall-panel", bitmap24(kWidth, kHeight, pixel), kWidth,
                       kHeight};
}

} // namespace kv::installer::uninstall::internal
