/*
 * Tests of machine creation and opening. Each test sets up a temporary machine with TempMachine,
 * then either reads what current() reports, or drops the process state with resetForTests and
 * reopens the folder with openMachine, so values must come back from the files on disk. They cover
 * the created Windows folders and known folder paths, versions read back from profiles, edits to
 * profile.txt and the code page they set, the folder chosen from KV_MACHINE or XDG_DATA_HOME, and
 * how an unreadable profile is set aside and reported.
 */
#include "platform/system/known_folders.h"
#include "platform/system/machine.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/text/ansi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace kv::machine {
namespace {

namespace fs = std::filesystem;

TEST(Machine, CreatesTheKnownFoldersOnDriveC) {
    testing::TempMachine tm;
    const Machine& m = current();
    fs::path c = tm.hostFolder('C');
    EXPECT_EQ(c, m.folder() / "drives" / "C");
    // These are the host forms of the default profile's folders and of its user, Administrator.
    for (const char* rel :
         {"WINDOWS/system32", "WINDOWS/system", "WINDOWS/Fonts", "Program Files/Common Files",
          "Documents and Settings/Administrator/Desktop",
          "Documents and Settings/Administrator/Start Menu/Programs/Startup",
          "Documents and Settings/Administrator/SendTo",
          "Documents and Settings/Administrator/My Documents",
          "Documents and Settings/Administrator/Local Settings/Temp",
          "Documents and Settings/All Users/Start Menu/Programs/Startup",
          "Documents and Settings/All Users/Desktop"})
        EXPECT_TRUE(fs::is_directory(c / rel)) << rel;
    EXPECT_TRUE(fs::is_directory(m.runtimeFolder()));
    EXPECT_TRUE(fs::is_directory(m.registryFolder()));
    EXPECT_EQ(knownFolderPath(KnownFolder::Temp),
              "C:\\Documents and Settings\\Administrator\\Local Settings\\Temp");
    EXPECT_EQ(knownFolderPath(KnownFolder::CommonFiles), "C:\\Program Files\\Common Files");
    // Lower-case 'z' finds the Z: drive, which the default profile maps to the host root.
    EXPECT_EQ(m.hostFolder(*m.drive('z')), fs::path("/"));
}

TEST(Machine, ReopenedMachinesReportTheirProfilesVersion) {
    struct Case {
        const char* name;
        int platform, major, minor, build;
    } cases[] = {{"95", 1, 4, 0, 950},  {"98", 1, 4, 10, 1998},  {"ME", 1, 4, 90, 3000},
                 {"NT", 2, 4, 0, 1381}, {"2000", 2, 5, 0, 2195}, {"XP", 2, 5, 1, 2600}};
    for (const Case& c : cases) {
        testing::TempMachine tm(testing::windowsProfile(c.name));
        fs::path folder = current().folder();
        // Reopening from the folder means the version has to come back from the profile file
        // rather than from memory.
        resetForTests();
        ASSERT_TRUE(openMachine(folder));
        const OsVersion& v = current().profile().os;
        EXPECT_EQ(v.platformId, c.platform) << c.name;
        EXPECT_EQ(v.major, c.major) << c.name;
        EXPECT_EQ(v.minor, c.minor) << c.name;
        EXPECT_EQ(v.build, c.build) << c.name;
    }
}

TEST(Machine, OpeningReadsAnEditedProfileAndSetsTheCodePage) {
    testing::TempMachine tm;
    fs::path folder = current().folder();
    {
        // Appends after the lines already written; the test expects these later values to be the
        // ones read.
        std::ofstream out(folder / "profile.txt", std::ios::app);
        out << "locale.code_page = 1255\nscreen.width = 640\n";
    }
    resetForTests();
    ASSERT_TRUE(openMachine(folder));
    EXPECT_EQ(current().profile().screen.width, 640);
    EXPECT_EQ(text::activeCodePage(), 1255);
}

TEST(Machine, CurrentOpensOrCreatesTheMachineNamedByKvMachine) {
    testing::TempMachine tm;
    // This folder does not exist yet, so current() has to create the machine there.
    fs::path folder = tm.folder() / "other";
    ::setenv("KV_MACHINE", folder.c_str(), 1);
    resetForTests();
    EXPECT_EQ(current().folder(), folder);
    EXPECT_TRUE(fs::exists(folder / "profile.txt"));
    EXPECT_TRUE(fs::is_directory(folder / "drives" / "C" / "WINDOWS" / "system32"));
    ::unsetenv("KV_MACHINE");
}

TEST(Machine, DefaultFolderFollowsXdgDataHome) {
    ::unsetenv("KV_MACHINE");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(defaultMachineFolder(), fs::path("/tmp/xdg-test/kestrovane/machine"));
    ::unsetenv("XDG_DATA_HOME");
}

// A profile that cannot be read is set aside, said once, and the machine made anew with the
// default profile; a profile with comments and unknown keys is read as it stands.
TEST(Machine, UnreadableProfileIsSetAsideAndReportedOnce) {
    testing::TempMachine tm;
    const fs::path folder = current().folder();
    const fs::path file = current().profileFile();
    std::string random;
    // Deterministic pseudo-random bytes from a fixed-seed linear congruential step, unsigned so it
    // wraps modulo 2^32.
    for (unsigned i = 0, x = 56; i < 2048; ++i, x = x * 1103515245 + 12345)
        random += static_cast<char>(x >> 16);
    // The explicit length 14 keeps the NUL byte, where a plain C string would end.
    const std::string unreadable[] = {random, std::string("os.major = 4\0\n", 14),
                                      "os.major = 4\nthis line has no equals sign\n",
                                      "user.name = \"\xE9\"\n", "os maj = 4\n"};
    int asides = 0;
    for (const std::string& text : unreadable) {
        std::ofstream(file, std::ios::binary) << text;
        resetForTests();
        EXPECT_TRUE(openMachine(folder));
        // The conditional reads asides after its increment, so the names run ".corrupt",
        // ".corrupt-2", ".corrupt-3", and each set-aside file gets a new name.
        const std::string aside =
            file.string() + ".corrupt" + (asides++ ? "-" + std::to_string(asides) : "");
        EXPECT_EQ(takeReports(),
                  std::vector<std::string>{"The machine profile \"" + file.string() +
                                           "\" cannot be read; it is kept as \"" + aside +
                                           "\" and the machine starts with the default profile."});
        EXPECT_EQ(formatProfile(current().profile()), formatProfile(defaultProfile()));
        std::ifstream kept(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
        resetForTests();
        // A second open of the same folder must report nothing, so the report comes only once.
        EXPECT_TRUE(openMachine(folder));
        EXPECT_TRUE(takeReports().empty());
    }
    std::ofstream(file, std::ios::binary)
        << "# note\r\n; note\n\n  os.major = 4\r\nfuture.key = 1\n";
    resetForTests();
    EXPECT_TRUE(openMachine(folder));
    EXPECT_TRUE(takeReports().empty());
    EXPECT_EQ(current().profile().os.major, 4);
}

} // namespace
} // namespace kv::machine
