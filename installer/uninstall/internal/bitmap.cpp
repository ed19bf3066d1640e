/*
 * Builds a 24-bit BMP in memory. put16 and put32 append little-endian values; bitmap24 writes the
 * 14-byte file header and the 40-byte info header, which is why the pixel data starts at offset
 * 54, then the padded rows.
 */
#include "installer/uninstall/internal/bitmap.h"

#include <cstdint>

namespace kv::installer::uninstall::internal {
namespace {

void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::string bitmap24(int width, int height, const std::function<Rgb(int x, int y)>& pixel) {
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes plus 1, so 16; width 4
    // gives 12 plus 0.
    const int row = width * 3 + (4 - width * 3 % 4) % 4;
    std::string bmp = "BM";
    put32(bmp, 54 + row * height);
    put32(bmp, 0);
    put32(bmp, 54);
    put32(bmp, 40);
    put32(bmp, width);
    put32(bmp, height);
    put16(bmp, 1);
    put16(bmp, 24);
    put32(bmp, 0);
    put32(bmp, row * height);
    put32(bmp, 2835);
    put32(bmp, 2835);
    put32(bmp, 0);
    put32(bmp, 0);
    // Rows are written from the bottom up to match the positive height in the header, and each
    // pixel is written blue, green, red.
    for (int y = height - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            line += static_cast<char>(c.b);
            line += static_cast<char>(c.g);
            line += static_cast<char>(c.r);
        }
        line.resize(row, '\0');
        bmp += line;
    }
    return bmp;
}

} // namespace kv::installer::uninstall::internal
