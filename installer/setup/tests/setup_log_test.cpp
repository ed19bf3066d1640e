// Setup.log: the line rules, the file rewritten after every line (also once its folder
// appears) and the header; it and the uninstall script hold after every line the bytes a
// whole rewrite gives.

#include "installer/common/reset.h"
#include "installer/setup/setup_log.h"

#include "installer/common/folders.h"
#include "installer/common/internal/machine_files.h"
#include "installer/common/system_queries.h"
#include "installer/setup/script.h"
#include "installer/setup/uninstall_script.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace kv::installer {
namespace {

using machine::testing::TempMachine;
using Lines = std::vector<std::string>;

// Every test starts and ends with the headless backend installed and the common state cleared, and
// each has its own temp machine. The helpers reach machine paths through their host paths.
class SetupLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless::install();
        resetCommonForTests();
    }
    void TearDown() override { resetCommonForTests(); }

    // Returns the script by value so that tests can hold it as const.
    static TScript load(const std::string& text) {
        TScript s;
        s.loadFromText(text);
        return s;
    }
    // Reads the file in binary so CR LF endings are compared exactly; a file that cannot be opened
    // reads as empty.
    static std::string content(const std::string& path) {
        std::ifstream file(internal::hostPathOf(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    static void makeFolder(const std::string& path) {
        std::filesystem::create_directories(internal::hostPathOf(path));
    }

    TempMachine machine_;
};

// A text that starts with two backslashes and "x" joins the last line, with the marker dropped;
// with no line yet it starts one. Two backslashes before "t" become a TAB. CR LF splits a text
// into lines, and only the first of them can join. A marker that is not at the start, or a single
// backslash, stays as written.
TEST_F(SetupLogTest, LineRules) {
    struct Case {
        const char* name;
        std::vector<const char*> texts;
        Lines lines;
    };
    const Case cases[] = {
        {"join after a copy line",
         {"  Copy File: C:\\App\\a.exe", "\\\\x ... OK"},
         {"  Copy File: C:\\App\\a.exe ... OK"}},
        {"join and TAB in one line",
         {"Stage: Install", "\\\\x\\\\tdone\\\\t(2)"},
         {"Stage: Install\tdone\t(2)"}},
        {"join with no line yet", {"\\\\x ... OK"}, {" ... OK"}},
        {"empty text", {"a", "", "b"}, {"a", "", "b"}},
        {"only the start joins", {"a", "b \\\\x c"}, {"a", "b \\\\x c"}},
        {"several CR LF lines", {"head", "one\r\ntwo\r\n", "\r\n"}, {"head", "one", "two", ""}},
        {"join the first of several", {"Run: x", "\\\\x OK\r\nexit 0"}, {"Run: x OK", "exit 0"}},
        {"single backslashes stay", {"\\x \\t"}, {"\\x \\t"}},
    };
    // The folder exists before any case, so each log goes straight to C:\App\Setup.log.
    makeFolder("C:\\App");
    SetTargetDir("C:\\App");
    // Each case's new SetupLog rewrites the file, so it must hold only this case's lines, each
    // ended by CR LF.
    for (const Case& c : cases) {
        const TScript s = load("SET_CREATE_SETUP_LOG");
        SetupLog log(s);
        for (const char* text : c.texts)
            log.Log(text);
        EXPECT_EQ(log.Lines(), c.lines) << c.name;
        std::string file;
        for (const std::string& line : c.lines)
            file += line + "\r\n";
        EXPECT_EQ(content("C:\\App\\Setup.log"), file) << c.name;
    }
}

TEST_F(SetupLogTest, RewrittenAfterEveryLine) {
    // An older log is replaced; lines before the folder exists reach the file later.
    makeFolder("C:\\Old");
    std::ofstream(internal::hostPathOf("C:\\Old\\Setup.log"), std::ios::binary) << "older run\r\n";
    const TScript s = load("SET_CREATE_SETUP_LOG");
    SetupLog log(s);
    log.Log("first, no folder chosen");
    // The trailing backslash still yields C:\Old\Setup.log. The line logged before any folder was
    // chosen is written now, and the older run's text is gone.
    SetTargetDir("C:\\Old\\");
    log.Log("second");
    EXPECT_EQ(content("C:\\Old\\Setup.log"), "first, no folder chosen\r\nsecond\r\n");
    SetTargetDir("C:\\Program Files\\New");
    // The folder does not exist yet, so this line is held only in memory. Once the folder is made,
    // the next text joins onto it and the whole log is written there.
    log.Log("third, folder not made yet");
    makeFolder("C:\\Program Files\\New");
    log.Log("\\\\x OK");
    EXPECT_EQ(content("C:\\Program Files\\New\\Setup.log"),
              "first, no folder chosen\r\nsecond\r\nthird, folder not made yet OK\r\n");
}

// Without SET_CREATE_SETUP_LOG both the header and Log are ignored, and no file appears even in an
// existing target folder.
TEST_F(SetupLogTest, NothingWithoutTheFlag) {
    makeFolder("C:\\App");
    SetTargetDir("C:\\App");
    const TScript s = load("SET_CREATE_UNINSTALL");
    SetupLog log(s);
    log.writeLogHeader();
    log.Log("text");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(internal::hostPathOf("C:\\App\\Setup.log")));
}

// The header is ten lines: name, version, blank, date, system, composer build, blank, temp folder,
// source folder and blank.
TEST_F(SetupLogTest, Header) {
    const TScript s = load("SET_CREATE_SETUP_LOG\nSET_PROG_NAME(Kestrovane)\n"
                           "SET_PROG_VERSION(2.1)\nSET_COMPOSER_BUILD(Composer 5.0.12)");
    SetupLog log(s);
    log.writeLogHeader();
    const Lines& lines = log.Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Setup Log of: Kestrovane");
    EXPECT_EQ(lines[1], "Version: 2.1");
    EXPECT_EQ(lines[2], "");
    // The default machine is US English.
    EXPECT_TRUE(std::regex_match(
        lines[3], std::regex(R"(Date: \d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d [AP]M)")))
        << lines[3];
    EXPECT_EQ(lines[4], "Operating System: WinXP  5.1  2600 (Service Pack 2)");
    EXPECT_EQ(lines[5], "Composer Version: Composer 5.0.12");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "WinTempDir: " + GetTempDir(false));
    EXPECT_EQ(lines[8], "SourceDir:  " + GetExeDir(false));
    EXPECT_EQ(lines[9], "");
    // Neither folder line may end in a backslash.
    EXPECT_NE(lines[7].back(), '\\');
    EXPECT_NE(lines[8].back(), '\\');
}

