/*
 * Checks that operation records are read into named fields and written back unchanged. Each record
 * text opens and closes with its own separator character, such as ',', ';', '|' or '#'. An execute
 * record holds two sections, each with a separator of its own. recordText must reproduce exactly
 * the items a record was read with, changing only the fields that were set.
 */
#include "installer/common/operation_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::installer {
namespace {

TEST(OperationRecords, NamedFields) {
    const RegistryRecord reg = readRegistryRecord(
        framedRecord("HKEY_CURRENT_USER\\Software\\Acme,Level,3,Create,Remove,Integer"));
    EXPECT_EQ(reg.keyPath, "HKEY_CURRENT_USER\\Software\\Acme");
    EXPECT_EQ(reg.valueName, "Level");
    EXPECT_EQ(reg.valueData, "3");
    // recordAction picks the install action when the flag is true and the uninstall action when it
    // is false.
    EXPECT_EQ(recordAction(reg, true), "Create");
    EXPECT_EQ(recordAction(reg, false), "Remove");
    EXPECT_EQ(reg.valueType, "Integer");

    // The items in order are type key, description, extension, an item not checked here, command,
    // two empty items, then the install and uninstall actions.
    const AssociationRecord assoc =
        readAssociationRecord(";acme.doc;Acme document;acd;x;C:\\acme.exe;;;Create;Remove;");
    EXPECT_EQ(assoc.typeKey, "acme.doc");
    EXPECT_EQ(assoc.description, "Acme document");
    EXPECT_EQ(assoc.extension, "acd");
    EXPECT_EQ(assoc.command, "C:\\acme.exe");
    EXPECT_EQ(assoc.uninstallAction, "Remove");

    const OpenWithRecord openWith = readOpenWithRecord("|Acme|*.txt;.log|");
    EXPECT_EQ(openWith.verb, "Acme");
    // The inner ';' stays part of the value because this record's separator is '|'.
    EXPECT_EQ(openWith.extensions, "*.txt;.log");
}

TEST(OperationRecords, ExecuteRecordFields) {
    // Header items 1 name, 2 stage, 6/7 condition 1, 9 join, 12 condition 2, 19/20 and
    // 25/26 the first then- and else-operation; argument items follow their own layout.
    const std::string header =
        "|x|Check|Setup End|x|0|x|1|File Found|x|2|x|0|Drive Found|x|x|x|x|x|x|1|Exit|x|x|x|x|1|"
        "Display Message|";
    const std::string arguments = "/x/a.txt/=/v/x/C/x/x/x/x/x/x/x/t1/t2/x/x/x/x/e1/e2/";
    // '#' splits the header from the argument section, and these use '|' and '/' as their
    // separators.
    const ExecuteOpRecord r = readExecuteOpRecord("#" + header + "#" + arguments + "#");
    EXPECT_EQ(r.name, "Check");
    EXPECT_EQ(r.stage, "Setup End");
    EXPECT_FALSE(r.unconditional);
    EXPECT_TRUE(r.conditions[0].negated);
    EXPECT_EQ(r.conditions[0].type, "File Found");
    // Condition 1 takes its argument, relation and value from argument items 1 to 3 and condition
    // 2 its argument from item 5; the then-operation uses items 13 and 14 and the else-operation
    // items 19 and 20.
    EXPECT_EQ(r.conditions[0].argument, "a.txt");
    EXPECT_EQ(r.conditions[0].relation, "=");
    EXPECT_EQ(r.conditions[0].value, "v");
    EXPECT_EQ(r.join2, "2");
    EXPECT_EQ(r.conditions[1].type, "Drive Found");
    EXPECT_EQ(r.conditions[1].argument, "C");
    EXPECT_TRUE(r.thenOperations[0].enabled);
    EXPECT_EQ(r.thenOperations[0].type, "Exit");
    EXPECT_EQ(r.thenOperations[0].argument1, "t1");
    EXPECT_EQ(r.thenOperations[0].argument2, "t2");
    EXPECT_TRUE(r.elseOperations[0].enabled);
    EXPECT_EQ(r.elseOperations[0].type, "Display Message");
    EXPECT_EQ(r.elseOperations[0].argument1, "e1");
}

// Writing a record back keeps every item it was read with, no more and no fewer.
TEST(OperationRecords, WrittenBackAsRead) {
    const std::vector<std::string> texts = {
        ",a.ini,Sec,Key,Value,Create,Remove,",
        ",a.ini,Sec,",
        ",a.ini,Sec,Key,Value,Create,Remove,extra,more,",
        ",,",
    };
    // The round trip covers a short record, one with items past the known fields, and an empty
    // one.
    for (const std::string& text : texts)
        EXPECT_EQ(recordText(readIniRecord(text)), text) << text;

    IniRecord record = readIniRecord(",<TARGET_DIR>\\a.ini,Sec,");
    record.file = "C:\\App\\a.ini";
    // Changing one field rewrites only that item.
    EXPECT_EQ(recordText(record), ",C:\\App\\a.ini,Sec,");
    record.uninstallAction = "Remove";
    // Setting a field past the last item read fills the gap with empty items, here the key, the
    // value and the install action.
    EXPECT_EQ(recordText(record), ",C:\\App\\a.ini,Sec,,,,Remove,");
}

} // namespace
} // namespace kv::installer
