/*
 * Wraps text in double quotes, handing quote and backslash to escapeBreaks for escaping.
 */
#include "platform/ui/script/internal/quote.h"

#include "platform/text/line_escape.h"

namespace kv::ui::script::internal {

std::string quoted(const std::string& s) {
    return "\"" + text::escapeBreaks(s, "\"\\") + "\"";
}

} // namespace kv::ui::script::internal
