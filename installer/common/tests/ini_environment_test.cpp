/*
 * Tests the INI and environment routines against a temporary machine. IniFileOp takes a
 * comma-separated record of file, section, key, value and two actions: a true flag applies the
 * first action and a false flag applies the second. IniWriteString and IniReadString resolve names
 * as machine paths. EnvironmentOp and SetSystemEnvVar write the machine environment key, and the
 * notices they send are checked afterwards.
 */
#include "installer/common/environment_ops.h"
#include "installer/common/ini_ops.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/reset.h"
#include "installer/common/system_notices.h"
#include "machine_helpers.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

namespace kv::installer {
namespace {

using machine::testing::TempMachine;

TEST(IniOps, CreateWritesAndRemoveDeletesOnlyTheKey) {
    TempMachine m;
    const std::string file = "C:\\Program Files\\App\\app.ini";
    testing::makeFile(file, "[Main]\r\nKeep=1\r\nPath=old\r\n");
    // The section "main" and key "PATH" differ in case from the file's "Main" and "Path", yet the
    // later reads find the written value, so section and key matching ignores case.
    const std::string rec = "," + file + ",main,PATH,C:\\App,Create,Remove,";
    EXPECT_TRUE(IniFileOp(rec, true));
    EXPECT_EQ(IniReadString(file, "Main", "Path", ""), "C:\\App");
    EXPECT_TRUE(IniFileOp(rec, false));
    EXPECT_EQ(IniReadString(file, "Main", "Path", "gone"), "gone");
    EXPECT_EQ(IniReadString(file, "Main", "Keep", ""), "1");
    // An "Update" action on an existing key is refused here, and the old value 1 stays.
    EXPECT_FALSE(IniFileOp("," + file + ",Main,Keep,2,Update,Remove,", true));
    EXPECT_EQ(IniReadString(file, "Main", "Keep", ""), "1");
}

TEST(IniOps, FileNamesAreMachinePaths) {
    TempMachine m;
    // Any case of an existing folder finds it; a bare name is in the Windows folder.
    testing::makeFolder("C:\\Data");
    // The folder made as "C:\Data" is found through "c:\DATA", and the file lands in the host's
    // Data folder.
    EXPECT_TRUE(IniWriteString("c:\\DATA\\a.ini", "S", "k", "v"));
    EXPECT_TRUE(std::filesystem::exists(m.hostFolder('C') / "Data" / "a.ini"));
    EXPECT_TRUE(IniWriteString("win.ini", "S", "k", "w"));
    EXPECT_EQ(IniReadString("C:\\WINDOWS\\WIN.INI", "s", "K", ""), "w");
    // A drive the machine lacks gives the default on read and failure on write.
    EXPECT_EQ(IniReadString("Q:\\none.ini", "S", "k", "dflt"), "dflt");
    EXPECT_FALSE(IniWriteString("Q:\\none.ini", "S", "k", "v"));
}

TEST(EnvironmentOps, SetAndDeleteBroadcastOnSuccess) {
    TempMachine m;
    resetCommonForTests();
    const std::string key =
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
    EXPECT_TRUE(EnvironmentOp(",WELMOX_HOME,C:\\App,Create,Remove,", true));
    EXPECT_EQ(RegReadValue(key, "WELMOX_HOME", ""), "C:\\App");
    EXPECT_TRUE(EnvironmentOp(",WELMOX_HOME,C:\\App,Create,Remove,", false));
    EXPECT_EQ(RegReadValue(key, "WELMOX_HOME", "gone"), "gone");
    // Nothing to delete: no success, no broadcast.
    EXPECT_FALSE(EnvironmentOp(",WELMOX_HOME,C:\\App,Create,Remove,", false));
    // "Set" is not an accepted create action, so nothing is written and no notice is sent.
    EXPECT_FALSE(EnvironmentOp(",WELMOX_HOME,C:\\App,Set,Remove,", true));
    EXPECT_TRUE(SetSystemEnvVar("QUIET", "1", false));
    // Three calls succeeded, but only two notices were sent, so the SetSystemEnvVar call with a
    // false last argument sent none.
    ASSERT_EQ(sentNotices().size(), 2u);
    for (const SystemNotice& n : sentNotices()) {
        EXPECT_EQ(n.kind, SystemNotice::Kind::SettingChange);
        EXPECT_EQ(n.text, "Environment");
        EXPECT_EQ(n.timeoutMs, 4000u);
    }
    resetCommonForTests();
}

} // namespace
} // namespace kv::installer
