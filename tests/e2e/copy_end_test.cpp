// The end of the copy step under hostile conditions, with the real setup headless: a
// billboard kept open after copying ends under its UI script, the copy bar's Cancel pressed
// while files are copied, and a disk that fills during the copy (a failure box and a failure
// exit code, no side files, and an uninstall that removes what was installed).

#include "tests/e2e/fixture.h"
#include "tests/e2e/round_trip.h"
#include "tests/e2e/snapshot.h"

#include "platform/fs/files.h"
#include "platform/system/disk_space.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::e2e {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kAllAsExpected = "--- ui script: all as expected ---";

// A 24-bit bitmap of one colour.
std::string bitmap(int width, int height) {
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
    std::string b(54, '\0');
    auto put = [&b](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    b[0] = 'B', b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, static_cast<std::uint32_t>(row * height), 4);
    b.append(static_cast<std::size_t>(row * height), '\x40');
    return b;
}

// The transcript's lines that show a window, in order ("show SDialogForm \"Welcome\" ...").
Lines shownWindows(const std::string& transcript) {
    Lines out;
    std::size_t from = 0;
    while (from < transcript.size()) {
        std::size_t end = transcript.find('\n', from);
        if (end == std::string::npos) end = transcript.size();
        const std::string line = transcript.substr(from, end - from);
        if (const std::size_t at = line.find("] show "); at != std::string::npos)
            out.push_back(line.substr(at + 2));
        from = end + 1;
    }
    return out;
}

bool showsPage(const std::string& transcript, const std::string& caption) {
    for (const std::string& line : shownWindows(transcript))
        if (line.find("SDialogForm \"" + caption + "\"") != std::string::npos) return true;
    return false;
}

// A machine path as quoted text of a UI script.
std::string quoted(const std::string& path) {
    std::string out = "\"";
    for (char c : path)
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out + "\"";
}

std::string fileName(int n) {
    std::string digits = std::to_string(n);
    return "f" + std::string(3 - digits.size(), '0') + digits + ".dat";
}

class CopyEnd : public ::testing::Test {
protected:
    CopyEnd() : f_(machine::testing::windowsProfile("XP")) {}

    // A package of `files` files of `size` bytes into C:\App, with the billboard's lines.
    void package(int files, std::size_t size, const std::string& lines) {
        std::string list;
        for (int n = 1; n <= files; ++n) {
            list += (n > 1 ? "|" : "") + fileName(n);
            f_.addPayload({.name = fileName(n), .bytes = std::string(size, 'a' + n % 26)});
        }
        f_.addPayload({.name = "one.bmp", .bytes = bitmap(40, 30)});
        f_.addPayload({.name = "two.bmp", .bytes = bitmap(60, 20)});
        f_.writeSetupText("SET_PROG_NAME(Demo)\nSET_COMPANY_NAME(Demo Co)\n"
                          "SET_CREATE_SETUP_LOG\nSET_CREATE_UNINSTALL\n"
                          "SET_TARGET_DIR(C:\\App)\n" +
                          lines + "SET_GROUP_DATA(Program|1|1|1|" + std::to_string(files) +
                          "|Program files|1)\nSET_SUB_DIR(<Application Folder>)\n"
                          "SET_COPY_FILES(" +
                          list + ")\n");
    }

    InstallerFixture f_;
};

constexpr const char* kBillboard = "SET_ADD_BILLBOARD\nSET_BILLBOARD_FILE(one.bmp)\n"
                                   "SET_BILLBOARD_FILE(two.bmp)\n";

// The billboard kept after copying: its wait ends with the script's click on Close, then
// the Complete page shows.
TEST_F(CopyEnd, AKeptBillboardEndsUnderItsUiScript) {
    package(3, 10,
            std::string("SET_DIALOGS(WelcomeDlg,CopyFilesDlg,CompleteDlg)\n") + kBillboard +
                "SET_BILLBOARD_DATA(|1|)\n");
    const RunResult r =
        f_.runSetup({.uiScript = "idle\n  click SDialogForm.NextButton\nend\n"
                                 // The copy page: its sequence runs in this wait, and the
                                 // wait for the billboard's Close gives the next block its
                                 // turn.
                                 "idle\n"
                                 "  wait 100\n"
                                 "  expect SDialogForm caption \"Setup Complete\"\n"
                                 "  click SDialogForm.NextButton\n"
                                 "end\n"
                                 "idle\n"
                                 "  expect BillboardForm.CloseButton visible \"true\"\n"
                                 "  expect BillboardForm.PageImage picture " +
                                 quoted(f_.setupFolderPath() + "\\one.bmp") +
                                 "\n"
                                 "  wait 2000\n"
                                 "  expect BillboardForm.PageImage picture " +
                                 quoted(f_.setupFolderPath() + "\\two.bmp") +
                                 "\n"
                                 "  click BillboardForm.CloseButton\n"
                                 "end\n",
                     .limit = std::chrono::seconds(60)});
    EXPECT_TRUE(r.ended.empty()) << "still running at the limit";
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    EXPECT_NE(r.output.find(kAllAsExpected), std::string::npos) << r.output;
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(fs::exists("C:\\App\\" + fileName(n))) << n;

    // A script with no action left for the wait: it gives up after the grace and says so.
    const RunResult stuck = f_.runSetup({.uiScript = "idle\n  click SDialogForm.NextButton\nend\n",
                                         .limit = std::chrono::seconds(60)});
    EXPECT_TRUE(stuck.ended.empty()) << "still running at the limit";
    EXPECT_NE(stuck.output.find("no action left: the program waits for the user with"),
              std::string::npos)
        << stuck.output;
}

