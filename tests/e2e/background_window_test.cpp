// The real setup with its full-screen background window, headless under UI scripts: the
// window over the work area with the wizard above it, its end with the wizard's, a
// "Setup Start" exit, and the copy bar with the billboard while files are copied.

#include "tests/e2e/fixture.h"
#include "tests/e2e/log_lines.h"

#include "platform/fs/file.h"
#include "platform/fs/files.h"
#include "platform/registry/registry.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::e2e {
namespace {

using Lines = std::vector<std::string>;

// The key is created under the current user before the first test's run, and that test expects it
// to be gone afterwards.
constexpr const char* kDynData = "Software\\Welmox_Dyn_Data";

// Only a successful open counts; every other status reads as absent.
bool dynDataExists() {
    registry::Key key;
    return registry::openKey(registry::rootKey(registry::Root::CurrentUser), kDynData, key) ==
           registry::Status::Success;
}

// The lines of the transcript that show, hide or unload a window, in order.
Lines windowLines(const std::string& transcript) {
    // Collects the window lines from the text after the first ']' and the space that follows it,
    // so "[x] show SMainForm" becomes "show SMainForm".
    Lines out;
    std::size_t from = 0;
    while (from < transcript.size()) {
        std::size_t end = transcript.find('\n', from);
        // A last line without a newline runs to the end of the transcript; setting `from` past the
        // end then stops the loop.
        if (end == std::string::npos) end = transcript.size();
        const std::string line = transcript.substr(from, end - from);
        // The break keeps a line from being added twice when it holds more than one of the words.
        for (const char* word : {"] show ", "] hide ", "] unload "})
            if (line.find(word) != std::string::npos) {
                out.push_back(line.substr(line.find(']') + 2));
                break;
            }
        from = end + 1;
    }
    return out;
}

// Whether each wanted line starts one of `lines`, in order.
bool inOrder(const Lines& lines, const Lines& wanted) {
    // A greedy subsequence match in which each wanted entry only has to be a prefix of a line, and
    // other lines may come in between. For lines {"show A", "show B 1", "unload A"} and wanted
    // {"show B", "unload A"}, "show A" is skipped, "show B 1" moves next to 1 and "unload A" to 2,
    // so the result is true. An empty wanted list is always true.
    std::size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line.rfind(wanted[next], 0) == 0) ++next;
    return next == wanted.size();
}

// Each test gets its own fixture machine, an XP profile unless a subclass passes another.
class BackgroundProgram : public ::testing::Test {
protected:
    explicit BackgroundProgram(machine::Profile profile = machine::testing::windowsProfile("XP"))
        : f_(profile) {}
    void script(const std::string& lines) {
        // The target folder is made before the run, and an ASSERT failure here leaves the script
        // unwritten.
        ASSERT_TRUE(fs::createFolders("C:\\App"));
        // The shared header switches on the background window and the log; the test's own lines
        // come after it.
        f_.writeSetupText("SET_PROG_NAME(Demo)\nSET_CREATE_SETUP_LOG\nSET_TARGET_DIR(C:\\App)\n"
                          "SET_SETUP_BACKGROUND\nSET_TOP_LABEL_TEXT(Demo Setup)\n" +
                          lines);
    }
    std::string runUi(const std::string& uiScript) {
        // EXPECT rather than ASSERT, so the transcript still comes back and the test's order
        // checks run even after a failure.
        const RunResult r = f_.runSetup({.uiScript = uiScript});
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
        // The UI script writes this text only when every step it ran held.
        EXPECT_NE(r.output.find("all as expected"), std::string::npos) << r.output;
        return r.output;
    }

    InstallerFixture f_;
};

