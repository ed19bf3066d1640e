// Whole-file line reading and saving, and the short date and time of the locales.

#include "installer/common/internal/date_format.h"
#include "installer/common/text_lines.h"
#include "machine_helpers.h"
#include "platform/fs/attributes.h"
#include "platform/fs/errors.h"
#include "platform/fs/files.h"
#include "platform/system/disk_space.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv::installer {
namespace {

using machine::testing::TempMachine;
using Lines = std::vector<std::string>;

std::string content(const std::string& path) {
    std::ifstream file(internal::hostPathOf(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(TextLines, ReadSplitsOnLineBreaks) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb\r\n", {"a", "b"}},
        {"\r\n", {""}},
    };
    TempMachine m;
    for (const Case& c : cases) {
        testing::makeFile("C:\\App\\x.txt", c.text);
        EXPECT_EQ(readTextLines("C:\\App\\x.txt"), c.lines) << c.text;
    }
    EXPECT_EQ(readTextLines("C:\\App\\missing.txt"), std::nullopt);
    EXPECT_EQ(readTextLines("C:\\App"), std::nullopt);
}

TEST(TextLines, SaveReplacesTheWholeFile) {
    TempMachine m;
    testing::makeFile("C:\\App\\x.txt", "old\r\nlonger old text\r\n");
    EXPECT_TRUE(saveTextLines("c:\\app\\X.TXT", {"one", "", "two"}));
    EXPECT_EQ(content("C:\\App\\x.txt"), "one\r\n\r\ntwo\r\n");
    EXPECT_TRUE(saveTextLines("C:\\App\\x.txt", {}));
    EXPECT_EQ(content("C:\\App\\x.txt"), "");
    // No folder yet, a folder in the way, a missing drive, and the host drive.
    EXPECT_FALSE(saveTextLines("C:\\New\\x.txt", {"a"}));
    EXPECT_FALSE(saveTextLines("C:\\App", {"a"}));
    EXPECT_FALSE(saveTextLines("Q:\\x.txt", {"a"}));
    const std::string hostFile = (m.folder() / "host.txt").string();
    EXPECT_FALSE(saveTextLines("Z:" + hostFile, {"a"}));
    EXPECT_FALSE(saveTextLines("z:\\tmp\\kv-never.txt", {"a"}));
    EXPECT_FALSE(std::filesystem::exists(m.folder() / "host.txt"));
}

// The file is replaced at once through a side file: one a save ended part way left goes
// with the next save, and a file that cannot be replaced keeps its text and gets no side
// file.
TEST(TextLines, SaveGoesThroughASideFileRenamedOverTheFile) {
    TempMachine m;
    testing::makeFile("C:\\App\\x.txt", "old\r\n");
    testing::makeFile("C:\\App\\x.txt.kvsave", "part of a sa");
    EXPECT_TRUE(saveTextLines("C:\\App\\x.txt", {"new"}));
    EXPECT_EQ(content("C:\\App\\x.txt"), "new\r\n");
    EXPECT_FALSE(fs::exists("C:\\App\\x.txt.kvsave"));
    ASSERT_TRUE(fs::setAttributes("C:\\App\\x.txt", fs::kAttrReadOnly));
    EXPECT_FALSE(saveTextLines("C:\\App\\x.txt", {"newer"}));
    EXPECT_EQ(content("C:\\App\\x.txt"), "new\r\n");
    EXPECT_FALSE(fs::exists("C:\\App\\x.txt.kvsave"));
}

// A save on a full disk fails with the disk's reason and leaves the earlier file whole and
// no side file behind; once there is space again the next save writes every line.
TEST(TextLines, ASaveOnAFullDiskLeavesNoSideFile) {
    TempMachine m;
    testing::makeFile("C:\\App\\x.txt", "old\r\n");
    machine::setDiskSpaceLeftForTests(4);
    EXPECT_FALSE(saveTextLines("C:\\App\\x.txt", {"new", "lines"}));
    EXPECT_EQ(fs::lastError(), fs::kErrorDiskFull);
    EXPECT_EQ(content("C:\\App\\x.txt"), "old\r\n");
    EXPECT_FALSE(fs::exists("C:\\App\\x.txt.kvsave"));
    machine::setDiskSpaceLeftForTests(std::nullopt);
    EXPECT_TRUE(saveTextLines("C:\\App\\x.txt", {"new", "lines"}));
    EXPECT_EQ(content("C:\\App\\x.txt"), "new\r\nlines\r\n");
}

// Saves through a record append what was added and rewrite a changed last line; one that
// cannot write leaves the file as it was, and the next save rewrites it whole.
TEST(TextLines, SaveWithARecordWritesOnlyTheChangeAndRecoversFromAFailure) {
    TempMachine m;
    testing::makeFile("C:\\App\\keep.txt", "");
    SavedLines saved;
    const std::string path = "C:\\App\\x.txt";
    struct Step {
        Lines lines;
        bool readOnly = false;
        bool saved = true;
        const char* content;
    };
    const Step steps[] = {
        {{"a"}, false, true, "a\r\n"},
        {{"a", "b"}, false, true, "a\r\nb\r\n"},
        {{"a", "b ... OK"}, false, true, "a\r\nb ... OK\r\n"},
        {{"a", "c", "d"}, false, true, "a\r\nc\r\nd\r\n"},
        {{"a", "c", "d", "e"}, true, false, "a\r\nc\r\nd\r\n"},
        {{"a", "c", "d", "e", "f"}, false, true, "a\r\nc\r\nd\r\ne\r\nf\r\n"},
        {{"a", "c", "d", "e", "f"}, false, true, "a\r\nc\r\nd\r\ne\r\nf\r\n"},
    };
    for (const Step& step : steps) {
        if (fs::exists(path)) {
            ASSERT_TRUE(fs::setAttributes(path, step.readOnly ? fs::kAttrReadOnly : 0));
        }
        EXPECT_EQ(saveTextLines(path, step.lines, saved), step.saved) << step.content;
        EXPECT_EQ(content(path), step.content);
    }
    // A file changed by someone else is rewritten whole.
    testing::makeFile(path, "other\r\n");
    EXPECT_TRUE(saveTextLines(path, {"a", "c", "d", "e", "f", "g"}, saved));
    EXPECT_EQ(content(path), "a\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
}

TEST(DateFormat, LocalePatterns) {
    std::tm afternoon{};
    afternoon.tm_year = 2026 - 1900;
    afternoon.tm_mon = 2;
    afternoon.tm_mday = 7;
    afternoon.tm_hour = 13;
    afternoon.tm_min = 5;
    afternoon.tm_sec = 9;
    std::tm midnight = afternoon;
    midnight.tm_hour = 0;
    struct Case {
        int localeId;
        const std::tm& time;
        const char* text;
    };
    const Case cases[] = {
        {1033, afternoon, "3/7/2026 1:05:09 PM"}, {1033, midnight, "3/7/2026 12:05:09 AM"},
        {2057, afternoon, "07/03/2026 13:05:09"}, {1031, midnight, "07.03.2026 00:05:09"},
        {1040, afternoon, "07/03/2026 13.05.09"}, {0, afternoon, "2026-03-07 13:05:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(internal::formatDateTime(c.time, internal::shortDateTimePattern(c.localeId)),
                  c.text)
            << c.localeId;
    EXPECT_EQ(internal::formatDateTime(afternoon, "yy d-M"), "26 7-3");
}

} // namespace
} // namespace kv::installer
