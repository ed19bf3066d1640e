/*
 * Tests that registry values outlive the process that wrote them, using forked children as the
 * other processes. Each test gets its own temporary hive folder. open() drops the hives this
 * process has cached and points the registry at that folder, so calling it again in the parent, or
 * once in a child, stands for a freshly started process. The cases cover a reader seeing another
 * writer's change, concurrent writers, a writer killed mid-save, a save that fails for a full
 * disk, and a damaged hive set aside.
 */
#include "platform/registry/internal/hive_store.h"
#include "platform/registry/registry.h"
#include "platform/system/disk_space.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::registry {
namespace {

namespace fs = std::filesystem;

class RegistryPersistence : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and test name keep parallel runs of the suite, and separate tests, from sharing
        // hive files, e.g. kv-regp-4242-ConcurrentWritersLoseNothing.
        folder_ = fs::temp_directory_path() /
                  ("kv-regp-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same pid and test left, so each test starts with
        // no hive.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        open();
    }
    void TearDown() override {
        resetForTests();
        fs::remove_all(folder_);
    }
    // What a new process sees: no cached hives.
    void open() {
        resetForTests();
        setHiveFolder(folder_.string());
    }
    // Runs fn in a child process that opens the registry anew; returns its exit status.
    template <typename Fn> int inChild(Fn fn) {
        const pid_t pid = ::fork();
        // The child inherits the parent's cached hives through fork; open() drops them so the
        // child reads only what is on disk.
        if (pid == 0) {
            open();
            fn();
            ::_exit(0);
        }
        // The raw wait status is 0 only when the child exited normally with code 0, which callers
        // read as the child having reached its end.
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
    static std::string readText(const Key& key, std::string_view name) {
        // Any failed query, whatever its status, reads as the text <missing>, which the tests
        // compare against.
        Value v;
        return queryValue(key, name, v) == Status::Success ? textOf(v) : "<missing>";
    }
    static Key userKey(std::string_view path) {
        Key k;
        // The status is ignored; on failure the default-constructed Key is returned.
        createKey(rootKey(Root::CurrentUser), path, k);
        return k;
    }
    fs::path folder_;
};

TEST_F(RegistryPersistence, ValuesSurviveANewProcessAndReadersSeeOtherWriters) {
    Key k = userKey("Software\\Kv");
    ASSERT_EQ(setValue(k, "first", stringValue("1")), Status::Success);
    EXPECT_EQ(readText(k, "first"), "1"); // cached in this process
    // The child writes through its own freshly opened registry, so the value reaches the parent
    // only through the hive file.
    ASSERT_EQ(inChild([] { setValue(userKey("Software\\Kv"), "second", stringValue("2")); }), 0);
    EXPECT_EQ(readText(k, "second"), "2"); // the reader reloads the changed file
    // Drops the parent's cache too, so the first value is read back from disk alone.
    open();
    EXPECT_EQ(readText(k, "first"), "1");
}

TEST_F(RegistryPersistence, ConcurrentWritersLoseNothing) {
    // 6 writers each set 25 distinct names such as w3v7, so exactly 150 values must be on disk if
    // no save overwrote another writer's change.
    constexpr int kWriters = 6;
    constexpr int kValuesEach = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            open();
            Key k = userKey("Stress");
            for (int i = 0; i < kValuesEach; ++i)
                if (setValue(k, "w" + std::to_string(w) + "v" + std::to_string(i),
                             dwordValue(static_cast<std::uint32_t>(i))) != Status::Success)
                    ::_exit(1);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Each child exits 1 as soon as one of its writes fails.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    open();
    std::vector<std::string> names;
    ASSERT_EQ(valueNames(userKey("Stress"), names), Status::Success);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kWriters * kValuesEach));
}

TEST_F(RegistryPersistence, AProcessKilledWhileSavingLeavesALoadableHive) {
    Key k = userKey("Crash");
    ASSERT_EQ(setValue(k, "kept", stringValue("yes")), Status::Success);
    const int status = inChild([] {
        // The exit code 3 checked below shows the hook really ran, since a child that finished the
        // save would exit 0.
        internal::setSaveHookForTests([] { ::_exit(3); }); // dies halfway through the write
        setValue(userKey("Crash"), "lost", stringValue("no"));
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    open();
    EXPECT_EQ(readText(k, "kept"), "yes");
    EXPECT_EQ(readText(k, "lost"), "<missing>");
    // The store must still accept writes after the interrupted save, and no file whose name holds
    // .tmp. may be left in the folder.
    EXPECT_EQ(setValue(k, "after", stringValue("ok")), Status::Success);
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
}

// A hive that cannot be saved for a full disk: the change is not kept, and it is listed as
// lost with the hive's file and the reason.
TEST_F(RegistryPersistence, AChangeThatCannotBeSavedIsListedAsLost) {
    Key k = userKey("Software\\Kv");
    ASSERT_EQ(setValue(k, "kept", stringValue("1")), Status::Success);
    EXPECT_TRUE(lostChanges().empty());
    // With no space left, any save of one byte or more fails with ENOSPC, which setValue reports
    // as RegistryIoFailed.
    kv::machine::setDiskSpaceLeftForTests(0);
    EXPECT_EQ(setValue(k, "lost", stringValue("2")), Status::RegistryIoFailed);
    // Space is unlimited again before the checks, so the later reopen and reads are not refused
    // for space.
    kv::machine::setDiskSpaceLeftForTests(std::nullopt);
    ASSERT_EQ(lostChanges().size(), 1u);
    EXPECT_EQ(lostChanges()[0].hiveFile, "user.hive");
    EXPECT_EQ(lostChanges()[0].error, ENOSPC);
    open();
    EXPECT_EQ(readText(userKey("Software\\Kv"), "kept"), "1");
    EXPECT_EQ(readText(userKey("Software\\Kv"), "lost"), "<missing>");
    EXPECT_TRUE(lostChanges().empty()); // a new process has lost nothing
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
}

TEST_F(RegistryPersistence, ACorruptHiveIsReportedAndKeptAside) {
    // A first value makes the store write user.hive, which is then overwritten with bytes that are
    // no hive.
    ASSERT_EQ(setValue(userKey("Doomed"), "v", stringValue("1")), Status::Success);
    const fs::path hive = folder_ / "user.hive";
    ASSERT_TRUE(fs::exists(hive));
    const std::string garbage = "this is not a hive\n\x01\x02";
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << garbage;
    open();

    ::testing::internal::CaptureStderr();
    Key k;
    // The damaged hive is not loaded, so the key is not found, and a report naming it damaged goes
    // to standard error.
    EXPECT_EQ(openKey(rootKey(Root::CurrentUser), "Doomed", k), Status::FileNotFound);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("damaged"), std::string::npos) << report;

    const fs::path aside = folder_ / "user.hive.corrupt";
    ASSERT_TRUE(fs::exists(aside));
    std::stringstream kept;
    kept << std::ifstream(aside, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), garbage);
    // The hive starts anew and a later corruption does not replace the first copy.
    EXPECT_EQ(setValue(userKey("Fresh"), "v", stringValue("1")), Status::Success);
    // A second damage, with user.hive.corrupt already present, must go to the next free name
    // rather than over the first copy.
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << "second garbage";
    open();
    ::testing::internal::CaptureStderr();
    // The Fresh value written after the first reset must not survive the second damage; stderr is
    // captured only to keep the report out of the test output.
    EXPECT_FALSE(keyExists(userKey("Fresh")) && readText(userKey("Fresh"), "v") == "1");
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(folder_ / "user.hive.corrupt-2"));
}

} // namespace
} // namespace kv::registry
