#pragma once
// The operation records of the install and uninstall scripts, each read once into named
// fields. Registry, INI and environment records are comma-delimited (the script writes them
// without the outer commas; `framedRecord` adds them); association records carry their own
// first-character delimiter.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv::installer {

// Items past the named ones, and how many items the text held, so that writing a record
// back gives the text it was read from.
struct RecordTail {
    std::vector<std::string> more;
    std::size_t count = 0;
};

struct RegistryRecord {
    std::string keyPath;   // full key path, root name first
    std::string valueName; // empty: the key's default value
    std::string valueData;
    std::string installAction;
    std::string uninstallAction;
    std::string valueType; // "String" or "Integer"
    RecordTail tail;
};

struct IniRecord {
    std::string file;
    std::string section;
    std::string key;
    std::string value;
    std::string installAction;
    std::string uninstallAction;
    RecordTail tail;
};

struct EnvironmentRecord {
    std::string name;
    std::string value;
    std::string installAction;
    std::string uninstallAction;
    RecordTail tail;
};

struct AssociationRecord {
    std::string typeKey; // the file type's key under HKEY_CLASSES_ROOT
    std::string description;
    std::string extension;
    std::string unused3;
    std::string command;
    std::string unused5;
    std::string unused6;
    std::string installAction;
    std::string uninstallAction;
    RecordTail tail;
    char delimiter = '|';
};

// The uninstall script's open-with entry.
struct OpenWithRecord {
    std::string verb;
    std::string extensions;
    RecordTail tail;
};

// The execute-operation record: a list of two lists, the header (names, flags, types) and
// the arguments, each with its own first-character delimiter.
struct ExecCondition {
    bool negated = false;
    std::string type; // the title of a condition type, or one the extension library supplies
    std::string argument;
    std::string relation;
    std::string value;
};
struct ExecOperation {
    bool enabled = false;
    std::string type; // the title of an operation type, or one the extension library supplies
    std::string argument1;
    std::string argument2;
};
struct ExecuteOpRecord {
    std::string name;           // written to the execution log
    std::string stage;          // one of the six stage names
    bool unconditional = false; // run the then-branch without testing a condition
    std::array<ExecCondition, 3> conditions;
    std::string join2; // join code before condition 2: "1" and, "2" or, "3" xor
    std::string join3; // before condition 3, read only when join2 holds one
    std::array<ExecOperation, 2> thenOperations;
    std::array<ExecOperation, 2> elseOperations;
};

// A comma-delimited record as the script writes it, with a comma at each end.
std::string framedRecord(std::string_view record);

RegistryRecord readRegistryRecord(std::string_view record);
IniRecord readIniRecord(std::string_view record);
EnvironmentRecord readEnvironmentRecord(std::string_view record);
AssociationRecord readAssociationRecord(std::string_view record);
OpenWithRecord readOpenWithRecord(std::string_view record);
ExecuteOpRecord readExecuteOpRecord(std::string_view record);
// The same from the record's two lists.
ExecuteOpRecord readExecuteOpRecord(std::string_view header, std::string_view arguments);

// The record's text: its delimiter, then each item followed by the delimiter.
std::string recordText(const IniRecord& record);

// The action of the record for setup (install) or for uninstall.
template <class Record> const std::string& recordAction(const Record& record, bool install) {
    return install ? record.installAction : record.uninstallAction;
}

} // namespace kv::installer