TEST_F(BackgroundProgram, CoversTheWorkAreaBelowTheWizardAndEndsWithIt) {
    // The wizard is placed at the top left, over the background's corner.
    script("SET_DIALOGS(WelcomeDlg)\nSET_DIALOG_LOCATION(|Top/Left|0|0|)\n");
    registry::Key key;
    ASSERT_EQ(registry::createKey(registry::rootKey(registry::Root::CurrentUser), kDynData, key),
              registry::Status::Success);
    // The value is set after the key is created; the run is then expected to leave no key behind.
    ASSERT_EQ(registry::setValue(key, "OriginDir", registry::stringValue("C:\\From")),
              registry::Status::Success);
    // The 600 ms wait covers the half second before the wizard appears. 1024x738 is the work area
    // of the default profile; the small-screen test below gets 800x570 from an 800x600 screen.
    const std::string out = runUi("idle\n"
                                  "  wait 600\n"
                                  "  expect SMainForm caption \"Welmox - Demo\"\n"
                                  "  expect SMainForm left \"0\"\n"
                                  "  expect SMainForm top \"0\"\n"
                                  "  expect SMainForm width \"1024\"\n"
                                  "  expect SMainForm height \"738\"\n"
                                  "  expect SDialogForm visible \"true\"\n"
                                  "  expect SDialogForm caption \"Welcome\"\n"
                                  "  click SDialogForm.NextButton\n"
                                  "end\n");
    // The background first, the wizard half a second later; the wizard's closing closes the
    // background.
    EXPECT_TRUE(
        inOrder(windowLines(out), {"show SMainForm \"\" at 0,0 size 1024x738", "show SDialogForm",
                                   "unload SMainForm", "unload SDialogForm"}))
        << out;
    // The registry layer is reset before the check, so dynDataExists sees the key's state after
    // the run and not the test's own earlier handle.
    registry::resetForTests();
    EXPECT_FALSE(dynDataExists());
}

TEST_F(BackgroundProgram, SetupStartExitClosesTheBackgroundWithoutTheWizard) {
    // A "Setup Start" record whose operation is "Exit".
    std::string header = "|";
    // Builds 21 fields, each followed by '|', after a leading '|'. Field 1 is "stop", 2 is "Setup
    // Start", 4 and 19 are "1", 20 is "Exit", and the rest are empty, so it starts "||stop|Setup
    // Start||1|".
    for (int i = 0; i <= 20; ++i)
        header += std::string(i == 1              ? "stop"
                              : i == 2            ? "Setup Start"
                              : i == 4 || i == 19 ? "1"
                              : i == 20           ? "Exit"
                                                  : "") +
                  "|";
    const std::string exitRecord = "SET_PERFORM_EXECUTE_OP(~" + header + "~|~)\n";
    script("SET_DIALOGS(WelcomeDlg)\n" + exitRecord);
    // A script holding only a comment gives no input, so the run has to end by itself through the
    // exit record.
    const std::string out = runUi("# no user actions\n");
    const Lines windows = windowLines(out);
    EXPECT_TRUE(inOrder(windows, {"show SMainForm", "unload SMainForm"})) << out;
    // With a single wanted entry, false means that no window line at all shows the wizard.
    EXPECT_FALSE(inOrder(windows, {"show SDialogForm"})) << out;
}

TEST_F(BackgroundProgram, CopyBarAndBillboardWhileCopying) {
    script("SET_DIALOGS(CopyFilesDlg,CompleteDlg)\n"
           "SET_ADD_BILLBOARD\n"
           "SET_BILLBOARD_DATA(|0|0|0|1|0|Top/Right|0|0|0|16711680||||||300|200|8|1|)\n"
           "SET_BILLBOARD_FILE(page.txt)\n"
           "SET_GROUP_DATA(Program|1|1|1|2|Program files|1)\n"
           "SET_SUB_DIR(<Application Folder>)\n"
           "SET_COPY_FILES(a.dat|b.dat)\n");
    f_.addPayload({.name = "page.txt", .bytes = "Thank you for choosing Demo\r\n"});
    f_.addPayload({.name = "a.dat", .bytes = "a"});
    f_.addPayload({.name = "b.dat", .bytes = "b"});
    // The 1500 ms wait lets both files be copied and the Complete page show. The bar is then
    // hidden with its progress at 2, one for each file, and the billboard is unloaded.
    const std::string out = runUi("idle\n"
                                  "  wait 1500\n"
                                  "  expect SDialogForm caption \"Setup Complete\"\n"
                                  "  expect CopyBarForm visible \"false\"\n"
                                  "  expect CopyBarForm.CopyProgress value \"2\"\n"
                                  "  expect BillboardForm loaded \"false\"\n"
                                  "  click SDialogForm.NextButton\n"
                                  "end\n");
    // The wizard gives way to the bar and its billboard while the files are copied.
    EXPECT_TRUE(
        inOrder(windowLines(out), {"show SMainForm", "show SDialogForm", "hide SDialogForm",
                                   "show CopyBarForm", "show BillboardForm", "unload BillboardForm",
                                   "hide CopyBarForm", "show SDialogForm"}))
        << out;
    // Both payload files have to be in the target folder named by SET_TARGET_DIR.
    EXPECT_TRUE(fs::exists("C:\\App\\a.dat") && fs::exists("C:\\App\\b.dat"));
}

