// The program setup launches after its finish page, without waiting: listed by
// `kvmachine ps` while it runs, also once setup has ended, and gone from the list when it
// ends.

#include "tests/e2e/fixture.h"

#include "platform/fs/path.h"
#include "platform/process/processes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kv::e2e {
namespace {

namespace stdfs = std::filesystem;

TEST(LaunchAfterSetup, TheLaunchedProgramIsListedAfterSetupHasEnded) {
    InstallerFixture f;
    const stdfs::path ps = f.scratch() / "ps.txt";
    f.writeSetupText("SET_PROG_NAME(Demo)\n"
                     "SET_PROG_EXE_NAME(<Application Folder>demo.exe)\n"
                     "SET_TARGET_DIR(<ProgramFilesDir>\\Demo App)\n"
                     "SET_DIALOGS(CopyFilesDlg,CompleteDlg)\n"
                     "SET_PROPOSE_LAUNCH\n"
                     "SET_PROPOSE_LAUNCH_CHECKED\n"
                     "SET_GROUP_DATA(Program|10|1|1|4|Program files|1)\n"
                     "SET_SUB_DIR(<Application Folder>)\n"
                     "SET_COPY_FILES(demo.exe)\n");
    // Waits until its starter has ended (it is then no longer its parent), asks kvmachine
    // for the machine's processes, and ends.
    f.addPayload({.name = "demo.exe",
                  .bytes = "#!/bin/sh\n"
                           "starter=$(cut -d' ' -f4 /proc/$$/stat)\n"
                           "n=0\n"
                           "while [ \"$(cut -d' ' -f4 /proc/$$/stat)\" = \"$starter\" ] && "
                           "[ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n"
                           "'" KV_KVMACHINE_EXE "' ps > '" +
                           ps.string() + "'\n",
                  .executable = true});
    const RunResult r = f.runSetup({.uiScript = "idle\n"
                                                "  wait 1500\n"
                                                "  expect SDialogForm caption \"Setup Complete\"\n"
                                                "  expect SDialogForm.LaunchCheck value \"1\"\n"
                                                "  click SDialogForm.NextButton\n"
                                                "end\n"});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    EXPECT_TRUE(r.ended.empty());
    std::ifstream in(ps);
    const std::string listed{std::istreambuf_iterator<char>(in), {}};
    // Only the launched program: setup has ended, and kvmachine is not a machine process.
    EXPECT_NE(listed.find("\tC:\\Program Files\\Demo App\\demo.exe\n"), std::string::npos)
        << listed;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 1) << listed;
    EXPECT_TRUE(process::processIds().empty());
}

} // namespace
} // namespace kv::e2e
