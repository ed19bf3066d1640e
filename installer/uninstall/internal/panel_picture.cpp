#include "installer/uninstall/internal/panel_picture.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace kv::installer::uninstall::internal {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 240;

struct Rgb {
    int r, g, b;
};

void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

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

// A 24-bit bottom-up BMP.
ui::Picture panelPicture() {
    const int row = kWidth * 3 + (4 - kWidth * 3 % 4) % 4;
    std::string bmp = "BM";
    put32(bmp, 54 + row * kHeight);
    put32(bmp, 0);
    put32(bmp, 54);
    put32(bmp, 40);
    put32(bmp, kWidth);
    put32(bmp, kHeight);
    put16(bmp, 1);
    put16(bmp, 24);
    put32(bmp, 0);
    put32(bmp, row * kHeight);
    put32(bmp, 2835);
    put32(bmp, 2835);
    put32(bmp, 0);
    put32(bmp, 0);
    for (int y = kHeight - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = pixel(x, y);
            line += static_cast<char>(c.b);
            line += static_cast<char>(c.g);
            line += static_cast<char>(c.r);
        }
        line.resize(row, '\0');
        bmp += line;
    }
    return ui::Picture{"resource:uninstall-panel", bmp, kWidth, kHeight};
}

} // namespace kv::installer::uninstall::internal
