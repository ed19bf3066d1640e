// The uninstaller killed (SIGKILL, with its process group) at drawn points of the removal of a
// product of 500 files, then run again: the machine ends as after a removal that was not cut
// short, apart from the listed residues, and a shared file that another product also counts
// is counted once less, not twice. KV_INTERRUPT_UNINSTALL_SEEDS ("first-last") runs other
// seeds.

#include "tests/e2e/round_trip.h"
#include "tests/e2e/snapshot.h"

#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace kv::e2e {
namespace {

constexpr const char* kSharedDlls =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr int kBulkFiles = 500;

std::uint32_t sharedCount(const Snapshot& snapshot, const std::string& path) {
    const auto key = snapshot.keys.find(kSharedDlls);
    if (key == snapshot.keys.end()) return 0;
    const auto value = key->second.find(path);
    return value == key->second.end() ? 0 : registry::dwordOf(value->second).value_or(0);
}

// The files left in a host folder; 0 when it is gone.
int filesIn(const std::filesystem::path& folder) {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

// Installs a product sharing files with another installed before it, kills the product's
// uninstaller once `gone` of its bulk files are gone (all of them: once their folder is
// gone too), runs it again and compares the machine with the one before the product. The
// two products keep their common folder, or neither does.
void killAndRunAgain(std::uint32_t seed, int gone, bool kept) {
    InstallerFixture f(machine::testing::windowsProfile("XP"));
    const MachineFolders folders = currentFolders();
    const SharedFiles shared{
        "Kill" + std::to_string(seed) + " Shared", {"lib1.dll", "lib2.dll"}, kept};
    const GeneratedPackage other = generatePackage(seed * 10 + 1, folders, {.shared = &shared});
    const GeneratedPackage product =
        generatePackage(seed * 10, folders, {.shared = &shared, .bulkFiles = kBulkFiles});
    SCOPED_TRACE(product.describe() + ", killed once " + std::to_string(gone) +
                 " bulk files were gone");
    stagePackage(f, other);
    const RunResult first = f.runSetup({.uiScript = other.setupUiScript});
    ASSERT_EQ(first.exitCode, 0) << first.errors << first.boxes;
    const Snapshot withOther = takeSnapshot();
    stagePackage(f, product);
    const RunResult setup = f.runSetup({.uiScript = product.setupUiScript});
    ASSERT_EQ(setup.exitCode, 0) << setup.errors << setup.boxes;

    const std::filesystem::path bulk = fs::hostPath(product.app + "\\Bulk");
    ASSERT_EQ(filesIn(bulk), kBulkFiles);
    const RunResult killed = runUninstaller(f, product, [&] {
        return gone < kBulkFiles ? filesIn(bulk) <= kBulkFiles - gone
                                 : !std::filesystem::exists(bulk);
    });
    ASSERT_TRUE(killed.started);
    ASSERT_FALSE(killed.ended.empty()) << "the removal ended before the kill";
    EXPECT_TRUE(registry::openHives().empty());
    ASSERT_TRUE(fs::exists(product.uninstallScript()));

    const RunResult again = runUninstaller(f, product);
    EXPECT_EQ(again.exitCode, 0) << again.output << again.errors;
    // Only the common folder another product still uses can be reported, when not kept.
    EXPECT_EQ(again.output.find("one or more Files"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("Registry keys"), std::string::npos) << again.output;
    fs::deleteFile(product.probe); // both runs' records wrote to it

    const Snapshot now = takeSnapshot();
    for (const std::string& path : other.sharedFiles) {
        EXPECT_EQ(sharedCount(now, path), 1u) << path;
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    const ResidueList residues(roundTripResidueFile(), residueNames({product}, folders));
    for (const std::string& line : difference(withOther, now))
        EXPECT_TRUE(residues.matches(line)) << line;
}

TEST(InterruptedUninstall, AKilledUninstallRunAgainEndsAsOneNotCutShort) {
    if (!InstallerFixture::hasUninstaller()) GTEST_SKIP() << "uninstall is not built";
    for (std::uint32_t seed : seedsToRun("KV_INTERRUPT_UNINSTALL_SEEDS", {401u})) {
        // Two drawn points in the files phase, and one after the folders went.
        std::mt19937 draw(seed);
        killAndRunAgain(seed, 1 + static_cast<int>(draw() % (kBulkFiles - 1)), false);
        killAndRunAgain(seed, 1 + static_cast<int>(draw() % (kBulkFiles - 1)), true);
        killAndRunAgain(seed, kBulkFiles, seed % 2 == 0);
    }
}

} // namespace
} // namespace kv::e2e
