// A host folder beside the machine, and links to it planted at several depths of C: (before
// setup, and inside the installed folder before its removal): setup's stage operations, INI
// records and copies, the uninstaller with its removal and its batch, and kvmachine's batch
// all run against them, and the host tree stays as it was. A link inside the machine is
// still followed.

#include "tests/e2e/fixture.h"

#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/system/testing/host_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace kv::e2e {
namespace {

namespace stdfs = std::filesystem;
using machine::testing::hostTreeState;

constexpr const char* kApp = "C:\\Program Files\\Demo App";

// An execute record of a stage running one operation with its two arguments.
std::string stageRecord(const std::string& stage, const std::string& operation,
                        const std::string& a1, const std::string& a2 = "") {
    std::vector<std::string> h(30), a(24);
    h[1] = operation;
    h[2] = stage;
    h[4] = "1";
    h[19] = "1";
    h[20] = operation;
    a[13] = a1;
    a[14] = a2;
    std::string out = "SET_PERFORM_EXECUTE_OP(~|";
    for (const std::string& item : h)
        out += item + "|";
    out += "~|";
    for (const std::string& item : a)
        out += item + "|";
    return out + "~)\n";
}

TEST(HostLinks, NoProgramChangesTheHostThroughALink) {
    if (!InstallerFixture::hasUninstaller()) GTEST_SKIP() << "uninstall is not built";
    InstallerFixture f;
    const stdfs::path host = f.machine().folder() / "host";
    machine::testing::makeHostTree(host);
    auto plant = [&](const std::string& at) {
        ASSERT_TRUE(fs::createFolders(fs::folderPart(at)));
        stdfs::create_directory_symlink(host, fs::hostPath(at));
    };
    for (const char* at : {"C:\\Links\\Out", "C:\\Links\\A\\Out", "C:\\Links\\A\\B\\Out"})
        plant(at);
    ASSERT_TRUE(fs::createFolders("C:\\Data"));
    stdfs::create_directory_symlink(fs::hostPath("C:\\Data"), fs::hostPath("C:\\Links\\In"));
    const auto before = hostTreeState(host);

    const std::string after = "After Copy", start = "UnInstall Start";
    f.writeSetupText(
        std::string("SET_PROG_NAME(Demo)\nSET_PROG_VERSION(1.0)\nSET_COMPANY_NAME(Welmox)\n"
                    "SET_PROG_EXE_NAME(<Application Folder>demo.exe)\n"
                    "SET_CREATE_UNINSTALL\nSET_SILENT_SETUP\n"
                    "SET_TARGET_DIR(<ProgramFilesDir>\\Demo App)\n"
                    "SET_DIALOGS(WelcomeDlg,CopyFilesDlg,CompleteDlg)\n"
                    "SET_GROUP_DATA(Program|10|1|1|4|Program files|1)\n"
                    "SET_SUB_DIR(<Application Folder>)\nSET_COPY_FILES(demo.exe)\n"
                    "SET_SUB_DIR(<Application Folder>Data)\nSET_COPY_FILES(data.dat)\n"
                    "SET_FORCE_REMOVE_TARGET_DIR\n"
                    "SET_PERFORM_INIFILE_OP(C:\\Links\\Out\\demo.ini,Main,Mode,fast,Create,"
                    "Remove)\n") +
        stageRecord(after, "Delete File(s)", "C:\\Links\\Out\\*.txt") +
        stageRecord(after, "Copy File(s)", "<Application Folder>demo.exe",
                    "C:\\Links\\A\\Out\\demo.exe") +
        stageRecord(after, "Copy Directory Tree", "<Application Folder>",
                    "C:\\Links\\A\\B\\Out\\Tree") +
        stageRecord(after, "Append Text to a File", "C:\\Links\\A\\Out\\a.txt", "more") +
        stageRecord(after, "Force Remove Directory", "C:\\Links\\A\\Out\\Sub") +
        stageRecord(after, "Rename File(s)", "C:\\Links\\A\\B\\Out\\b.txt", "c.txt") +
        stageRecord(after, "Append Text to a File", "C:\\Links\\In\\in.txt", "inside") +
        stageRecord(start, "Delete File(s)", "C:\\Links\\A\\B\\Out\\*.*") +
        stageRecord(start, "Force Remove Directory", "C:\\Links\\Out"));
    f.addPayload({.name = "demo.exe", .bytes = "demo"});
    f.addPayload({.name = "data.dat", .bytes = "data"});

    const RunResult setup = f.runSetup();
    ASSERT_TRUE(setup.started);
    EXPECT_EQ(setup.exitCode, 0) << setup.errors << setup.boxes;
    EXPECT_EQ(hostTreeState(host), before);
    ASSERT_TRUE(fs::exists(std::string(kApp) + "\\UnInstall.exe")) << setup.boxes;
    // The link inside the machine was followed.
    EXPECT_EQ(fs::readFile("C:\\Data\\in.txt"), "inside");

    // Links inside the installed folder, which the removal deletes as a tree.
    plant(std::string(kApp) + "\\Out");
    plant(std::string(kApp) + "\\Data\\Deep\\Out");
    const RunResult removal = f.start("\"" + std::string(kApp) + "\\UnInstall.exe\"",
                                      {.uiScript = kUninstallYesThenClose});
    ASSERT_TRUE(removal.started);
    EXPECT_EQ(removal.exitCode, 0) << removal.output << removal.errors;
    for (int i = 0; i < 200 && fs::exists(kApp); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(kApp)); // the links removed as links, the folder with them
    EXPECT_FALSE(fs::exists("C:\\Links\\Out"));
    EXPECT_TRUE(fs::exists("C:\\Links\\A\\B\\Out\\a.txt"));
    EXPECT_EQ(hostTreeState(host), before);

    // kvmachine's batch.
    ASSERT_TRUE(fs::writeFile("C:\\links.bat", "DEL C:\\Links\\A\\Out\\a.txt\r\n"
                                               "DEL C:\\Links\\A\\B\\Out\\Sub\\c.txt\r\n"
                                               "RD C:\\Links\\A\\Out\\Empty\r\n"
                                               "DEL C:\\Links\\In\\in.txt\r\n"));
    const RunResult batch =
        f.start("\"" + fs::machinePath(KV_KVMACHINE_EXE) + "\" batch \"C:\\links.bat\"");
    EXPECT_EQ(batch.exitCode, 0) << batch.errors;
    EXPECT_FALSE(fs::exists("C:\\Data\\in.txt"));
    EXPECT_EQ(hostTreeState(host), before);
}

} // namespace
} // namespace kv::e2e
