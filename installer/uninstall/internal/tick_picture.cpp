#include "installer/uninstall/internal/tick_picture.h"

#include "installer/uninstall/internal/bitmap.h"

namespace kv::installer::uninstall::internal {
namespace {

constexpr int kSize = 16;

// Whether a pixel (x right, y down) lies on the check mark's two strokes, 2 pixels thick.
bool onMark(int x, int y) {
    const bool shortStroke = x >= 2 && x <= 6 && (y - (x + 6) == 0 || y - (x + 6) == 1);
    const bool longStroke = x >= 6 && x <= 14 && (y - (18 - x) == 0 || y - (18 - x) == -1);
    return shortStroke || longStroke;
}

} // namespace

// The mark in green on the button face's grey.
ui::Picture tickPicture() {
    const std::string bmp = bitmap24(kSize, kSize, [](int x, int y) {
        return onMark(x, y) ? Rgb{0x00, 0x90, 0x00} : Rgb{0xC0, 0xC0, 0xC0};
    });
    return ui::Picture{"resource:tick", bmp, kSize, kSize};
}

} // namespace kv::installer::uninstall::internal
