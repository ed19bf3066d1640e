#pragma once
// A plain-text file shown in a box narrower than some of its lines: the file's own line
// breaks stay where the lines fit; a line that does not fit runs on into the next line of
// its paragraph, so that the box's wrap leaves no word alone on a line.

#include <functional>
#include <string>
#include <string_view>

namespace kv::installer::internal {

// `text` with CR LF or LF line ends; `fits` tells whether a line fits the box's width. A line
// that does not fit is joined, with one blank, to the next one when that one carries the
// paragraph on (not empty, not indented, not a list item). The text's own line ends are
// kept; a text without a line to join comes back as it is.
std::string reflowForWidth(std::string_view text,
                           const std::function<bool(std::string_view line)>& fits);

} // namespace kv::installer::internal
