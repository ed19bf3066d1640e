#pragma once
// The display real windows are shown on: its size, work area and pixels per inch, which the
// window model takes as the machine's screen so that every placement lands on the display.

#include "platform/ui/types.h"

#include <optional>

namespace kv::ui::wx {

struct DisplayMetrics {
    Size size;
    Rect workArea;
    int pixelsPerInch = 96;
};

// The primary display's metrics; nullopt before the toolkit has started.
std::optional<DisplayMetrics> displayMetrics();

} // namespace kv::ui::wx
