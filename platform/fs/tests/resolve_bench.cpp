// What resolving a machine path costs with and without host links on the way: a path of
// six folders, the same path through a link that stays inside the machine, and through one
// that leads outside (each link met costs its target and the drives' folders made
// canonical; a path without links costs one lstat per component, as before).

#include "platform/fs/drives.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/system/testing/temp_machine.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = kv::fs;

void resolveBench(benchmark::State& state, const char* path) {
    kv::machine::testing::TempMachine machine;
    fs::createFolders("C:\\A\\B\\C\\D\\E\\F");
    fs::writeFile("C:\\A\\B\\C\\D\\E\\F\\file.txt", "x");
    std::filesystem::create_directory_symlink(fs::hostPath("C:\\A\\B"), fs::hostPath("C:\\In"));
    std::filesystem::create_directories(machine.folder() / "host" / "C" / "D" / "E" / "F");
    std::filesystem::create_directory_symlink(machine.folder() / "host", fs::hostPath("C:\\Out"));
    for (auto _ : state)
        benchmark::DoNotOptimize(fs::exists(path));
    fs::resetForTests();
}

BENCHMARK_CAPTURE(resolveBench, NoLink, "C:\\A\\B\\C\\D\\E\\F\\file.txt");
BENCHMARK_CAPTURE(resolveBench, LinkInside, "C:\\In\\C\\D\\E\\F\\file.txt");
BENCHMARK_CAPTURE(resolveBench, LinkOutside, "C:\\Out\\C\\D\\E\\F\\file.txt");

} // namespace
