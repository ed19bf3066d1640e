/*
 * Turns the setup script's settings into drawing numbers for the background window and the
 * billboard: caption positions, gradient row colours, numbers and colours parsed from text, and
 * label fonts from a delimited list. readLabelFont builds on numberOr and applyFontStyle, and
 * GradientFill draws each row with gradientRowColor.
 */
#include "installer/setup/background_layout.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/installed_fonts.h"

#include <cctype>
#include <charconv>

namespace kv::installer {

CaptionPlacement placeCaption(const CaptionRequest& caption, int offset, int clientWidth,
                              int clientHeight, int screenWidth) {
    // nextOffset takes this m before the small-screen shrink below: with textHeight 30 the next
    // offset is 40, even though the caption itself sits at 8 on an 800-pixel screen.
    int m = offset == 0 ? 10 : offset;
    CaptionPlacement out;
    out.nextOffset = caption.textHeight + m;
    int margin = 20;
    if (screenWidth < 1000) {
        margin = 16;
        m = m * 4 / 5;
    }
    // Center subtracts the margin before halving, so client 640, text 200 and margin 20 give 210
    // minus the shift; Right ignores the shift.
    if (caption.side == "Left")
        out.x = margin + caption.shift;
    else if (caption.side == "Right")
        out.x = clientWidth - caption.textWidth - margin;
    else if (caption.side == "Center")
        out.x = (clientWidth - caption.textWidth - margin) / 2 - caption.shift;
    out.y = caption.bottom ? clientHeight - caption.textHeight - m : m;
    return out;
}

std::uint32_t gradientRowColor(std::uint32_t top, std::uint32_t bottom, int y, int height) {
    if (height <= 0) return top;
    std::uint32_t color = 0;
    // Only the three low bytes are mixed, so the result's top byte is always 0.
    for (int shift = 0; shift < 24; shift += 8) {
        const long long t = (top >> shift) & 0xFF;
        const long long b = (bottom >> shift) & 0xFF;
        // Truncation toward zero, as the channel step may be negative.
        const long long c = t + (static_cast<long long>(y) * (b - t)) / height;
        // Example: a top channel of 16, a bottom of 0, height 3 and row 1 give 16 + (-16)/3 = 11;
        // the mask wraps a channel when y lies outside 0..height.
        color |= static_cast<std::uint32_t>(c & 0xFF) << shift;
    }
    return color;
}

void GradientFill(ui::Surface& surface, ui::Rect rect, ui::Color top, ui::Color bottom, int height,
                  int firstRow) {
    // Rows are coloured from firstRow + y, so a rectangle that covers part of a taller gradient
    // continues it instead of restarting it.
    for (int y = 0; y < rect.height; ++y)
        surface.fill({rect.left, rect.top + y, rect.width, 1},
                     gradientRowColor(top, bottom, firstRow + y, height));
}

int numberOr(std::string_view text, int fallback) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return fallback;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Trailing blanks, any other trailing character, or a value beyond long long give the
    // fallback.
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    if (negative) value = -value;
    // Values from 2147483648 to 4294967295 wrap through uint32, so "$FFFFFFFF" gives -1.
    if (value < -2147483648LL || value > 4294967295LL) return fallback;
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

ui::Color scriptColor(std::string_view text) {
    return static_cast<ui::Color>(numberOr(text, 16711680));
}

void applyFontStyle(ui::Font& font, int style) {
    font.bold = (style & 1) != 0;
    font.italic = (style & 2) != 0;
    font.underline = (style & 4) != 0;
    font.strikeout = (style & 8) != 0;
}

LabelFont readLabelFont(std::string_view list, int pixelsPerInch) {
    LabelFont out;
    out.font.name = installedFaceOrArial(ListItem(list, 0));
    out.size = numberOr(ListItem(list, 1), 16);
    // Integer scaling: size 16 at 120 pixels per inch gives 12, and a non-positive value counts as
    // 96.
    out.font.size = out.size * 96 / (pixelsPerInch > 0 ? pixelsPerInch : 96);
    out.color = static_cast<ui::Color>(numberOr(ListItem(list, 2), 16777215));
    out.font.charset = numberOr(ListItem(list, 3), 1);
    applyFontStyle(out.font, numberOr(ListItem(list, 4), 0));
    return out;
}

} // namespace kv::installer
