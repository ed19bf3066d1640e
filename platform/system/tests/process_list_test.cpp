#include "platform/system/machine.h"
#include "platform/system/process_list.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace kv::machine {
namespace {

// An entry re-entered for the same id names its new image at once, though the old entry was
// read before; a left entry names none.
TEST(ProcessList, ImageInUseFollowsEachEntryOfAnId) {
    testing::TempMachine tm;
    const std::filesystem::path folder = current().driveFolder('C');
    const std::filesystem::path first = folder / "first.exe", second = folder / "second.exe";
    std::ofstream(first) << "a";
    std::ofstream(second) << "b";
    ProcessEntry e;
    e.id = int(::getpid());
    e.path = "C:\\first.exe";
    e.image = first;
    ASSERT_TRUE(enterProcess(e));
    EXPECT_TRUE(isImageInUse(first));
    EXPECT_FALSE(isImageInUse(second));
    e.path = "C:\\second.exe";
    e.image = second;
    ASSERT_TRUE(enterProcess(e));
    EXPECT_FALSE(isImageInUse(first));
    EXPECT_TRUE(isImageInUse(second));
    leaveProcess(e.id);
    EXPECT_FALSE(isImageInUse(second));
}

} // namespace
} // namespace kv::machine
