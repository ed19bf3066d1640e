/*
 * Tests of the file-association operations against a temporary machine's registry under
 * HKEY_CLASSES_ROOT. They cover creating a file type with its open command, the record-driven
 * AssociationOp in both directions, the single shell notice sent after a change, and the open-with
 * verb added to folders and to file types. Each test resets the shared state on entry and on exit.
 */
#include "installer/common/association_ops.h"
#include "installer/common/registry_ops.h"
#include "installer/common/registry_primitives.h"
#include "installer/common/reset.h"
#include "installer/common/system_notices.h"
#include "platform/system/testing/temp_machine.h"

#include <gtest/gtest.h>

namespace kv::installer {
namespace {

using machine::testing::TempMachine;

// Prefix joined with the relative key names below to form full key paths.
const std::string kCr = "HKEY_CLASSES_ROOT\\";

class Associations : public ::testing::Test {
protected:
    // Resetting on both sides keeps a pending shell notice or recorded notices from one test out
    // of the next.
    void SetUp() override { resetCommonForTests(); }
    void TearDown() override { resetCommonForTests(); }
    TempMachine m_;
};

TEST_F(Associations, CreateQuotesTheCommandAndAddsTheArgument) {
    struct Case {
        const char* extension;
        const char* command;
        const char* expected;
    };
    // How the command is quoted. A bare path is quoted whole and gets "%1" appended. A command
    // that starts with a quote keeps its text and gains "%1". One that already holds an unquoted
    // %1 is only wrapped in quotes. One with a quoted "%1" is left as it is.
    const Case cases[] = {
        {"kvs", "C:\\App\\kv.exe", "\"C:\\App\\kv.exe\" \"%1\""},
        {".kvs", "\"C:\\App\\kv.exe\" /open", "\"C:\\App\\kv.exe\" /open \"%1\""},
        {".kvs", "C:\\App\\kv.exe %1", "\"C:\\App\\kv.exe %1\""},
        {".kvs", "\"C:\\App\\kv.exe\" \"%1\"", "\"C:\\App\\kv.exe\" \"%1\""},
    };
    for (const Case& c : cases) {
        // Every case writes the same keys, so each pass overwrites the last one; the dotless
        // extension "kvs" still lands under ".kvs".
        ASSERT_TRUE(CreateAssociation("Kestrovane.Snipe", "Snipe list", c.extension, c.command));
        EXPECT_EQ(RegReadValue(kCr + ".kvs", "", ""), "Kestrovane.Snipe") << c.command;
        EXPECT_EQ(RegReadValue(kCr + "Kestrovane.Snipe", "", ""), "Snipe list");
        EXPECT_EQ(RegReadValue(kCr + "Kestrovane.Snipe\\shell\\open\\command", "", ""), c.expected);
    }
    // The dotless extension never gets a key of its own. An empty command or an empty type name is
    // refused.
    EXPECT_FALSE(RegKeyExists(kCr + "kvs"));
    EXPECT_FALSE(CreateAssociation("Kestrovane.Snipe", "Snipe list", ".kvs", ""));
    EXPECT_FALSE(CreateAssociation("", "Snipe list", ".kvs", "kv.exe"));
}

TEST_F(Associations, CreateDeletesWhatWasThereAndRemoveLeavesKeysWithSubkeys) {
    // The extension key gets an extra value and the type gets a sibling print verb, to show that
    // Create clears both.
    RegWriteString(kCr + ".kvs", "Content Type", "text/plain");
    RegWriteString(kCr + "Kestrovane.Snipe\\shell\\print\\command", "", "print.exe");
    const std::string rec = "|Kestrovane.Snipe|Snipe list|kvs||C:\\App\\kv.exe|||Create|Remove|";
    // One record drives both directions; true creates and false removes.
    EXPECT_TRUE(AssociationOp(rec, true));
    EXPECT_EQ(RegReadValue(kCr + ".kvs", "Content Type", "gone"), "gone");
    EXPECT_FALSE(RegKeyExists(kCr + "Kestrovane.Snipe\\shell\\print"));
    // A change only marks the shell notice as pending; NotifyAssocChanged is what sends it.
    EXPECT_TRUE(assocChangedPending());

    EXPECT_TRUE(AssociationOp(rec, false));
    // The extension key had no subkeys and goes; the type key keeps shell\open\command.
    EXPECT_FALSE(RegKeyExists(kCr + ".kvs"));
    EXPECT_TRUE(RegKeyExists(kCr + "Kestrovane.Snipe\\shell\\open\\command"));
    // What Create deleted is not restored.
    EXPECT_FALSE(RegKeyExists(kCr + "Kestrovane.Snipe\\shell\\print"));

    // A record whose action words are Make and Drop, not Create and Remove, is refused.
    EXPECT_FALSE(AssociationOp("|T|D|.x||cmd|||Make|Drop|", true));
}

TEST_F(Associations, NotifyTellsTheShellOnceAfterAChange) {
    // With nothing pending, Notify sends nothing. Removing an absent type still succeeds and
    // counts as a change. The second Notify finds nothing pending, so exactly one notice is
    // recorded, with the associations-changed event and the flush flag.
    NotifyAssocChanged();
    EXPECT_TRUE(sentNotices().empty());
    EXPECT_TRUE(RemoveAssociation("Nothing.Here", "none"));
    NotifyAssocChanged();
    NotifyAssocChanged();
    ASSERT_EQ(sentNotices().size(), 1u);
    EXPECT_EQ(sentNotices()[0].kind, SystemNotice::Kind::ShellChange);
    EXPECT_EQ(sentNotices()[0].event, kShellAssocChanged);
    EXPECT_EQ(sentNotices()[0].flags, kShellFlush);
    EXPECT_FALSE(assocChangedPending());
}

// The verb goes under Folder\shell and under each listed extension's file type, there with a
// capital-S Shell. The list mixes semicolons, blanks, a leading "*", a leading "." and empty
// items, and both real extensions are found.
TEST_F(Associations, OpenWithAddsAndRemovesTheVerb) {
    RegWriteString(kCr + ".txt", "", "txtfile");
    RegWriteString(kCr + ".log", "", "logfile");
    EXPECT_TRUE(
        OpenWithOp("KvOpen", "Open with Kestrovane", "C:\\App\\kv.exe", true, "*.txt; .log;;*.*"));
    for (const std::string key :
         {"Folder\\shell\\KvOpen", "txtfile\\Shell\\KvOpen", "logfile\\Shell\\KvOpen"}) {
        EXPECT_EQ(RegReadValue(kCr + key, "", ""), "Open with Kestrovane") << key;
        EXPECT_EQ(RegReadValue(kCr + key + "\\command", "", ""), "C:\\App\\kv.exe \"%1\"") << key;
    }
    // An extension without a file type gets nothing.
    EXPECT_TRUE(OpenWithOp("KvOpen", "Open", "kv.exe", true, ".none"));
    // No verb appears under a bare Shell key for an extension that has no file type.
    EXPECT_FALSE(RegKeyExists(kCr + "Shell\\KvOpen"));

    // Removal needs no caption or command and takes a comma list; it deletes the verb keys but
    // leaves the file-type keys.
    EXPECT_TRUE(OpenWithOp("KvOpen", "", "", false, "txt,log"));
    EXPECT_FALSE(RegKeyExists(kCr + "Folder\\shell\\KvOpen"));
    EXPECT_FALSE(RegKeyExists(kCr + "txtfile\\Shell\\KvOpen"));
    EXPECT_FALSE(RegKeyExists(kCr + "logfile\\Shell\\KvOpen"));
    EXPECT_TRUE(RegKeyExists(kCr + "txtfile"));

    // An empty list, a list whose items hold no extension, and an empty verb name are all refused;
    // none of them adds the Folder verb.
    EXPECT_FALSE(OpenWithOp("KvOpen", "Open", "kv.exe", true, ""));
    EXPECT_FALSE(OpenWithOp("KvOpen", "Open", "kv.exe", true, "*; . ;"));
    EXPECT_FALSE(OpenWithOp("", "Open", "kv.exe", true, ".txt"));
    EXPECT_FALSE(RegKeyExists(kCr + "Folder\\shell\\KvOpen"));
}

} // namespace
} // namespace kv::installer
