// The command table: defaults after reset, number rules, groups and copy entries, removal
// lines and the lists.

#include "installer/setup/script.h"

#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

namespace kv::installer {
namespace {

using ui::headless::ExpectedBox;
using Strings = std::vector<std::string>;

// Builds a script from text. Each test installs the headless UI first, so that any box the parser
// shows goes to that backend.
TScript load(const std::string& text) {
    TScript s;
    s.loadFromText(text);
    return s;
}

// Reset clears every value the script set. Numbers go back to their defaults (language flag 1,
// overwrite 0, global overwrite 1), the colours to 16711680 and 8388608, and texts, flags, groups
// and pages become empty.
TEST(ScriptCommands, DefaultsAfterReset) {
    ui::headless::install();
    TScript s = load("SET_PROG_NAME(x)\nSET_LANG_FLAG(2)\nSET_TOP_BG_COLOR(1)\nSET_USE_COPY\n"
                     "SET_GROUP_DATA(g)\nSET_DIALOGS(A)");
    s.Reset();
    EXPECT_EQ(s.langFlag(), 1);
    EXPECT_EQ(s.overwriteFlag(), 0);
    EXPECT_EQ(s.globalOverwriteFlag(), 1);
    EXPECT_EQ(s.Text(ScriptText::TopBgColor), "16711680");
    EXPECT_EQ(s.Text(ScriptText::BottomBgColor), "8388608");
    EXPECT_EQ(s.Text(ScriptText::ProgName), "");
    EXPECT_FALSE(s.Flag(ScriptFlag::UseCopy));
    EXPECT_TRUE(s.Groups().empty());
    EXPECT_EQ(s.Pages(), "");
    EXPECT_FALSE(s.copyToUninstall());
}

TEST(ScriptCommands, NumberRules) {
    struct Case {
        const char* script;
        int lang, overwrite, global, dialogDx;
    };
    // A number is read only when the whole argument is a whole number; blanks around it are
    // allowed. "2x", "1.5", an empty argument or a value beyond int read as the reset value.
    // Out-of-range numbers leave the earlier value in place: 7 or -1 after 3 or 4 keep the
    // overwrite flag, and 5 or 0 after 4 or 3 keep the global one. Text that is not a number
    // resets the value instead, as in 2 then "z" giving 0.
    const Case cases[] = {
        {"SET_LANG_FLAG(x)", 1, 0, 1, 0},
        {"SET_LANG_FLAG(2)", 2, 0, 1, 0},
        {"SET_LANG_FLAG( 2 )", 2, 0, 1, 0},
        {"SET_LANG_FLAG(2x)", 1, 0, 1, 0},
        {"SET_LANG_FLAG(99999999999)", 1, 0, 1, 0},
        {"SET_OVERWRITE_FLAG(3)\nSET_OVERWRITE_FLAG(7)", 1, 3, 1, 0},
        {"SET_OVERWRITE_FLAG(4)\nSET_OVERWRITE_FLAG(-1)", 1, 4, 1, 0},
        {"SET_OVERWRITE_FLAG(2)\nSET_OVERWRITE_FLAG(0)", 1, 0, 1, 0},
        // Text that is not a number stands for the command's value after reset.
        {"SET_OVERWRITE_FLAG(2)\nSET_OVERWRITE_FLAG(z)", 1, 0, 1, 0},
        {"SET_OVERWRITE_FLAG(2)\nSET_OVERWRITE_FLAG()", 1, 0, 1, 0},
        {"SET_OVERWRITE_FLAG(2)\nSET_OVERWRITE_FLAG(1.5)", 1, 0, 1, 0},
        {"SET_GLOBAL_OVERWRITE_FLAG(0)", 1, 0, 1, 0},
        {"SET_GLOBAL_OVERWRITE_FLAG(4)\nSET_GLOBAL_OVERWRITE_FLAG(5)", 1, 0, 4, 0},
        {"SET_GLOBAL_OVERWRITE_FLAG(4)\nSET_GLOBAL_OVERWRITE_FLAG(z)", 1, 0, 1, 0},
        {"SET_GLOBAL_OVERWRITE_FLAG(3)\nSET_GLOBAL_OVERWRITE_FLAG(0)", 1, 0, 3, 0},
        {"SET_DIALOG_DX(-12)", 1, 0, 1, -12},
        {"SET_DIALOG_DX(5)\nSET_DIALOG_DX(abc)", 1, 0, 1, 0},
    };
    // A fresh headless UI for each case keeps one case's boxes out of the next.
    for (const Case& c : cases) {
        ui::headless::install();
        TScript s = load(c.script);
        EXPECT_EQ(s.langFlag(), c.lang) << c.script;
        EXPECT_EQ(s.overwriteFlag(), c.overwrite) << c.script;
        EXPECT_EQ(s.globalOverwriteFlag(), c.global) << c.script;
        EXPECT_EQ(s.dialogDX(), c.dialogDx) << c.script;
    }
}

TEST(ScriptCommands, TextsFlagsAndLists) {
    auto& ui = ui::headless::install();
    // SET_TEST_ADMIN_RIGHTS sets its flag whatever its argument. A repeated list command appends
    // its whole argument, commas included, in script order. Colours are kept as text, and an unset
    // colour keeps its default.
    TScript s = load("SET_ALLOWED_OS(98,XP)\nSET_TEST_ADMIN_RIGHTS(ignored)\n"
                     "SET_PERFORM_REGISTRY_OP(a,b)\nSET_PERFORM_REGISTRY_OP(c)\n"
                     "SET_WIN_EXEC(notepad)\nSET_START_SERVICE(s1)\nSET_STOP_SERVICE(s2)\n"
                     "SET_DIALOG_IMAGE(WelcomeDlg=w.bmp)\nSET_BILLBOARD_FILE(1.txt)\n"
                     "SET_START_PROGRAM_LINK_ICON_NUM(3)\nSET_BOTTOM_BG_COLOR(255)");
    EXPECT_EQ(s.Text(ScriptText::AllowedOs), "98,XP");
    EXPECT_TRUE(s.Flag(ScriptFlag::TestAdminRights));
    EXPECT_EQ(s.List(ScriptList::RegistryOps), (Strings{"a,b", "c"}));
    EXPECT_EQ(s.List(ScriptList::WinExec), (Strings{"notepad"}));
    EXPECT_EQ(s.List(ScriptList::StartServices), (Strings{"s1"}));
    EXPECT_EQ(s.List(ScriptList::StopServices), (Strings{"s2"}));
    EXPECT_EQ(s.List(ScriptList::DialogImages), (Strings{"WelcomeDlg=w.bmp"}));
    EXPECT_EQ(s.List(ScriptList::BillboardFiles), (Strings{"1.txt"}));
    EXPECT_EQ(s.Text(ScriptText::StartProgramLinkIconNum), "3");
    EXPECT_EQ(s.Text(ScriptText::BottomBgColor), "255");
    EXPECT_EQ(s.Text(ScriptText::TopBgColor), "16711680");
    // An empty finish() here means the script raised no box.
    EXPECT_EQ(ui.finish(), "");
}

TEST(ScriptCommands, GroupsSubFoldersAndEntries) {
    auto& ui = ui::headless::install();
    // Each entry reads "overwrite flag|sub-folder|items". SET_SUB_DIR adds an entry with no items
    // and becomes the sub-folder of later copy lines. SET_OVERWRITE_FLAG(2) marks only entries
    // made after it. A new group keeps both the flag and the sub-folder, and SET_SUB_DIR() adds
    // nothing and leaves "three" in force. Naming the common or auxiliary folder sets its flag.
    TScript s = load("SET_GROUP_DATA(Main|100|1|0|3|Text|1)\n"
                     "SET_COPY_FILES(a.exe)\n"
                     "SET_SUB_DIR(<Common Folder>\\one)\n"
                     "SET_SUB_DIR(two)\n"
                     "SET_OVERWRITE_FLAG(2)\n"
                     "SET_COPY_FILES(*b.dll|00012#c.txt)\n"
                     "SET_COPY_FILES(3*d.txt)\n"
                     "SET_SUB_DIR(<Auxiliary Folder>)\n"
                     "SET_GROUP_DATA(Extra)\n"
                     "SET_SUB_DIR(three)\n"
                     "SET_SUB_DIR()\n"
                     "SET_COPY_FILES(*17*a.exe)");
    ASSERT_EQ(s.Groups().size(), 2u);
    EXPECT_EQ(s.Groups()[0].record, "Main|100|1|0|3|Text|1");
    // A group item is a "|"-separated field of the record; a field the record lacks, such as item
    // 6 of "Extra", reads empty.
    EXPECT_EQ(groupItem(s.Groups()[0], 0), "Main");
    EXPECT_EQ(groupItem(s.Groups()[0], 4), "3");
    EXPECT_EQ(groupItem(s.Groups()[1], 0), "Extra");
    EXPECT_EQ(groupItem(s.Groups()[1], 6), "");
    EXPECT_EQ(s.Groups()[0].entries,
              (Strings{"0||a.exe", "0|<Common Folder>\\one|", "2|two|*b.dll|00012#c.txt",
                       "2|two|3*d.txt", "2|<Auxiliary Folder>|"}));
    EXPECT_EQ(s.Groups()[1].entries, (Strings{"2|three|", "2|three|*17*a.exe"}));
    EXPECT_TRUE(s.Flag(ScriptFlag::CommonFolderUsed));
    EXPECT_TRUE(s.Flag(ScriptFlag::AuxiliaryFolderUsed));
    // Source uses hold each copied name with its prefix stripped, in order and with repeats, so
    // "a.exe" appears twice.
    EXPECT_EQ(s.List(ScriptList::SourceUses),
              (Strings{"a.exe", "b.dll", "00012#c.txt", "d.txt", "a.exe"}));
    EXPECT_EQ(ui.finish(), "");
}

TEST(ScriptCommands, EntriesBeforeAnyGroupAreReported) {
    auto& ui = ui::headless::install();
    // The copy line and the second sub-folder line before the first group each show one Error box
    // naming the line. Only "b.exe" becomes a source use, and its entry takes the sub-folder
    // "one", not "two".
    for (const char* line : {"SET_COPY_FILES(a.exe)", "SET_SUB_DIR(two)"})
        ui.expectBox(
            ExpectedBox{.caption = "Error",
                        .plainText = std::string(line) + "\nUnrecognized command in Script file"});
    TScript s = load("SET_COPY_FILES(a.exe)\nSET_SUB_DIR(one)\nSET_SUB_DIR(two)\n"
                     "SET_GROUP_DATA(G)\nSET_COPY_FILES(b.exe)");
    ASSERT_EQ(s.Groups().size(), 1u);
    EXPECT_EQ(s.Groups()[0].entries, (Strings{"0|one|b.exe"}));
    EXPECT_EQ(s.List(ScriptList::SourceUses), (Strings{"b.exe"}));
    EXPECT_EQ(ui.finish(), "");
}

TEST(ScriptCommands, CopyFileItemPrefixes) {
    // A bare leading "*" gives flag 1, "n*" or "*n*" gives n, and digits without a "*" stay part
    // of the name. Text with "#" is kept whole as the name.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"a.txt", 0, "a.txt"},
        {"*a.txt", 1, "a.txt"},
        {"258*a.txt", 258, "a.txt"},
        {"*16*a.txt", 16, "a.txt"},
        {"12a.txt", 0, "12a.txt"},
        {"00012#r.txt", 0, "00012#r.txt"},
        {"4*00012#r.txt", 4, "00012#r.txt"},
    };
    for (const auto& [item, flags, name] : cases) {
        CopyFileItem f = splitCopyFileItem(item);
        EXPECT_EQ(f.flags, flags) << item;
        EXPECT_EQ(f.name, name) << item;
    }
}

TEST(ScriptCommands, UseScriptFileCountsLastUse) {
    ui::headless::install();
    // The three uses are a.dll, b.dll and A.DLL. Only the first call for a.dll answers true, and
    // after these calls no source use remains.
    TScript s = load("SET_GROUP_DATA(G)\nSET_COPY_FILES(a.dll|b.dll)\nSET_COPY_FILES(*A.DLL)");
    EXPECT_TRUE(s.useScriptFile("Z:\\setup\\a.dll"));
    EXPECT_FALSE(s.useScriptFile("Z:\\setup\\a.dll"));
    EXPECT_FALSE(s.useScriptFile("b.dll"));
    EXPECT_FALSE(s.useScriptFile("Z:\\setup\\never.dll"));
    EXPECT_TRUE(s.List(ScriptList::SourceUses).empty());
}

TEST(ScriptCommands, RemovalLines) {
    ui::headless::install();
    // Each removal command adds one line in script order. An absolute file becomes REMOVE_FILE, a
    // forced target sub-folder is put under <TARGET_DIR>, and the target folder's own argument "x"
    // does not appear in its line.
    TScript s = load("SET_REMOVE_REG_KEY(HKLM\\Software\\X)\nSET_REMOVE_ABSOLUTE_FILE(C:\\a.txt)\n"
                     "SET_REMOVE_ABSOLUTE_DIR(C:\\d)\nSET_FORCE_REMOVE_ABSOLUTE_DIR(C:\\e)\n"
                     "SET_FORCE_REMOVE_TARGET_SUB_DIR(data)\nSET_FORCE_REMOVE_TARGET_DIR(x)");
    EXPECT_EQ(s.List(ScriptList::Removal),
              (Strings{"REMOVE_REG_KEY(HKLM\\Software\\X)", "REMOVE_FILE(C:\\a.txt)",
                       "REMOVE_DIR(C:\\d)", "FORCE_REMOVE_DIR(C:\\e)",
                       "FORCE_REMOVE_DIR(<TARGET_DIR>\\data)", "FORCE_REMOVE_DIR(<TARGET_DIR>)"}));
}

} // namespace
} // namespace kv::installer