// A file that cannot be copied even beside its target: when the copy is over, one box names
// it and setup ends with a failure, the bar, its billboard and the background with it.
TEST_F(BackgroundProgram, AFailedCopyEndsSetupWithABox) {
    script("SET_DIALOGS(CopyFilesDlg,CompleteDlg)\n"
           "SET_ADD_BILLBOARD\n"
           "SET_BILLBOARD_DATA(|0|0|0|1|0|Top/Right|0|0|0|16711680||||||300|200|8|1|)\n"
           "SET_BILLBOARD_FILE(page.txt)\n"
           "SET_GROUP_DATA(Program|1|1|1|2|Program files|1)\n"
           "SET_SUB_DIR(<Application Folder>)\n"
           "SET_COPY_FILES(a.dat|b.dat)\n");
    f_.addPayload({.name = "page.txt", .bytes = "Thank you for choosing Demo\r\n"});
    f_.addPayload({.name = "a.dat", .bytes = "a"});
    f_.addPayload({.name = "b.dat", .bytes = "b"});
    // Old copies sit at a.dat and at Xa.dat beside it; both are held open with exclusive sharing
    // for the whole run, so neither can be written.
    ASSERT_TRUE(fs::writeFile("C:\\App\\a.dat", "old"));
    ASSERT_TRUE(fs::writeFile("C:\\App\\Xa.dat", "old"));
    fs::File target = fs::File::open("C:\\App\\a.dat", fs::Access::Read, fs::Share::Exclusive);
    fs::File side = fs::File::open("C:\\App\\Xa.dat", fs::Access::Read, fs::Share::Exclusive);
    ASSERT_TRUE(target.isOpen() && side.isOpen());
    // The UI script only expects the error box, so the run ends on its own with exit code 1.
    const RunResult r = f_.runSetup({.uiScript = "box caption \"Error\"\n"});
    EXPECT_EQ(r.exitCode, 1) << r.output << r.errors;
    const std::string& out = r.output;
    EXPECT_NE(out.find("all as expected"), std::string::npos) << out;
    EXPECT_NE(out.find("Unable to write 1 file(s), the first:"), std::string::npos) << out;
    EXPECT_TRUE(inOrder(windowLines(out), {"hide SDialogForm", "show CopyBarForm",
                                           "show BillboardForm", "unload SMainForm"}))
        << out;
    // No wizard page shows after the bar; setup ends from the copy step.
    EXPECT_FALSE(inOrder(windowLines(out), {"show CopyBarForm", "show SDialogForm"})) << out;
    // The handles are closed before the reads, which the exclusive sharing would otherwise block.
    target.close();
    side.close();
    // a.dat keeps its old bytes, and b.dat was never written.
    EXPECT_EQ(fs::readFile("C:\\App\\a.dat"), "old");
    EXPECT_FALSE(fs::exists("C:\\App\\b.dat"));
}

class SmallScreenProgram : public BackgroundProgram {
protected:
    // The XP profile with its screen cut to 800x600; everything else is unchanged.
    static machine::Profile small() {
        machine::Profile p = machine::testing::windowsProfile("XP");
        p.screen.width = 800;
        p.screen.height = 600;
        return p;
    }
    SmallScreenProgram() : BackgroundProgram(small()) {}
};

// The background takes the full width and a work-area height of 570 from the 600-pixel screen.
TEST_F(SmallScreenProgram, TheWorkAreaOfTheMachinesScreen) {
    script("SET_DIALOGS(WelcomeDlg)\n");
    runUi("idle\n"
          "  wait 600\n"
          "  expect SMainForm width \"800\"\n"
          "  expect SMainForm height \"570\"\n"
          "  click SDialogForm.NextButton\n"
          "end\n");
}

} // namespace
} // namespace kv::e2e
