/*
 * Runs the machine-path file layer end to end on a temporary machine: how files are replaced under
 * read-only attributes and under exclusive holds by another process, share modes and the lock
 * files behind them, case-insensitive enumeration with masks, attributes and times kept across
 * moves, the per-drive attribute table under outside edits and concurrent writers, folders,
 * drives, a full disk, the write-protected host root and the sweeping of partial copies. The
 * fixture resets the layer's state around each test and makes C:\Work first. Forked children talk
 * to the parent through pipes so that every check runs while the child's state is known. Each
 * failure is checked through lastError, read right after the call that failed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/fs/attributes.h"
#include "platform/fs/drives.h"
#include "platform/fs/enumerate.h"
#include "platform/fs/errors.h"
#include "platform/fs/file.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/fs/short_names.h"
#include "platform/system/disk_space.h"
#include "platform/system/machine.h"
#include "platform/system/testing/temp_machine.h"

namespace {

namespace fs = kv::fs;

// Each test gets its own TempMachine, built as a member before SetUp runs, so the machine exists
// when resetForTests and createFolders are called; resetting before and after keeps state the
// layer holds, such as tables kept from reading, from leaking between tests.
class FsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::resetForTests();
        ASSERT_TRUE(fs::createFolders("C:\\Work"));
    }
    void TearDown() override { fs::resetForTests(); }
    kv::machine::testing::TempMachine machine_;
};

// Pairs a label, streamed into failure messages, with a call that reports success; on failure the
// reason is read from lastError.
struct Operation {
    const char* name;
    std::function<bool()> run;
};

// The operations that replace or remove C:\Work\target.txt.
std::vector<Operation> replacingOperations() {
    // The copy's target is spelled "C:\work\TARGET.txt", so it must reach the same file by
    // case-insensitive lookup. Copying with false and moving with true both replace an existing
    // target once nothing blocks it, since the second run in the tests below expects success.
    return {
        {"delete", [] { return fs::deleteFile("C:\\Work\\target.txt"); }},
        {"copy over",
         [] { return fs::copyFile("C:\\Work\\source.txt", "C:\\work\\TARGET.txt", false); }},
        {"move over",
         [] { return fs::moveFile("C:\\Work\\source.txt", "C:\\Work\\target.txt", true); }},
        {"write", [] { return fs::writeFile("C:\\Work\\target.txt", "new"); }},
    };
}

// Every round rebuilds source and target, because the operation that succeeded consumed or changed
// them. The final deleteFile clears the target for the next round; its result is ignored, since
// after "delete" the file is already gone.
TEST_F(FsFiles, ReadOnlyFileIsNotReplacedUntilItsAttributesAreCleared) {
    for (const Operation& op : replacingOperations()) {
        ASSERT_TRUE(fs::writeFile("C:\\Work\\source.txt", "source"));
        ASSERT_TRUE(fs::writeFile("C:\\Work\\target.txt", "old"));
        ASSERT_TRUE(fs::setAttributes("C:\\Work\\target.txt", fs::kAttrReadOnly));
        // After setAttributes(kAttrReadOnly) only that bit comes back, read through a path in
        // other case.
        EXPECT_EQ(fs::getAttributes("c:\\work\\target.txt"), fs::kAttrReadOnly);
        EXPECT_FALSE(op.run()) << op.name;
        EXPECT_EQ(fs::lastError(), fs::kErrorAccessDenied) << op.name;
        EXPECT_EQ(fs::readFile("C:\\Work\\target.txt"), "old") << op.name;
        ASSERT_TRUE(fs::setAttributes("C:\\Work\\target.txt", fs::kAttrNormal));
        EXPECT_TRUE(op.run()) << op.name;
        fs::deleteFile("C:\\Work\\target.txt");
    }
}

// The child opens the target exclusively through a path in other case. The ready pipe carries 'y'
// or 'n' for whether that open worked, and the release pipe keeps the child holding the file until
// the parent has made its checks.
TEST_F(FsFiles, FileHeldExclusivelyByAnotherProcessIsNotReplacedUntilReleased) {
    for (const Operation& op : replacingOperations()) {
        ASSERT_TRUE(fs::writeFile("C:\\Work\\source.txt", "source"));
        ASSERT_TRUE(fs::writeFile("C:\\Work\\target.txt", "old"));
        int ready[2], release[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(release), 0);
        pid_t child = fork();
        if (child == 0) {
            fs::File held =
                fs::File::open("c:\\WORK\\Target.TXT", fs::Access::Read, fs::Share::Exclusive);
            char c = held.isOpen() ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            (void)!read(release[0], &c, 1);
            // _exit ends the forked copy at once, without returning into the test framework or
            // running exit handlers a second time in the child.
            _exit(0);
        }
        char c = 0;
        // Blocks until the child reports, so the operation runs only once the exclusive hold is in
        // place.
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        ASSERT_EQ(c, 'y');
        EXPECT_FALSE(op.run()) << op.name;
        EXPECT_EQ(fs::lastError(), fs::kErrorSharingViolation) << op.name;
        // While the child holds the file, even a shared read open and readFile fail.
        EXPECT_FALSE(fs::File::open("C:\\Work\\target.txt", fs::Access::Read).isOpen());
        EXPECT_EQ(fs::readFile("C:\\Work\\target.txt"), std::nullopt) << op.name;
        (void)!write(release[1], "x", 1);
        int status = 0;
        // Reaping the child makes sure its exclusive open is gone before the retry; the four
        // descriptors are closed so that rounds do not leak them.
        waitpid(child, &status, 0);
        for (int fd : {ready[0], ready[1], release[0], release[1]})
            close(fd);
        EXPECT_TRUE(op.run()) << op.name;
        fs::deleteFile("C:\\Work\\target.txt");
    }
}

// A shared open blocks a later exclusive one even within the same process; once it is closed, an
// exclusive read-write open succeeds.
TEST_F(FsFiles, ExclusiveOpenIsRefusedWhileTheFileIsOpen) {
    ASSERT_TRUE(fs::writeFile("C:\\Work\\a.txt", "a"));
    fs::File shared = fs::File::open("C:\\Work\\a.txt", fs::Access::Read);
    ASSERT_TRUE(shared.isOpen());
    EXPECT_FALSE(
        fs::File::open("C:\\Work\\a.txt", fs::Access::Read, fs::Share::Exclusive).isOpen());
    EXPECT_EQ(fs::lastError(), fs::kErrorSharingViolation);
    shared.close();
    fs::File exclusive =
        fs::File::open("C:\\Work\\a.txt", fs::Access::ReadWrite, fs::Share::Exclusive);
    EXPECT_TRUE(exclusive.isOpen());
}

TEST_F(FsFiles, LockFilesGoWithTheirLastHolder) {
    const std::filesystem::path locks = kv::machine::current().runtimeFolder() / "locks";
    // The error_code overload yields an end iterator when the locks folder is missing, so count
    // gives 0 instead of throwing.
    auto count = [&] {
        std::error_code ec;
        return std::distance(std::filesystem::directory_iterator(locks, ec), {});
    };
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(fs::writeFile("C:\\Work\\f" + std::to_string(i) + ".txt", "x"));
        ASSERT_TRUE(fs::readFile("C:\\Work\\f" + std::to_string(i) + ".txt"));
    }
    // Twenty finished writes and reads leave no lock file behind.
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(fs::writeFile("C:\\Work\\a.txt", "a"));
    fs::File first = fs::File::open("C:\\Work\\a.txt", fs::Access::Read);
    fs::File second = fs::File::open("C:\\Work\\a.txt", fs::Access::Read);
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    EXPECT_FALSE(
        fs::File::open("C:\\Work\\a.txt", fs::Access::Read, fs::Share::Exclusive).isOpen());
    // Two shared opens of one file use a single lock file.
    EXPECT_EQ(count(), 1);
    first.close();
    // The remaining holder still keeps an exclusive open out.
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(
        fs::File::open("C:\\Work\\a.txt", fs::Access::Read, fs::Share::Exclusive).isOpen());
    // The hold moves with the File object: closing the moved-to object releases the last hold, and
    // only then does the lock file go.
    fs::File moved = std::move(second);
    moved.close();
    EXPECT_EQ(count(), 0);
    fs::File exclusive = fs::File::open("C:\\Work\\a.txt", fs::Access::Read, fs::Share::Exclusive);
    EXPECT_TRUE(exclusive.isOpen());
    // An exclusive open held by this same process still blocks deleting the file, with a sharing
    // violation.
    EXPECT_FALSE(fs::deleteFile("C:\\Work\\a.txt"));
    EXPECT_EQ(fs::lastError(), fs::kErrorSharingViolation);
}

// Names sort without regard to case: "Alpha.txt" comes before "ALPHA2.txt" because '.' (0x2E)
// sorts below '2' (0x32) once both are folded to "alpha". "*.*" and "noext.*" also match names
// with no dot, '?' matches exactly one character, and mask and folder are matched whatever their
// case.
TEST_F(FsFiles, EnumerationIsOrderedWithoutCaseAndFilteredByMasks) {
    for (const char* name : {"beta.TXT", "Alpha.txt", "gamma.dat", "ALPHA2.txt", "noext"})
        ASSERT_TRUE(fs::writeFile(std::string("C:\\Work\\") + name, "x"));
    ASSERT_TRUE(fs::createFolder("C:\\Work\\Delta"));
    struct Case {
        const char* mask;
        std::vector<std::string> names;
    } cases[] = {
        {"*", {"Alpha.txt", "ALPHA2.txt", "beta.TXT", "Delta", "gamma.dat", "noext"}},
        {"*.*", {"Alpha.txt", "ALPHA2.txt", "beta.TXT", "Delta", "gamma.dat", "noext"}},
        {"*.txt", {"Alpha.txt", "ALPHA2.txt", "beta.TXT"}},
        {"alpha?.TXT", {"ALPHA2.txt"}},
        {"?eta.*", {"beta.TXT"}},
        {"noext.*", {"noext"}},
        {"*z*", {}},
    };
    for (const Case& k : cases) {
        std::vector<std::string> got;
        for (const fs::DirEntry& e : fs::findFiles(std::string("c:\\work\\") + k.mask))
            got.push_back(e.name);
        EXPECT_EQ(got, k.names) << k.mask;
    }
    // With a mask naming only Delta, the folder comes back alone and with only the directory bit.
    auto entries = fs::listFolder("C:\\Work", "Delta");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].attributes, fs::kAttrDirectory);
}

TEST_F(FsFiles, TableAttributesAndTimesPersistAndFollowAMove) {
    ASSERT_TRUE(fs::writeFile("C:\\Work\\a.ini", "x"));
    ASSERT_TRUE(fs::setAttributes("C:\\Work\\a.ini", fs::kAttrHidden | fs::kAttrSystem));
    fs::FileTimes t;
    // 1000000000 × 1000000000 ns is 10^18 ns, i.e. 10^9 seconds past the Unix epoch, which still
    // fits in a 64-bit signed value.
    t.lastWrite = fs::fileTimeFromUnixNanos(1000000000ll * 1000000000);
    ASSERT_TRUE(fs::setFileTimes("C:\\Work\\a.ini", t));
    // Moving without the replace flag onto a free name carries both the table attributes and the
    // write time to B.ini, which is then found under other cases.
    ASSERT_TRUE(fs::moveFile("C:\\Work\\a.ini", "C:\\Work\\B.ini"));
    EXPECT_FALSE(fs::exists("C:\\Work\\a.ini"));
    EXPECT_EQ(fs::getAttributes("C:\\work\\b.INI"), fs::kAttrHidden | fs::kAttrSystem);
    EXPECT_EQ(fs::getFileTimes("C:\\Work\\B.ini")->lastWrite, t.lastWrite);
    // A rename that changes only the case.
    ASSERT_TRUE(fs::moveFile("C:\\Work\\b.ini", "C:\\Work\\b.ini"));
    // Work holds only this file here, so the first entry shows that the rename to lower case
    // stuck.
    EXPECT_EQ(fs::listFolder("C:\\Work").at(0).name, "b.ini");
    // Moving onto an existing name needs the replace flag.
    ASSERT_TRUE(fs::writeFile("C:\\Work\\c.ini", "c"));
    EXPECT_FALSE(fs::moveFile("C:\\Work\\c.ini", "C:\\Work\\b.ini"));
    EXPECT_EQ(fs::lastError(), fs::kErrorAlreadyExists);
}

// The attribute table as machines have saved it reads the same; single changes are added to
// it, a line cut short by a killed process is left out, and a table of many changes is
// written again whole.
TEST_F(FsFiles, TheAttributeTableKeepsItsEntriesThroughChanges) {
    // Lines are written straight into the table before anything reads it: a tab, a number, a tab,
    // then the key relative to the drive folder with '/' separators. The first expect shows how
    // these lines are read, and that c.txt, which has no entry, reads as archive.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_TRUE(fs::writeFile(std::string("C:\\Work\\") + name, "x"));
    // One table per drive, named after its letter, in the machine's tables folder.
    const std::filesystem::path table = kv::machine::current().tableFolder() / "C.table";
    std::filesystem::create_directories(table.parent_path());
    std::ofstream(table, std::ios::binary) << "\t2\tWork/a.txt\n\t4\tWork/b.txt\n";
    auto expect = [](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        EXPECT_EQ(fs::getAttributes("C:\\Work\\a.txt"), a);
        EXPECT_EQ(fs::getAttributes("C:\\Work\\b.txt"), b);
        EXPECT_EQ(fs::getAttributes("C:\\Work\\c.txt"), c);
    };
    expect(fs::kAttrHidden, fs::kAttrSystem, fs::kAttrArchive);
    // A change to c.txt must keep the hand-written entries of a.txt and b.txt.
    ASSERT_TRUE(fs::setAttributes("C:\\Work\\c.txt", fs::kAttrHidden));
    expect(fs::kAttrHidden, fs::kAttrSystem, fs::kAttrHidden);

    // Appends a line with no trailing newline, as a process killed mid-write would leave; a.txt
    // keeps hidden because an unfinished line is ignored.
    std::ofstream(table, std::ios::binary | std::ios::app) << "\t4\tWork/a.txt";
    expect(fs::kAttrHidden, fs::kAttrSystem, fs::kAttrHidden);
    // A change made after the cut line must still be saved and read correctly.
    ASSERT_TRUE(fs::setAttributes("C:\\Work\\b.txt", fs::kAttrNormal));
    expect(fs::kAttrHidden, fs::kAttrNormal, fs::kAttrHidden);

    // A file removed and made again has no attributes left from before.
    ASSERT_TRUE(fs::deleteFile("C:\\Work\\a.txt"));
    ASSERT_TRUE(fs::writeFile("C:\\Work\\a.txt", "x"));
    expect(fs::kAttrArchive, fs::kAttrNormal, fs::kAttrHidden);

    // 500 alternating changes end on i = 499, which is odd, so b.txt ends as system; a size under
    // 8192 bytes shows the table was rewritten whole rather than grown by one line per change.
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(
            fs::setAttributes("C:\\Work\\b.txt", i % 2 ? fs::kAttrSystem : fs::kAttrHidden));
    expect(fs::kAttrArchive, fs::kAttrSystem, fs::kAttrHidden);
    EXPECT_LT(std::filesystem::file_size(table), 8192u);

    // Replaced by another process: read anew.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << "\t2\tWork/c.txt\n";
    expect(fs::kAttrArchive, fs::kAttrArchive, fs::kAttrHidden);
}

// Two processes changing attributes of their own files at once lose none of the other's.
TEST_F(FsFiles, TheAttributeTableKeepsTheChangesOfTwoProcesses) {
    // Each process owns its own files, e.g. "C:\Work\1_7.txt" for owner 1, so any file that loses
    // its value shows a lost update, not a clash.
    auto name = [](int owner, int i) {
        return "C:\\Work\\" + std::to_string(owner) + "_" + std::to_string(i) + ".txt";
    };
    for (int owner : {0, 1})
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(fs::writeFile(name(owner, i), "x"));
    EXPECT_EQ(fs::getAttributes(name(0, 0)), fs::kAttrArchive);
    // Eight rounds of 60 changes; the last round sets system on odd files and hidden on even ones.
    // The call comes before "&& ok", so every change runs even after one fails.
    auto change = [&](int owner) {
        bool ok = true;
        for (int round = 0; round < 8; ++round)
            for (int i = 0; i < 60; ++i)
                ok = fs::setAttributes(name(owner, i),
                                       round == 7 && i % 2 ? fs::kAttrSystem : fs::kAttrHidden) &&
                     ok;
        return ok;
    };
    const pid_t child = ::fork();
    // The child's exit code is 0 only if all 480 of its changes succeeded.
    if (child == 0) ::_exit(change(1) ? 0 : 1);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(change(0));
    int status = -1;
    ::waitpid(child, &status, 0);
    // A raw status of 0 means the child exited normally with code 0.
    EXPECT_EQ(status, 0);
    // Both owners' final values must all be present, so neither process's save dropped the other's
    // changes.
    for (int owner : {0, 1})
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(fs::getAttributes(name(owner, i)), i % 2 ? fs::kAttrSystem : fs::kAttrHidden)
                << name(owner, i);
}

// Folders are made with their parents and found in any case; longPath gives back the case they
// were created with. createFolder without a parent fails with path-not-found, and a folder that is
// not empty cannot be removed.
TEST_F(FsFiles, FoldersAreCreatedWithParentsAndRemovedWhenEmpty) {
    ASSERT_TRUE(fs::createFolders("c:\\work\\New Folder\\Deeper"));
    EXPECT_TRUE(fs::isDirectory("C:\\Work\\new folder\\DEEPER"));
    EXPECT_EQ(fs::longPath("C:\\work\\new folder\\deeper"), "C:\\Work\\New Folder\\Deeper");
    EXPECT_FALSE(fs::createFolder("C:\\Work\\Missing\\Child"));
    EXPECT_EQ(fs::lastError(), fs::kErrorPathNotFound);
    EXPECT_FALSE(fs::removeFolder("C:\\Work\\New Folder"));
    EXPECT_EQ(fs::lastError(), fs::kErrorDirNotEmpty);
    EXPECT_TRUE(fs::removeFolder("C:\\Work\\New Folder\\Deeper"));
    EXPECT_TRUE(fs::removeFolder("C:\\Work\\New Folder"));
}

TEST_F(FsFiles, DrivesReportTheirTypesAndSpace) {
    EXPECT_EQ(fs::driveType("C:\\"), kv::machine::kDriveFixed);
    EXPECT_EQ(fs::driveType("z:"), kv::machine::kDriveRemovable);
    EXPECT_EQ(fs::driveType("Q:\\"), kv::machine::kDriveNoRoot);
    // No root: the drive of the current folder (a path too long to be kept inline).
    ASSERT_TRUE(fs::createFolders("C:\\A folder with a long name\\and another one below"));
    ASSERT_TRUE(fs::setCurrentFolder("C:\\A folder with a long name\\and another one below"));
    EXPECT_EQ(fs::driveType(""), kv::machine::kDriveFixed);
    // Bit n stands for drive letter 'A' + n: bit 2 is C and bit 25 is Z, so the mask is 4 +
    // 33554432 = 33554436.
    EXPECT_EQ(fs::logicalDrives(), (1u << 2) | (1u << 25));
    auto space = fs::diskSpace("C:\\Work");
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    EXPECT_FALSE(fs::diskSpace("Q:\\").has_value());
}

} // namespace

// Z: is the host root: readable, but every change there fails as on a CD-ROM.
// A full disk: the write that does not fit fails with the disk's error, and so does every
// later one, a copy too (leaving no part of it); the texts are the platform's.
TEST_F(FsFiles, WritesOnAFullDiskFailWithTheDiskFullError) {
    // Of the 150 bytes left, a.txt takes 100; b.txt's 100 do not fit, and the room its failed
    // write took makes even the 1-byte c.txt fail. The copy fails the same way and leaves no file,
    // and lifting the limit with nullopt lets it through.
    ASSERT_TRUE(fs::writeFile("C:\\Work\\source.txt", std::string(100, 's')));
    kv::machine::setDiskSpaceLeftForTests(150);
    EXPECT_TRUE(fs::writeFile("C:\\Work\\a.txt", std::string(100, 'a')));
    EXPECT_FALSE(fs::writeFile("C:\\Work\\b.txt", std::string(100, 'b')));
    EXPECT_EQ(fs::lastError(), fs::kErrorDiskFull);
    EXPECT_FALSE(fs::writeFile("C:\\Work\\c.txt", "c")); // the failed write filled the disk
    EXPECT_EQ(fs::lastError(), fs::kErrorDiskFull);
    EXPECT_FALSE(fs::copyFile("C:\\Work\\source.txt", "C:\\Work\\copy.txt", false));
    EXPECT_EQ(fs::lastError(), fs::kErrorDiskFull);
    EXPECT_FALSE(fs::exists("C:\\Work\\copy.txt"));
    kv::machine::setDiskSpaceLeftForTests(std::nullopt);
    EXPECT_TRUE(fs::copyFile("C:\\Work\\source.txt", "C:\\Work\\copy.txt", false));
    EXPECT_EQ(fs::errorText(fs::kErrorDiskFull), "There is not enough space on the disk.");
    EXPECT_EQ(fs::errorText(fs::kErrorAccessDenied), "Access is denied.");
    // A code with no text of its own falls back to "Error <code>.".
    EXPECT_EQ(fs::errorText(9999), "Error 9999.");
    EXPECT_EQ(fs::errorFromErrno(ENOSPC), fs::kErrorDiskFull);
}

TEST_F(FsFiles, HostRootIsWriteProtected) {
    // The host folder lies beside the machine, and machinePath names it through Z:.
    const std::filesystem::path host = machine_.folder() / "host";
    std::filesystem::create_directories(host / "Folder");
    { std::ofstream(host / "a.txt") << "host"; }
    const std::string z = fs::machinePath(host);
    ASSERT_EQ(z.substr(0, 3), "Z:\\");
    const std::string a = z + "\\a.txt";
    ASSERT_TRUE(fs::writeFile("C:\\Work\\c.txt", "c"));
    const Operation changes[] = {
        {"create folder", [&] { return fs::createFolder(z + "\\New"); }},
        {"create folders", [&] { return fs::createFolders(z + "\\New\\Deeper"); }},
        {"remove folder", [&] { return fs::removeFolder(z + "\\Folder"); }},
        {"delete", [&] { return fs::deleteFile(a); }},
        {"write", [&] { return fs::writeFile(a, "new"); }},
        {"write new", [&] { return fs::writeFile(z + "\\b.txt", "new"); }},
        {"copy onto", [&] { return fs::copyFile("C:\\Work\\c.txt", z + "\\c.txt", false); }},
        {"copy over", [&] { return fs::copyFile("C:\\Work\\c.txt", a, false); }},
        {"move onto", [&] { return fs::moveFile("C:\\Work\\c.txt", z + "\\c.txt"); }},
        {"move away", [&] { return fs::moveFile(a, "C:\\Work\\a.txt"); }},
        {"rename", [&] { return fs::moveFile(a, z + "\\renamed.txt"); }},
        {"rename folder", [&] { return fs::moveFile(z + "\\Folder", z + "\\Other"); }},
        {"attributes", [&] { return fs::setAttributes(a, fs::kAttrReadOnly); }},
        {"times",
         [&] {
             return fs::setFileTimes(a, {0, 0, fs::fileTimeFromUnixNanos(0)});
         }},
        {"open for writing", [&] { return fs::File::open(a, fs::Access::Write).isOpen(); }},
        {"open always",
         [&] {
             // OpenAlways would create d.txt when it is missing, so even with read access it
             // counts as a change.
             return fs::File::open(z + "\\d.txt", fs::Access::Read, fs::Share::Shared,
                                   fs::Disposition::OpenAlways)
                 .isOpen();
         }},
    };
    for (const Operation& op : changes) {
        EXPECT_FALSE(op.run()) << op.name;
        EXPECT_EQ(fs::lastError(), fs::kErrorWriteProtect) << op.name;
    }
    EXPECT_EQ(fs::readFile(a), "host");
    EXPECT_TRUE(fs::exists("C:\\Work\\c.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(host / "Folder"));
    // Only a.txt and Folder remain: no failed change left anything behind on the host.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host), {}), 2);
    EXPECT_TRUE(fs::isWriteProtected(a));
    EXPECT_FALSE(fs::isWriteProtected("C:\\Work\\c.txt"));
    // Reading works: an open for reading, a copy to a machine drive, an existing folder.
    EXPECT_TRUE(fs::File::open(a, fs::Access::Read).isOpen());
    EXPECT_TRUE(fs::copyFile(a, "C:\\Work\\a.txt", false));
    EXPECT_EQ(fs::readFile("C:\\Work\\a.txt"), "host");
    // createFolders on a folder that already exists succeeds, since there is nothing to create.
    EXPECT_TRUE(fs::createFolders(z + "\\Folder"));
}

// A process ended during a copy leaves its partial copy beside the target; the next copy
// into that folder by a live process removes it, and leaves a live process's alone.
TEST_F(FsFiles, PartialCopiesOfEndedProcessesGoWithTheNextCopyIntoTheirFolder) {
    // A forked child that is already reaped gives the pid of a process that has ended, for the
    // name of the partial copy it "left behind".
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::createFolders("C:\\Swept"));
    ASSERT_TRUE(fs::writeFile("C:\\Work\\source.txt", "whole"));
    const std::filesystem::path host = fs::hostPath("C:\\Swept");
    const std::string ended = "a.dat.kvcopy" + std::to_string(child);
    // The test runner's parent is alive, so the copy named after its pid must stay.
    const std::string live = "b.dat.kvcopy" + std::to_string(::getppid());
    std::ofstream(host / ended) << "part";
    std::ofstream(host / live) << "part";
    // The copy into C:\Swept sweeps the partial copy of the ended pid and still writes the whole
    // target.
    EXPECT_TRUE(fs::copyFile("C:\\Work\\source.txt", "C:\\Swept\\c.dat", false));
    EXPECT_FALSE(std::filesystem::exists(host / ended));
    EXPECT_TRUE(std::filesystem::exists(host / live));
    EXPECT_EQ(fs::readFile("C:\\Swept\\c.dat"), "whole");
}
