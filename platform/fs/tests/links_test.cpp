// Host symbolic links inside a drive: one that leads outside the machine makes every path
// through it read-only, as Z: is; one that stays inside keeps working; a link itself is
// deleted, renamed and listed as itself, never through to its target.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/fs/attributes.h"
#include "platform/fs/drives.h"
#include "platform/fs/enumerate.h"
#include "platform/fs/errors.h"
#include "platform/fs/file.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/system/testing/host_tree.h"
#include "platform/system/testing/temp_machine.h"

namespace {

namespace fs = kv::fs;
namespace stdfs = std::filesystem;
using kv::machine::testing::hostTreeState;

// A change is one layer call made on a path below the given path, so the same list runs through
// each link and spelling.
struct Change {
    const char* name;
    std::function<bool(const std::string& through)> run; // through: "C:\...\Out"
};

// Every change of the file layer, each on a path through the link.
const std::vector<Change>& changesThrough() {
    // Built once; the changes touch entries of the host tree (a.txt, Sub\c.txt, Empty, Sub) and
    // new names (n.txt, o.txt, New). C:\src.txt is the source on the machine side, so a failed
    // move must leave it unchanged.
    static const std::vector<Change> changes = {
        {"write", [](const std::string& p) { return fs::writeFile(p + "\\a.txt", "new"); }},
        {"write new", [](const std::string& p) { return fs::writeFile(p + "\\n.txt", "new"); }},
        {"open for writing",
         [](const std::string& p) {
             return fs::File::open(p + "\\a.txt", fs::Access::Write).isOpen();
         }},
        {"open always",
         [](const std::string& p) {
             return fs::File::open(p + "\\o.txt", fs::Access::Read, fs::Share::Shared,
                                   fs::Disposition::OpenAlways)
                 .isOpen();
         }},
        {"delete", [](const std::string& p) { return fs::deleteFile(p + "\\a.txt"); }},
        {"delete deeper", [](const std::string& p) { return fs::deleteFile(p + "\\Sub\\c.txt"); }},
        {"create folder", [](const std::string& p) { return fs::createFolder(p + "\\New"); }},
        {"create folders",
         [](const std::string& p) { return fs::createFolders(p + "\\New\\Deeper"); }},
        {"remove folder", [](const std::string& p) { return fs::removeFolder(p + "\\Empty"); }},
        {"copy over",
         [](const std::string& p) { return fs::copyFile("C:\\src.txt", p + "\\a.txt", false); }},
        {"copy onto",
         [](const std::string& p) { return fs::copyFile("C:\\src.txt", p + "\\n.txt", false); }},
        {"move onto",
         [](const std::string& p) { return fs::moveFile("C:\\src.txt", p + "\\n.txt"); }},
        {"move away",
         [](const std::string& p) { return fs::moveFile(p + "\\a.txt", "C:\\moved.txt"); }},
        {"rename", [](const std::string& p) { return fs::moveFile(p + "\\a.txt", p + "\\r.txt"); }},
        {"rename folder",
         [](const std::string& p) { return fs::moveFile(p + "\\Sub", p + "\\Other"); }},
        {"attributes",
         [](const std::string& p) { return fs::setAttributes(p + "\\a.txt", fs::kAttrReadOnly); }},
        {"times",
         [](const std::string& p) {
             return fs::setFileTimes(p + "\\a.txt", {0, 0, fs::fileTimeFromUnixNanos(0)});
         }},
    };
    return changes;
}

// makeHostTree fills host_ with a known tree whose state is captured before the changes and
// compared after them; its top holds four entries, a.txt reads "host a" and Sub\c.txt reads "host
// c".
class FsLinks : public ::testing::Test {
protected:
    void SetUp() override {
        fs::resetForTests();
        kv::machine::testing::makeHostTree(host_);
        ASSERT_TRUE(fs::writeFile("C:\\src.txt", "machine"));
    }
    void TearDown() override { fs::resetForTests(); }

    // Plants a host link at a machine path (its folder made first).
    void plant(const std::string& at, const stdfs::path& target) {
        // The link goes on the host path the machine path maps to, so the layer sees it as an
        // ordinary entry of the drive.
        ASSERT_TRUE(fs::createFolders(fs::folderPart(at)));
        stdfs::create_symlink(target, fs::hostPath(at));
    }

    kv::machine::testing::TempMachine machine_;
    // Declared after machine_, so it is initialized after it, as it needs the machine's folder.
    const stdfs::path host_ = machine_.folder() / "host"; // beside the machine folder
};

TEST_F(FsLinks, EveryChangeThroughALinkLeadingOutsideIsWriteProtected) {
    const auto before = hostTreeState(host_);
    // Links at three depths show that the check holds wherever the link sits, not just at the
    // drive root.
    for (const char* link : {"C:\\Out", "C:\\A\\Out", "C:\\A\\B\\C\\Out"}) {
        plant(link, host_);
        // Also the same folder named by a link with a relative target.
        const std::string relative = std::string(link) + "Rel";
        // A relative link resolves from the folder that holds it, so the target is taken relative
        // to that folder's host path.
        plant(relative, stdfs::relative(host_, fs::hostPath(fs::folderPart(link))));
        for (const std::string& through : {std::string(link), relative, std::string(link) + "\\"}) {
            for (const Change& c : changesThrough()) {
                // Clearing the error keeps a write-protect left by the previous change from
                // passing this change's check.
                fs::setLastError(0);
                EXPECT_FALSE(c.run(through)) << through << ": " << c.name;
                EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect) << through << ": " << c.name;
            }
            EXPECT_TRUE(fs::isWriteProtected(through + "\\a.txt"));
            // Reading goes on as on Z:.
            EXPECT_EQ(fs::readFile(through + "\\Sub\\c.txt"), "host c");
            EXPECT_EQ(fs::listFolder(through).size(), 4u);
            EXPECT_TRUE(fs::copyFile(through + "\\a.txt", "C:\\copied.txt", false)) << through;
            EXPECT_EQ(fs::readFile("C:\\copied.txt"), "host a");
        }
        // After every change through every spelling of this link, the host tree must match its
        // first snapshot.
        EXPECT_EQ(hostTreeState(host_), before) << link;
        EXPECT_EQ(fs::readFile("C:\\src.txt"), "machine");
    }
}