// Cancel on the copy bar while files are copied, answered "Exit Setup": the billboard goes,
// the copy runs to its end, and the wizard closes without the Complete page.
TEST_F(CopyEnd, CancelDuringTheCopyEndsSetupAfterTheLastFile) {
    package(200, 10,
            std::string("SET_DIALOGS(WelcomeDlg,CopyFilesDlg,CompleteDlg)\n") + kBillboard +
                "SET_BILLBOARD_DATA(|0|)\n");
    const std::string first = quoted(f_.setupFolderPath() + "\\one.bmp");
    const RunResult r =
        f_.runSetup({.uiScript = "idle\n  click SDialogForm.NextButton\nend\n"
                                 // The 50th busy turn: the uninstaller and 48 files are copied.
                                 "busy 50\n"
                                 "  expect CopyBarForm.CopyProgress value \"49\"\n"
                                 "  expect BillboardForm.PageImage picture " +
                                 first +
                                 "\n"
                                 "  click CopyBarForm.CancelButton\n"
                                 "end\n"
                                 "modal ExitSetupForm\n  click ExitSetupButton\nend\n"
                                 "busy\n"
                                 "  expect BillboardForm loaded \"false\"\n"
                                 "  expect CopyBarForm.CopyProgress value \"50\"\n"
                                 "end\n"});
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    EXPECT_NE(r.output.find(kAllAsExpected), std::string::npos) << r.output;
    for (int n = 1; n <= 200; ++n)
        EXPECT_TRUE(fs::exists("C:\\App\\" + fileName(n))) << n;
    // The wizard does not come back after the bar: setup ends.
    const Lines shown = shownWindows(r.output);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().rfind("show CopyBarForm", 0) == 0 ||
                  shown.back().rfind("show modal ExitSetupForm", 0) == 0,
              true)
        << r.output;
    EXPECT_FALSE(showsPage(r.output, "Setup Complete")) << r.output;
    EXPECT_TRUE(r.ended.empty());
}

// The lines of the snapshot difference that name a side file of a save or a partial copy.
Lines sideFiles(const Snapshot& before) {
    Lines out;
    for (const std::string& line : difference(before, takeSnapshot()))
        if (line.find(".kvsave") != std::string::npos || line.find(".kvpart") != std::string::npos)
            out.push_back(line);
    return out;
}

// A disk that fills during the copy: one "Error" box naming how many files could not be
// written and the first with the disk's reason, a failure exit code, no side files; silent
// at its end, with a wizard instead of the next page. Once there is space again, the
// uninstaller removes what was installed.
TEST_F(CopyEnd, AFullDiskEndsSetupWithOneBoxAndAFailure) {
    if (!InstallerFixture::hasUninstaller()) GTEST_SKIP() << "uninstall is not built";
    const std::uintmax_t uninstaller =
        std::filesystem::file_size(f_.setupFolder() / "UnInstall.exe");
    const std::string space = std::to_string(uninstaller + 400 * 1024);
    const struct {
        const char* name;
        const char* lines;
        std::string uiScript;
    } cases[] = {
        {"silent", "SET_SILENT_SETUP\nSET_DIALOGS(CopyFilesDlg,CompleteDlg)\n", ""},
        {"wizard", "SET_DIALOGS(WelcomeDlg,CopyFilesDlg,CompleteDlg)\n",
         "idle\n  click SDialogForm.NextButton\nend\nbox caption \"Error\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        package(60, 16 * 1024,
                std::string(c.lines) +
                    "SET_PERFORM_REGISTRY_OP(HKEY_CURRENT_USER\\Software\\Demo Co\\Demo,Folder,"
                    "<Application Folder>,Create,Remove,String)\n");
        const Snapshot before = takeSnapshot();
        const RunResult r = f_.runSetup(
            {.uiScript = c.uiScript, .environment = {{machine::kDiskSpaceVariable, space}}});
        EXPECT_NE(r.exitCode, 0) << r.output << r.boxes << r.errors;
        // One box: the count, the first file that failed, the disk's reason.
        const std::string boxes = c.uiScript.empty() ? r.boxes : r.output;
        const char* mark = c.uiScript.empty() ? "BOX Error" : "] box caption \"Error\"";
        ASSERT_NE(boxes.find(mark), std::string::npos) << boxes;
        EXPECT_EQ(boxes.find(mark), boxes.rfind(mark)) << boxes;
        for (const char* part :
             {"Unable to write ", " file(s), the first:", "C:\\App\\f0",
              "There is not enough space on the disk.", "Setup is not complete."})
            EXPECT_NE(boxes.find(part), std::string::npos) << part << "\n" << boxes;
        EXPECT_FALSE(showsPage(r.output, "Setup Complete")) << r.output;
        if (!c.uiScript.empty()) {
            EXPECT_NE(r.output.find(kAllAsExpected), std::string::npos) << r.output;
        }
        EXPECT_EQ(sideFiles(before), Lines{});
        EXPECT_FALSE(fs::exists("C:\\App\\" + fileName(60))); // the disk filled on the way

        GeneratedPackage installed;
        installed.app = "C:\\App";
        const RunResult removal = runUninstaller(f_, installed);
        EXPECT_EQ(removal.exitCode, 0) << removal.output << removal.errors;
        const ResidueList residues(roundTripResidueFile(),
                                   {{"COMPANY", {"Demo Co"}}, {"PROGRAM", {"Demo"}}});
        for (const std::string& line : difference(before, takeSnapshot()))
            EXPECT_TRUE(residues.matches(line)) << line;
        EXPECT_FALSE(fs::exists("C:\\App"));
    }
}

} // namespace
} // namespace kv::e2e
