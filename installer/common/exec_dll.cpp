/*
 * Loads an execution-extension library, asks its two alias exports for condition and operation
 * titles, and records each title with a list naming the library path and the function to call for
 * it. Refresh reads both kinds of alias. Call looks a title up, loads the library again, resolves
 * the recorded function, and picks the condition or operation signature from the function name.
 * The library is freed after every read and every call, so no library handle is kept between
 * calls. Load and getProc show an error box on failure only when asked to.
 */
#include "installer/common/exec_dll.h"

#include "installer/common/delimited_lists.h"
#include "installer/common/messages.h"
#include "installer/common/text_utils.h"
#include "platform/process/libraries.h"
#include "platform/text/ansi.h"

#include <algorithm>
#include <array>

namespace kv::installer {
namespace {

// Indexes 0 to 9 are asked of each alias export; an empty title at one index is skipped and does
// not stop the loop.
constexpr int kAliasCount = 10;
constexpr std::size_t kAliasBuffer = 256;

using AliasExport = const char* (*)(int index, char* buffer);
using ConditionExport = int (*)(WindowHandle, int stage, const char* argument, const char* relation,
                                const char* value);
using ExecutionExport = int (*)(WindowHandle, int stage, const char* argument1,
                                const char* argument2);

// The stage's number; 0 when the text is not a digit.
int stageNumber(std::string_view stage) {
    // Only a single character counts: "3" gives 3, while "12", "" or "x" give 0.
    return stage.size() == 1 && stage[0] >= '0' && stage[0] <= '9' ? stage[0] - '0' : 0;
}

} // namespace

TExecDll::TExecDll(WindowHandle handle) : handle_(handle) {}

// Without `clear`, new aliases are appended to the old ones, so a second refresh of the same
// library adds duplicates, and Call uses the first match.
void TExecDll::Refresh(std::string_view libraryPath, bool clear, bool messages) {
    if (clear) {
        aliases_.clear();
        conditions_.clear();
        executions_.clear();
    }
    // Each read loads and frees the library on its own, condition aliases first.
    readAliases(libraryPath, true, messages);
    readAliases(libraryPath, false, messages);
}

void TExecDll::readAliases(std::string_view libraryPath, bool condition, bool messages) {
    void* library = Load(libraryPath, messages);
    if (!library) return;
    const auto aliasExport = reinterpret_cast<AliasExport>(getProc(
        library, libraryPath, condition ? "GetConditionAlias" : "GetExecutionAlias", messages));
    // When the export is missing, nothing is added, but the library is still freed below.
    if (aliasExport) {
        const std::string prefix = condition ? "GetCondition_" : "SetExecution_";
        std::vector<std::string>& titles = condition ? conditions_ : executions_;
        for (int i = 0; i < kAliasCount; ++i) {
            // One byte more than the library is given, so a full buffer still ends with a zero.
            std::array<char, kAliasBuffer + 1> buffer{};
            const char* result = aliasExport(i, buffer.data());
            // A null return counts as an empty title and is skipped.
            const std::string title = result ? std::string(result) : std::string();
            if (title.empty()) continue;
            std::string value;
            // Builds the list item by item, for example "|<libraryPath>|GetCondition_3|" for
            // condition index 3; Call reads these two items back.
            SetListItem(value, 0, libraryPath);
            SetListItem(value, 1, prefix + std::to_string(i));
            titles.push_back(title);
            aliases_.emplace_back(title, value);
        }
    }
    process::FreeLibrary(library);
}

// Picks the first alias whose title matches without regard to case; an unknown title returns false
// without loading anything.
bool TExecDll::Call(std::string_view stage, std::string_view title, std::string_view argument,
                    std::string_view relation, std::string_view value) {
    const auto alias = std::find_if(aliases_.begin(), aliases_.end(), [&](const auto& a) {
        return text::equalsNoCase(a.first, title);
    });
    if (alias == aliases_.end()) return false;
    const std::string path = ListItem(alias->second, 0);
    const std::string function = ListItem(alias->second, 1);
    // Call always shows error boxes, whatever `messages` was at refresh.
    void* library = Load(path, true);
    if (!library) return false;
    bool ok = false;
    if (void* proc = getProc(library, path, function, true)) {
        // Copies into strings so each text handed to the library ends with a zero.
        const std::string a(argument), b(relation), c(value);
        const int n = stageNumber(stage);
        // Recorded names start with "GetCondition_" or "SetExecution_", so only condition aliases
        // get the five-argument form.
        const int result =
            PosText("Condition", function) > 0
                ? reinterpret_cast<ConditionExport>(proc)(handle_, n, a.c_str(), b.c_str(),
                                                          c.c_str())
                : reinterpret_cast<ExecutionExport>(proc)(handle_, n, a.c_str(), b.c_str());
        // Any return value other than 1, including other nonzero values, counts as failure.
        ok = result == 1;
    }
    process::FreeLibrary(library);
    return ok;
}

bool TExecDll::Call(std::string_view stage, std::string_view title, std::string_view argument1,
                    std::string_view argument2) {
    // The empty value is ignored for operation aliases, which take the two-argument form.
    return Call(stage, title, argument1, argument2, "");
}

void* TExecDll::Load(std::string_view path, bool messages) {
    void* library = process::LoadLibrary(path);
    if (!library && messages)
        ShowErrorBox(nullptr, BoxText().literal(path).message("\\n\\nDLL File Not Found!"));
    return library;
}

void* TExecDll::getProc(void* library, std::string_view libraryPath, std::string_view name,
                        bool messages) {
    void* proc = process::GetProcAddress(library, name);
    if (!proc && messages) {
        ShowErrorBox(nullptr, BoxText()
                                  .message("Function: \"")
                                  .literal(name)
                                  .message("\"\\n\\nNot Found in Library: \"")
                                  .literal(libraryPath)
                                  .message("\""));
    }
    return proc;
}

} // namespace kv::installer
