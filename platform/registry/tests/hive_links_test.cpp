// A machine whose registry folder or hive file is a host link leading outside the machine
// folder: the registry reads through it but never writes there, so the host stays as it was.

#include "platform/registry/registry.h"
#include "platform/system/machine.h"
#include "platform/system/testing/host_tree.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kv::registry {
namespace {

namespace stdfs = std::filesystem;
using machine::testing::hostTreeState;

TEST(HiveLinks, NoHiveIsSavedThroughALinkLeadingOutside) {
    machine::testing::TempMachine m;
    const stdfs::path host = m.folder() / "host";
    machine::testing::makeHostTree(host);
    std::ofstream(host / "user.hive") << "not a hive";
    const stdfs::path registry = machine::current().registryFolder();
    struct Case {
        const char* name;
        void (*plant)(const stdfs::path& registry, const stdfs::path& host);
    } cases[] = {
        {"the hive file",
         [](const stdfs::path& r, const stdfs::path& h) {
             stdfs::remove(r / "user.hive");
             stdfs::create_symlink(h / "a.txt", r / "user.hive");
         }},
        {"the hive folder",
         [](const stdfs::path& r, const stdfs::path& h) {
             stdfs::remove_all(r);
             stdfs::create_directory_symlink(h, r);
         }},
    };
    const auto before = hostTreeState(host);
    for (const Case& c : cases) {
        resetForTests();
        Key key;
        ASSERT_EQ(createKey(rootKey(Root::CurrentUser), "Software\\Kept", key), Status::Success);
        resetForTests();
        c.plant(registry, host);
        EXPECT_NE(createKey(rootKey(Root::CurrentUser), "Software\\New", key), Status::Success)
            << c.name;
        openHives();
        EXPECT_EQ(hostTreeState(host), before) << c.name;
        stdfs::remove_all(registry); // the link, never its target
        stdfs::create_directories(registry);
    }
    resetForTests();
}

} // namespace
} // namespace kv::registry
