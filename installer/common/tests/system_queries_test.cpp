/*
 * Checks the installer's queries about the machine it runs on: the Windows release flags and
 * description, the program path and command-line switches, argument quoting, standard folders,
 * theming, administrator rights, restart requests and installed fonts. Each test builds a
 * TempMachine from a profile. Teardown resets the machine and the common caches so that cached
 * answers, such as theming, do not carry over to the next test.
 */
#include "installer/common/installed_fonts.h"
#include "installer/common/reset.h"
#include "installer/common/system_queries.h"

#include "platform/fs/program.h"
#include "platform/registry/registry.h"
#include "platform/system/machine.h"
#include "platform/system/process.h"
#include "platform/system/resources.h"
#include "platform/system/restart.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/end_program.h"
#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

namespace kv::installer {
namespace {

using machine::testing::TempMachine;
using machine::testing::windowsProfile;

class SystemQueries : public ::testing::Test {
protected:
    void TearDown() override {
        machine::resetForTests();
        resetCommonForTests();
    }
};

TEST_F(SystemQueries, VersionsComeFromTheMachineProfile) {
    struct Case {
        const char* release;
        bool win9x;
        bool xp;
    };
    for (const Case& c :
         {Case{"95", true, false}, Case{"98", true, false}, Case{"ME", true, false},
          Case{"NT", false, false}, Case{"2000", false, false}, Case{"XP", false, true}}) {
        // The release flags come from the profile's release name, and IsWinNT is checked as the
        // exact opposite of IsWin9x for all six releases.
        TempMachine m(windowsProfile(c.release));
        EXPECT_EQ(GetOSShortName(), c.release);
        EXPECT_EQ(IsWin9x(), c.win9x) << c.release;
        EXPECT_EQ(IsWinNT(), !c.win9x) << c.release;
        EXPECT_EQ(IsWinXP(), c.xp) << c.release;
    }
    // A default TempMachine gives the description checked below.
    TempMachine xp;
    EXPECT_EQ(GetOSDescription(), "WinXP  5.1  2600 (Service Pack 2)");
}

TEST_F(SystemQueries, ProgramPathAndCommandLine) {
    TempMachine m;
    // A host path outside every drive folder shows under Z: with backslashes.
    machine::setProgram("/opt/My Setup/setup",
                        {"/OriginalInfoFile=C:\\My Files\\a.info", "/quiet"});
    EXPECT_EQ(GetExeName(), "Z:\\opt\\My Setup\\setup");
    EXPECT_EQ(GetExeDir(true), "Z:\\opt\\My Setup\\");
    EXPECT_EQ(GetExeDir(false), "Z:\\opt\\My Setup");
    // Quotes go around the program path and around the part of a switch after '=', never around
    // the switch name.
    EXPECT_EQ(fs::commandLine(),
              "\"Z:\\opt\\My Setup\\setup\" /OriginalInfoFile=\"C:\\My Files\\a.info\" /quiet");
    // Switch names match regardless of case; a switch without a value reads as TRUE and a missing
    // one as empty.
    EXPECT_EQ(GetSwitchValue("/originalinfofile="), "C:\\My Files\\a.info");
    EXPECT_EQ(GetSwitchValue("/QUIET"), "TRUE");
    EXPECT_EQ(GetSwitchValue("/absent"), "");

    // A program inside a drive's folder is known by that drive's letter.
    machine::setProgram(m.hostFolder('C') / "Program Files" / "App" / "UnInstall.exe", {});
    EXPECT_EQ(GetExeName(), "C:\\Program Files\\App\\UnInstall.exe");
    EXPECT_EQ(GetCommandTail(), "");
}

TEST_F(SystemQueries, ArgumentsAreQuotedByTheRuntimeRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a b", "\"a b\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir with blank\\", "\"C:\\dir with blank\\\\\""},
        {"/File=a b", "/File=\"a b\""},
        {"a b=c", "\"a b=c\""},
    };
    // Arguments that are empty or contain a blank get quotes, inner quotes get a backslash, and a
    // trailing backslash is doubled before the closing quote; a leading /Name= stays outside the
    // quotes, but an '=' without the leading slash does not split the argument.
    for (const auto& [arg, quoted] : cases)
        EXPECT_EQ(machine::quoteArgument(arg), quoted) << arg;
}

TEST_F(SystemQueries, FoldersOfTheMachine) {
    TempMachine m;
    EXPECT_EQ(GetWindowsDir(false), "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDir(true), "C:\\WINDOWS\\system32\\");
    EXPECT_EQ(GetTempDir(true).back(), '\\');
}

TEST_F(SystemQueries, ThemedNeedsManifestXpAndStylesAndIsCached) {
    TempMachine m;
    EXPECT_FALSE(IsThemed()); // no manifest
    machine::addResource(machine::kResourceManifest, "1", "<assembly/>");
    // The first answer is kept until resetCommonForTests, so adding the manifest changes nothing
    // yet.
    EXPECT_FALSE(IsThemed()); // cached for the run
    resetCommonForTests();
    EXPECT_TRUE(HasManifestResource());
    EXPECT_TRUE(IsThemed());

    resetCommonForTests();
    machine::Profile noStyles = machine::defaultProfile();
    noStyles.visualStyles = false;
    // A fresh machine with visual styles off answers false.
    TempMachine plain(noStyles);
    EXPECT_FALSE(IsThemed());
}

TEST_F(SystemQueries, AdministratorFlag) {
    machine::Profile user = machine::defaultProfile();
    user.isAdmin = false;
    {
        // Scoped so the non-admin machine is gone before the admin one is built.
        TempMachine m(user);
        EXPECT_FALSE(IsAdmin());
    }
    TempMachine admin;
    EXPECT_TRUE(IsAdmin());
}

TEST_F(SystemQueries, RebootMarksTheMachineAndEndsTheProgram) {
    TempMachine m;
    ui::headless::install();
    // RebootWindows must end the program, so the lambda never returns 5 and the exit code is 0.
    const int code = ui::runProgram([] {
        RebootWindows();
        ADD_FAILURE() << "the program went on after the restart request";
        return 5;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(machine::restartRequested());
}

TEST_F(SystemQueries, InstalledFontsAreTheFacesTheFontsKeyNames) {
    for (const char* release : {"98", "XP"}) {
        // Resetting the registry before each machine keeps the previous release's fonts key from
        // remaining.
        registry::resetForTests();
        TempMachine m(windowsProfile(release));
        // TrueType and bitmap faces of a fresh machine, without regard to case.
        for (const char* face : {"Arial", "tahoma", "MS Sans Serif", "Times New Roman"})
            EXPECT_TRUE(isFontInstalled(face)) << release << " " << face;
        // Not a face the machine has, nor a part of one's name.
        for (const char* face : {"Nowhere Sans", "Courier", "MS Sans", "TrueType", ""})
            EXPECT_FALSE(isFontInstalled(face)) << release << " " << face;
        // An installed face comes back as given, and an unknown one falls back to Arial.
        EXPECT_EQ(installedFaceOrArial("Verdana"), "Verdana");
        EXPECT_EQ(installedFaceOrArial("Nowhere Sans"), "Arial");
    }
    // Leaves the registry reset for the tests that follow.
    registry::resetForTests();
}

} // namespace
} // namespace kv::installer
