// A plain-text readme in a box narrower than its lines: the prose runs on, the file's
// other line breaks stay.

#include "installer/setup/internal/text_reflow.h"

#include <gtest/gtest.h>

namespace kv::installer::internal {
namespace {

// A box 20 characters wide.
bool fits20(std::string_view line) {
    return line.size() <= 20;
}

TEST(TextReflow, JoinsOnlyWhatDoesNotFit) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        // Every line fits: the text as it is, whatever its line ends.
        {"Short line\nAnother one\n", "Short line\nAnother one\n"},
        {"Title\r\n=====\r\n\r\nBody.", "Title\r\n=====\r\n\r\nBody."},
        // A long line runs on into the rest of its paragraph, up to the blank line.
        {"This line is too long to fit\r\nand goes on\r\nhere.\r\n\r\nNext one.\r\n",
         "This line is too long to fit and goes on here.\r\n\r\nNext one.\r\n"},
        {"A very long line of prose here\ncontinued on the next line\nto the end.",
         "A very long line of prose here continued on the next line to the end."},
        // Indented lines, list items and numbered items keep their own lines.
        {"The list that follows is long:\n  - first item\n- second\n1. third\n2) fourth",
         "The list that follows is long:\n  - first item\n- second\n1. third\n2) fourth"},
        // Trailing blanks of the joined line are not doubled.
        {"Words that run past the edge   \nand on.", "Words that run past the edge and on."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reflowForWidth(c.text, fits20), c.shown) << c.text;
}

} // namespace
} // namespace kv::installer::internal
