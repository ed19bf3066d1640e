#pragma once
// The uninstaller's built-in pictures as 24-bit bottom-up BMP files, drawn pixel by pixel.

#include <functional>
#include <string>

namespace kv::installer::uninstall::internal {

struct Rgb {
    int r, g, b;
};

// A `width` x `height` BMP whose pixel (x right, y down) has the colour `pixel` gives.
std::string bitmap24(int width, int height, const std::function<Rgb(int x, int y)>& pixel);

} // namespace kv::installer::uninstall::internal
