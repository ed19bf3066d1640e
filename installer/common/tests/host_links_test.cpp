// Host symbolic links planted in the machine's C: folder that lead to a host folder beside
// the machine: no installer routine changes the host through them (stage operations, tree
// deletes and copies, INI writes), and a tree delete removes a link as the link.

#include "installer/common/exec_op.h"
#include "installer/common/file_ops.h"
#include "installer/common/ini_ops.h"
#include "installer/common/internal/machine_files.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/reset.h"
#include "machine_helpers.h"
#include "platform/fs/errors.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/system/testing/host_tree.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv::installer {
namespace {

using machine::testing::hostTreeState;
using testing::execRecord;
using testing::makeFile;
namespace stdfs = std::filesystem;

// Runs one stage operation by its title with its two arguments.
bool stageOperation(const char* title, const std::string& a1, const std::string& a2 = "") {
    const std::string record = execRecord({{1, "op"}, {2, "After Copy"}, {19, "1"}, {20, title}},
                                          {{13, a1.c_str()}, {16, a2.c_str()}});
    const std::string body = record.substr(1, record.size() - 2);
    const auto cut = body.find('~');
    bool abort = false;
    return RunOperation("4", nullptr, body.substr(0, cut), abort, 1, body.substr(cut + 1));
}

class HostLinks : public ::testing::Test {
protected:
    HostLinks() {
        machine::testing::makeHostTree(host_);
        makeFile("C:\\Src\\new.txt", "machine");
        makeFile("C:\\Src\\Sub\\deep.txt", "machine");
    }
    ~HostLinks() override { resetCommonForTests(); }

    void plant(const std::string& at) {
        fs::createFolders(fs::folderPart(at));
        stdfs::create_directory_symlink(host_, fs::hostPath(at));
    }

    machine::testing::TempMachine machine_;
    const stdfs::path host_ = machine_.folder() / "host";
};

TEST_F(HostLinks, NoRoutineChangesTheHostThroughALink) {
    const auto before = hostTreeState(host_);
    for (const char* link : {"C:\\Out", "C:\\App\\Out", "C:\\App\\Data\\Deep\\Out"}) {
        SCOPED_TRACE(link);
        plant(link);
        const std::string p = link;
        struct Case {
            const char* name;
            std::function<void()> run;
        } cases[] = {
            {"Delete File(s)", [&] { stageOperation("Delete File(s)", p + "\\*.txt"); }},
            {"Copy File(s)", [&] { stageOperation("Copy File(s)", "C:\\Src\\*.txt", p + "\\"); }},
            {"Copy over",
             [&] { stageOperation("Copy File(s)", "C:\\Src\\new.txt", p + "\\a.txt"); }},
            {"Move File(s)",
             [&] { stageOperation("Move File(s)", p + "\\a.txt", "C:\\moved.txt"); }},
            {"Rename File(s)", [&] { stageOperation("Rename File(s)", p + "\\*.txt", "*.bak"); }},
            {"Remove Directory", [&] { stageOperation("Remove Directory", p + "\\Empty"); }},
            {"Force Remove Directory (below)",
             [&] { stageOperation("Force Remove Directory", p + "\\Sub"); }},
            {"Copy Directory Tree", [&] { stageOperation("Copy Directory Tree", "C:\\Src", p); }},
            {"Copy Directory Tree below",
             [&] { stageOperation("Copy Directory Tree", "C:\\Src", p + "\\New"); }},
            {"Rename Directory", [&] { stageOperation("Rename Directory", p + "\\Sub", "Other"); }},
            {"Append Text to a File",
             [&] { stageOperation("Append Text to a File", p + "\\a.txt", "more"); }},
            {"attributes", [&] { internal::setReadOnly(p + "\\b.txt", true); }},
            {"delete by mask, attributes cleared", [&] { DeleteByMask(p + "\\*.*", true); }},
            {"tree delete below", [&] { DeleteTree(p + "\\Sub", true); }},
        };
        for (const Case& c : cases) {
            c.run();
            EXPECT_EQ(hostTreeState(host_), before) << c.name;
        }
        // INI writes and deletes refused with the write-protect error.
        fs::setLastError(0);
        EXPECT_FALSE(IniWriteString(p + "\\a.ini", "S", "k", "v"));
        EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect);
        EXPECT_FALSE(IniFileOp("," + p + "\\b.txt,S,k,,Remove,Remove,", true));
        EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect);
        EXPECT_FALSE(AppendTextToFile(p + "\\a.txt", "more", 0));
        EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect);
        EXPECT_EQ(hostTreeState(host_), before);
        // Reading through it works: the tree copied out of the link into the machine.
        CopyTree(p, "C:\\Copied");
        EXPECT_TRUE(internal::fileExists("C:\\Copied\\Sub\\c.txt"));
        DeleteTree("C:\\Copied", true);
    }
    // A tree delete of the link, or of a folder holding it, removes the link only.
    stageOperation("Force Remove Directory", "C:\\Out");
    EXPECT_FALSE(fs::exists("C:\\Out"));
    DeleteTree("C:\\App", true);
    EXPECT_FALSE(fs::exists("C:\\App"));
    EXPECT_EQ(hostTreeState(host_), before);
}

// A link that stays inside the machine is followed for files, but a tree delete of it
// removes the link and leaves the folder it names.
TEST_F(HostLinks, ATreeDeleteNeverDescendsThroughALinkInsideTheMachine) {
    makeFile("C:\\Data\\keep.txt", "keep");
    fs::createFolders("C:\\App");
    stdfs::create_directory_symlink(fs::hostPath("C:\\Data"), fs::hostPath("C:\\App\\Data"));
    EXPECT_TRUE(AppendTextToFile("C:\\App\\Data\\log.txt", "line", 0));
    EXPECT_TRUE(internal::fileExists("C:\\Data\\log.txt"));
    stageOperation("Force Remove Directory", "C:\\App\\Data");
    EXPECT_FALSE(fs::exists("C:\\App\\Data"));
    EXPECT_TRUE(internal::fileExists("C:\\Data\\keep.txt"));
    EXPECT_TRUE(internal::fileExists("C:\\Data\\log.txt"));
}

} // namespace
} // namespace kv::installer
