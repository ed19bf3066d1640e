/*
 * Checks the tables of condition and operation titles: each row's field count, codes that rise
 * strictly, title lookup without regard to case, the -1 and empty results out of range, and the
 * list of stage names.
 */
#include "installer/common/delimited_lists.h"
#include "installer/common/exec_cond_str.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::installer {
namespace {

// A condition row holds five list items and an operation row four. Each row's own title must look
// up to that same row, so no earlier row shares its title.
TEST(ExecTables, RowsHaveTheirShapeAndAscendingCodes) {
    // Starting from 0 means the first code must also be positive.
    int previous = 0;
    for (int row = kFirstConditionRow; row <= kLastConditionRow; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ListCount(conditionRow(row)), 5);
        EXPECT_GT(ConditionCode(row), previous);
        previous = ConditionCode(row);
        EXPECT_EQ(ConditionRowOfTitle(ConditionField(row)), row);
    }
    previous = 0;
    for (int row = kFirstOperationRow; row <= kLastOperationRow; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ListCount(operationRow(row)), 4);
        EXPECT_GT(OperationCode(row), previous);
        previous = OperationCode(row);
        EXPECT_EQ(OperationRowOfTitle(OperationField(row)), row);
    }
}

TEST(ExecTables, SelectedRowsExactly) {
    EXPECT_EQ(conditionRow(0), "|11|File Found|Enter file name|||");
    EXPECT_EQ(conditionRow(13), "|51|Memory Size is (MB)||Select Condition Relation|Enter "
                                "Memory available to Windows in MEGA-Bytes|");
    EXPECT_EQ(conditionRow(20), "|64|Group Selected|Enter Group Name|||");
    // Operation rows 2 and 3 share their items at positions 2 and 3 with row 1.
    EXPECT_EQ(ListItem(operationRow(2), 2), ListItem(operationRow(1), 2));
    EXPECT_EQ(ListItem(operationRow(3), 3), ListItem(operationRow(1), 3));
    // Row 24's prompt shows single-backslash escapes and row 25's shows doubled ones; the raw
    // strings keep the backslashes exactly as written.
    EXPECT_EQ(ListItem(operationRow(24), 3),
              R"(Enter text to be added (\n for NewLine  \t for TAB))");
    EXPECT_EQ(ListItem(operationRow(25), 2),
              R"(Enter Message text (\\n for NewLine  \\t for TAB))");
    EXPECT_EQ(operationRow(26), "|62|Exit|||");
}

// Unknown titles and out-of-range rows give -1 codes and empty fields. Row 20 is the last
// condition, coded 64, and row 26 the last operation.
TEST(ExecTables, LookupsAndBounds) {
    EXPECT_EQ(ConditionRowOfTitle("file found"), 0);
    EXPECT_EQ(ConditionRowOfTitle("FILE FOUND"), 0);
    EXPECT_EQ(OperationRowOfTitle("exit"), 26);
    EXPECT_EQ(ConditionRowOfTitle("Frobnicate"), -1);
    EXPECT_EQ(OperationRowOfTitle("Frobnicate"), -1);
    EXPECT_EQ(ConditionCode(ConditionRowOfTitle("Frobnicate")), -1);
    EXPECT_EQ(OperationCode(27), -1);
    EXPECT_EQ(ConditionCode(-1), -1);
    EXPECT_EQ(ConditionCode(21), -1);
    EXPECT_EQ(OperationField(27), "");
    EXPECT_EQ(ConditionField(-1), "");
    EXPECT_EQ(ConditionCode(20), 64);
    EXPECT_EQ(OperationCode(0), 11);
    // A padded lower-case name still matches the first stage name at index 0; adding 1 gives its
    // stage digit.
    EXPECT_EQ(ListIndexOf(StageNames, " setup start ") + 1, 1);
    EXPECT_EQ(ListCount(StageNames), 6);
}

} // namespace
} // namespace kv::installer
