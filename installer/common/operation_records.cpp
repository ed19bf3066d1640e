/*
 * Reads script records into structs by mapping item positions to member pointers, and writes INI
 * records back. Each record kind has a table of string members in item order. read splits the text
 * with listItems, fills the named fields and keeps any extra items and the item count in the
 * record's tail, which write uses to rebuild the text. An execute-operation record is two lists
 * whose items are taken from fixed positions.
 */
#include "installer/common/operation_records.h"

#include "installer/common/delimited_lists.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kv::installer {
namespace {

// One pointer to a string member of Record per named item, in the order the items appear.
template <class Record, std::size_t N> using Fields = std::array<std::string Record::*, N>;

constexpr Fields<RegistryRecord, 6> kRegistryFields = {
    &RegistryRecord::keyPath,       &RegistryRecord::valueName,       &RegistryRecord::valueData,
    &RegistryRecord::installAction, &RegistryRecord::uninstallAction, &RegistryRecord::valueType};
constexpr Fields<IniRecord, 6> kIniFields = {
    &IniRecord::file,  &IniRecord::section,       &IniRecord::key,
    &IniRecord::value, &IniRecord::installAction, &IniRecord::uninstallAction};
constexpr Fields<EnvironmentRecord, 4> kEnvironmentFields = {
    &EnvironmentRecord::name, &EnvironmentRecord::value, &EnvironmentRecord::installAction,
    &EnvironmentRecord::uninstallAction};
constexpr Fields<AssociationRecord, 9> kAssociationFields = {
    &AssociationRecord::typeKey,        &AssociationRecord::description,
    &AssociationRecord::extension,      &AssociationRecord::unused3,
    &AssociationRecord::command,        &AssociationRecord::unused5,
    &AssociationRecord::unused6,        &AssociationRecord::installAction,
    &AssociationRecord::uninstallAction};
constexpr Fields<OpenWithRecord, 2> kOpenWithFields = {&OpenWithRecord::verb,
                                                       &OpenWithRecord::extensions};

// One pass over the record's items: the named ones into their fields, the rest kept.
template <class Record, std::size_t N>
Record read(std::string_view text, const Fields<Record, N>& fields) {
    Record record;
    const std::vector<std::string_view> items = listItems(text);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i < N)
            record.*fields[i] = std::string(items[i]);
        else
            record.tail.more.emplace_back(items[i]);
    }
    // The count includes empty items, so write gives back as many delimiters as were read.
    record.tail.count = items.size();
    return record;
}

// The items as read (at least up to the last named field that holds text), each closed by
// the delimiter.
template <class Record, std::size_t N>
std::string write(const Record& record, const Fields<Record, N>& fields, char delimiter) {
    // For example, an INI record read with two items, "a" and "b", and then given a value gives
    // count 2. The loop finds value (field 3) as the last non-empty field, so the result is
    // ",a,b,,value,".
    std::size_t count = record.tail.count;
    // Kept extra items always follow all N named items, so the count must reach past them.
    if (!record.tail.more.empty()) count = std::max(count, N + record.tail.more.size());
    for (std::size_t i = N; i > count; --i) {
        if (!(record.*fields[i - 1]).empty()) {
            count = i;
            break;
        }
    }
    if (count == 0) count = 1; // an empty list still has one item, as when setting item 0
    std::string text(1, delimiter);
    for (std::size_t i = 0; i < count; ++i) {
        if (i < N)
            text += record.*fields[i];
        else if (i - N < record.tail.more.size())
            text += record.tail.more[i - N];
        text += delimiter;
    }
    return text;
}

} // namespace

std::string framedRecord(std::string_view record) {
    return "," + std::string(record) + ",";
}

RegistryRecord readRegistryRecord(std::string_view record) {
    return read(record, kRegistryFields);
}

IniRecord readIniRecord(std::string_view record) {
    return read(record, kIniFields);
}

EnvironmentRecord readEnvironmentRecord(std::string_view record) {
    return read(record, kEnvironmentFields);
}

AssociationRecord readAssociationRecord(std::string_view record) {
    AssociationRecord result = read(record, kAssociationFields);
    // An empty record keeps the default '|' delimiter.
    if (!record.empty()) result.delimiter = record.front();
    return result;
}

OpenWithRecord readOpenWithRecord(std::string_view record) {
    return read(record, kOpenWithFields);
}

ExecuteOpRecord readExecuteOpRecord(std::string_view record) {
    const std::vector<std::string_view> lists = listItems(record);
    const auto list = [&](std::size_t i) {
        // A missing list becomes an empty view, so all fields stay empty and all flags false.
        return i < lists.size() ? lists[i] : std::string_view();
    };
    return readExecuteOpRecord(list(0), list(1));
}

ExecuteOpRecord readExecuteOpRecord(std::string_view header, std::string_view arguments) {
    const std::vector<std::string_view> h = listItems(header);
    const std::vector<std::string_view> a = listItems(arguments);
    const auto item = [](const std::vector<std::string_view>& items, std::size_t i) {
        // An index past the list gives an empty string, so a short header or argument list leaves
        // the remaining fields empty.
        return std::string(i < items.size() ? items[i] : std::string_view());
    };
    ExecuteOpRecord record;
    record.name = item(h, 1);
    record.stage = item(h, 2);
    // Only the exact item "1" sets a flag; an empty or other item leaves it false.
    record.unconditional = item(h, 4) == "1";
    // Condition n (0-based) at header items 6, 11, 16 and arguments 1, 5, 9.
    for (std::size_t n = 0; n < record.conditions.size(); ++n) {
        ExecCondition& c = record.conditions[n];
        // Each condition takes five header items and four argument items. For example, n = 2 reads
        // negated from header 16, type from 17, and argument, relation and value from arguments 9,
        // 10 and 11.
        c.negated = item(h, 6 + 5 * n) == "1";
        c.type = item(h, 7 + 5 * n);
        c.argument = item(a, 1 + 4 * n);
        c.relation = item(a, 2 + 4 * n);
        c.value = item(a, 3 + 4 * n);
    }
    record.join2 = item(h, 9);
    record.join3 = item(h, 14);
    // Operation n (0-based, then-branch first) at header items 19, 22, 25, 28 and arguments
    // 13, 16, 19, 22.
    for (std::size_t n = 0; n < 4; ++n) {
        // Values 0 and 1 of n fill the then-branch, and 2 and 3 the else-branch. For example, n =
        // 3 reads header items 28 and 29 and arguments 22 and 23 into elseOperations[1].
        ExecOperation& o = n < 2 ? record.thenOperations[n] : record.elseOperations[n - 2];
        o.enabled = item(h, 19 + 3 * n) == "1";
        o.type = item(h, 20 + 3 * n);
        o.argument1 = item(a, 13 + 3 * n);
        o.argument2 = item(a, 14 + 3 * n);
    }
    return record;
}

std::string recordText(const IniRecord& record) {
    // INI records are always written comma-delimited, with a comma before the first item and after
    // each item.
    return write(record, kIniFields, ',');
}

} // namespace kv::installer