// Saves append and rewrite only the last line, yet after every line of an install's log and
// uninstall script each file holds exactly its lines so far, also when something else
// changed the file in between.
TEST_F(SetupLogTest, EveryLineLeavesTheBytesOfAWholeRewrite) {
    makeFolder("C:\\App");
    SetTargetDir("C:\\App");
    const TScript s = load("SET_CREATE_SETUP_LOG\nSET_CREATE_UNINSTALL\nSET_PROG_NAME(App)");
    SetupLog log(s);
    UninstallScript script(s);
    // What a complete rewrite would write: every line followed by CR LF.
    auto whole = [](const Lines& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text;
    };
    int step = 0;
    // The step number tells which call failed, since an ASSERT inside a lambda returns only from
    // the lambda. The uninstall file is compared only once the script holds lines.
    auto check = [&] {
        ++step;
        ASSERT_EQ(content("C:\\App\\Setup.log"), whole(log.Lines())) << "step " << step;
        if (!script.Lines().empty()) {
            ASSERT_EQ(content(script.UninstallFileName()), whole(script.Lines()))
                << "step " << step;
        }
    };
    log.writeLogHeader();
    check();
    script.addUninstallLine("SetupType=Typical", false);
    script.addUninstallLine("Version=1.0", false);
    script.addUninstallLine("", false);
    script.addUninstallLine("", true); // right after a blank: not added
    check();
    log.Log("Show Screen: WelcomeDlg");
    // The doubled-backslash "t" is a TAB marker, and the CR LF makes this one call add two lines.
    log.Log("Stage\\\\tBefore Copy\r\nsecond line of the text");
    log.Log("");
    check();
    for (int i = 0; i < 40; ++i) {
        const std::string file = "C:\\App\\Sub\\f" + std::to_string(i) + ".dat";
        log.Log("  Copy File: " + file);
        check();
        // For i = 3, 10, 17, 24, 31 and 38 the result joins the copy line and "Retry later"
        // becomes a second line; otherwise only the join happens.
        log.Log(i % 7 == 3 ? "\\\\x ... Failed\r\nRetry later" : "\\\\x ... OK");
        check();
        script.addUninstallLine("REMOVE_FILE(" + file + ")", false);
        check();
        // This line differs from the one before only in letter case and a ";", and the file must
        // still equal a whole rewrite.
        script.addUninstallLine("remove_file(" + file + ");", false); // held already
        check();
        if (i == 10) {
            // Another writer changed both files: the next saves rewrite them whole.
            std::ofstream(internal::hostPathOf("C:\\App\\Setup.log"), std::ios::app) << "x";
            std::ofstream(internal::hostPathOf(script.UninstallFileName()), std::ios::trunc);
            log.Log("After the change");
            script.addUninstallLine("REMOVE_DIR(C:\\App\\Sub)", false);
            check();
        }
        // A blank line asked for halfway through the run, after lines that are not blank.
        if (i == 20) script.addUninstallLine("", true);
    }
    log.Log("\\\\x and the end");
    check();
    // That is 10 header lines and 4 from the three texts before the loop. The loop adds 40 copy
    // lines, 6 "Retry later" lines and the one "After the change". The final join adds none.
    EXPECT_EQ(log.Lines().size(), 10u + 4u + 40u + 6u + 1u);
}

} // namespace
} // namespace kv::installer