// One link leads to a host file and one to the host root. Writing through the file link is
// refused, yet moving, deleting and removing act on the links themselves, and the host tree stays
// as it was.
TEST_F(FsLinks, ALinkLeadingOutsideIsDeletedAsItselfAndNothingIsWrittenThroughIt) {
    const auto before = hostTreeState(host_);
    plant("C:\\A\\file.txt", host_ / "a.txt");
    plant("C:\\A\\Folder", host_);
    const std::string file = "C:\\A\\file.txt";
    const Change throughTheLink[] = {
        {"write", [&](const std::string&) { return fs::writeFile(file, "new"); }},
        {"copy over", [&](const std::string&) { return fs::copyFile("C:\\src.txt", file, false); }},
        {"move over", [&](const std::string&) { return fs::moveFile("C:\\src.txt", file, true); }},
        {"attributes",
         [&](const std::string&) { return fs::setAttributes(file, fs::kAttrReadOnly); }},
        {"times",
         [&](const std::string&) {
             return fs::setFileTimes(file, {0, 0, fs::fileTimeFromUnixNanos(0)});
         }},
    };
    // The path argument goes unused here, since each lambda captures the link's path.
    for (const Change& c : throughTheLink) {
        EXPECT_FALSE(c.run("")) << c.name;
        EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect) << c.name;
    }
    // Listed as itself: a link, never a folder to walk into.
    const auto listed = fs::listFolder("C:\\A");
    ASSERT_EQ(listed.size(), 2u);
    for (const fs::DirEntry& e : listed) {
        EXPECT_TRUE(e.attributes & fs::kAttrReparsePoint) << e.name;
        EXPECT_FALSE(e.attributes & fs::kAttrDirectory) << e.name;
    }
    EXPECT_EQ(fs::getAttributes("C:\\A\\Folder"), fs::kAttrDirectory | fs::kAttrReparsePoint);
    // Renamed, deleted and removed as links: the targets stay.
    EXPECT_TRUE(fs::moveFile(file, "C:\\A\\renamed.txt"));
    EXPECT_TRUE(fs::deleteFile("C:\\A\\renamed.txt"));
    EXPECT_TRUE(fs::removeFolder("C:\\A\\Folder"));
    EXPECT_FALSE(fs::exists("C:\\A\\Folder"));
    EXPECT_EQ(hostTreeState(host_), before);
}

// C:\A\In links by absolute path, C:\A\B\InRel by "../../Data", which from C:\A\B reaches C:\Data,
// and InFile.txt links to a single file. Writes, folders and attributes through them land in
// C:\Data and are not write-protected.
TEST_F(FsLinks, LinksThatStayInsideTheMachineKeepWorking) {
    ASSERT_TRUE(fs::createFolders("C:\\Data\\Sub"));
    ASSERT_TRUE(fs::writeFile("C:\\Data\\a.txt", "data"));
    plant("C:\\A\\In", fs::hostPath("C:\\Data"));
    plant("C:\\A\\B\\InRel", "../../Data");
    plant("C:\\A\\InFile.txt", fs::hostPath("C:\\Data\\a.txt"));
    EXPECT_FALSE(fs::isWriteProtected("C:\\A\\In\\a.txt"));
    EXPECT_TRUE(fs::writeFile("C:\\A\\In\\a.txt", "changed"));
    EXPECT_TRUE(fs::writeFile("C:\\A\\B\\InRel\\Sub\\new.txt", "new"));
    EXPECT_TRUE(fs::createFolders("C:\\A\\In\\Made\\Deeper"));
    EXPECT_TRUE(fs::setAttributes("C:\\A\\InFile.txt", fs::kAttrReadOnly));
    EXPECT_TRUE(fs::setAttributes("C:\\A\\InFile.txt", fs::kAttrNormal));
    EXPECT_EQ(fs::readFile("C:\\Data\\a.txt"), "changed");
    EXPECT_TRUE(fs::copyFile("C:\\src.txt", "C:\\A\\InFile.txt", false));
    EXPECT_EQ(fs::readFile("C:\\A\\InFile.txt"), "machine");
    EXPECT_EQ(fs::readFile("C:\\Data\\Sub\\new.txt"), "new");
    EXPECT_TRUE(fs::isDirectory("C:\\Data\\Made\\Deeper"));
    EXPECT_TRUE(fs::deleteFile("C:\\A\\B\\InRel\\Sub\\new.txt"));
    EXPECT_FALSE(fs::exists("C:\\Data\\Sub\\new.txt"));
    // A link that cannot be followed, or one whose relative target climbs out of the
    // drive, leads outside.
    plant("C:\\A\\Dangling", "/nonexistent/folder");
    plant("C:\\A\\Climbs", "../../../../host");
    EXPECT_FALSE(fs::createFolders("C:\\A\\Dangling\\x"));
    EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect);
    EXPECT_FALSE(fs::writeFile("C:\\A\\Climbs\\a.txt", "new"));
    EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect);
    EXPECT_EQ(fs::readFile("C:\\A\\Climbs\\a.txt"), "host a");
}

} // namespace
