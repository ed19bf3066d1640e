#include "installer/common/operation_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::installer {
namespace {

TEST(OperationRecords, NamedFields) {
    const RegistryRecord reg = ReadRegistryRecord(
        FramedRecord("HKEY_CURRENT_USER\\Software\\Acme,Level,3,Create,Remove,Integer"));
    EXPECT_EQ(reg.keyPath, "HKEY_CURRENT_USER\\Software\\Acme");
    EXPECT_EQ(reg.valueName, "Level");
    EXPECT_EQ(reg.valueData, "3");
    EXPECT_EQ(ActionOf(reg, true), "Create");
    EXPECT_EQ(ActionOf(reg, false), "Remove");
    EXPECT_EQ(reg.valueType, "Integer");

    const AssociationRecord assoc =
        ReadAssociationRecord(";acme.doc;Acme document;acd;x;C:\\acme.exe;;;Create;Remove;");
    EXPECT_EQ(assoc.typeKey, "acme.doc");
    EXPECT_EQ(assoc.description, "Acme document");
    EXPECT_EQ(assoc.extension, "acd");
    EXPECT_EQ(assoc.command, "C:\\acme.exe");
    EXPECT_EQ(assoc.uninstallAction, "Remove");

    const OpenWithRecord openWith = ReadOpenWithRecord("|Acme|*.txt;.log|");
    EXPECT_EQ(openWith.verb, "Acme");
    EXPECT_EQ(openWith.extensions, "*.txt;.log");
}

// Writing a record back keeps every item it was read with, no more and no fewer.
TEST(OperationRecords, WrittenBackAsRead) {
    const std::vector<std::string> texts = {
        ",a.ini,Sec,Key,Value,Create,Remove,",
        ",a.ini,Sec,",
        ",a.ini,Sec,Key,Value,Create,Remove,extra,more,",
        ",,",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(RecordText(ReadIniRecord(text)), text) << text;

    IniRecord record = ReadIniRecord(",<TARGET_DIR>\\a.ini,Sec,");
    record.file = "C:\\App\\a.ini";
    EXPECT_EQ(RecordText(record), ",C:\\App\\a.ini,Sec,");
    record.uninstallAction = "Remove";
    EXPECT_EQ(RecordText(record), ",C:\\App\\a.ini,Sec,,,,Remove,");
}

} // namespace
} // namespace kv::installer
