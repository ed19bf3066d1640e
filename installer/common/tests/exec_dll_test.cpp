/*
 * Tests the extension-library wrapper and the registration of COM servers on the programs fixture.
 * Refresh reads a library's condition and execution aliases and maps each one to a record holding
 * the library path and an exported function name. Call routes a title to that function with the
 * stage and arguments, and a missing library or function shows an Error box. RegisterServer calls
 * a server's entry points, which the test server reflects by creating or deleting a marker file.
 */
#include "installer/common/com_servers.h"
#include "installer/common/exec_dll.h"
#include "platform/fs/files.h"
#include "platform/system/machine.h"
#include "programs_fixture.h"

#include <filesystem>

namespace kv::installer {
namespace {

using testing::ProgramsTest;
using ui::headless::ExpectedBox;

constexpr const char* kExt = "C:\\Program Files\\Setup Ext\\ext.dll";
constexpr WindowHandle kWindow = 77;

class ExecDll : public ProgramsTest {
protected:
    ExecDll() { copyHostFile(KV_TEST_EXTENSION, kExt); }
    // Queues the Error box the headless UI must show next, matched by its plain text.
    void expectError(const std::string& plain) {
        ui_->expectBox(ExpectedBox{.caption = "Error", .plainText = plain});
    }
};

TEST_F(ExecDll, RefreshReadsTheAliasesOfBothKinds) {
    TExecDll dll(kWindow);
    EXPECT_FALSE(dll.hasItems());
    dll.Refresh(kExt, true, true);
    EXPECT_TRUE(dll.hasItems());
    // Each alias maps to "|library path|function|"; the function names come from the library's
    // exports.
    EXPECT_EQ(dll.conditionAliases(), (std::vector<std::string>{"DiskSpaceAbove", "PrinterReady"}));
    EXPECT_EQ(dll.executionAliases(), (std::vector<std::string>{"CopyNow", "NoSuchStep"}));
    const std::string lib = std::string("|") + kExt + "|";
    const std::vector<std::pair<std::string, std::string>> map = {
        {"DiskSpaceAbove", lib + "GetCondition_0|"},
        {"PrinterReady", lib + "GetCondition_2|"},
        {"CopyNow", lib + "SetExecution_1|"},
        {"NoSuchStep", lib + "SetExecution_4|"},
    };
    EXPECT_EQ(dll.aliases(), map);

    // Refresh with false keeps the aliases already held and appends the library's four again,
    // giving eight; with true the list is cleared first.
    dll.Refresh(kExt, false, true); // added again
    EXPECT_EQ(dll.aliases().size(), 8u);
    dll.Refresh(kExt, true, true);
    EXPECT_EQ(dll.aliases(), map);
}

TEST_F(ExecDll, CallsReachTheFunctionsWithTheirArguments) {
    TExecDll dll(kWindow);
    dll.Refresh(kExt, true, true);
    // Conditions pass the stage, title, argument, relation and value, and titles match without
    // regard to case. Changing any one of stage 3, "disk", ">" and "10" makes DiskSpaceAbove
    // false.
    const struct {
        const char* stage;
        const char* title;
        const char* argument;
        const char* relation;
        const char* value;
        bool result;
    } conditions[] = {
        {"3", "DiskSpaceAbove", "disk", ">", "10", true},
        {"3", "diskspaceABOVE", "disk", ">", "10", true},
        {"4", "DiskSpaceAbove", "disk", ">", "10", false}, // the stage arrives
        {"x", "DiskSpaceAbove", "disk", ">", "10", false}, // not a digit: stage 0
        {"3", "DiskSpaceAbove", "disk", "<", "10", false},
        {"3", "DiskSpaceAbove", "disk", ">", "11", false},
        {"3", "PrinterReady", "", "", "", false}, // answers 2
        {"3", "NoSuchAlias", "disk", ">", "10", false},
    };
    for (const auto& c : conditions)
        EXPECT_EQ(dll.Call(c.stage, c.title, c.argument, c.relation, c.value), c.result)
            << c.stage << " " << c.title;

    // CopyNow is true only for stage 5 with "copy" and "now", and only through the wrapper made
    // for kWindow.
    EXPECT_TRUE(dll.Call("5", "COPYNOW", "copy", "now"));
    EXPECT_FALSE(dll.Call("6", "CopyNow", "copy", "now"));
    EXPECT_FALSE(dll.Call("5", "CopyNow", "copy", "later"));
    TExecDll otherWindow(78);
    otherWindow.Refresh(kExt, true, true);
    EXPECT_FALSE(otherWindow.Call("5", "CopyNow", "copy", "now"));
}

TEST_F(ExecDll, MissingLibrariesAndFunctionsShowTheirBoxes) {
    TExecDll dll(kWindow);
    dll.Refresh(kExt, true, true);
    expectError(std::string("Function: \"SetExecution_4\"\nNot Found in Library: \"") + kExt +
                "\"");
    // An alias whose function the library does not export shows the Function-not-found box and
    // gives false.
    EXPECT_FALSE(dll.Call("5", "NoSuchStep", "copy", "now"));

    ASSERT_TRUE(fs::deleteFile(kExt));
    // Each call on the deleted file shows the DLL-not-found box again, so the failure is not
    // remembered between calls.
    for (int i = 0; i < 2; ++i) {
        expectError(std::string(kExt) + "\nDLL File Not Found!");
        EXPECT_FALSE(dll.Call("3", "DiskSpaceAbove", "disk", ">", "10"));
    }

    TExecDll missing(kWindow);
    // With messages off, the missing file leaves the alias list empty and queues no box.
    missing.Refresh(kExt, true, false); // no messages
    EXPECT_FALSE(missing.hasItems());

    // A path is shown as written: "\n" in it is no line break.
    const char* odd = "C:\\Zeta\\more\\nope.dll";
    expectError(std::string(odd) + "\nDLL File Not Found!");
    // Load returns null for a missing file and, with messages on, shows its box.
    EXPECT_EQ(missing.Load(odd, true), nullptr);
}

// The quiet Refresh shows nothing. The two boxes queued after it belong to the second Refresh,
// which runs with messages on and shows one box per missing alias function, condition first.
// Neither Refresh adds aliases.
TEST_F(ExecDll, ALibraryWithoutAliasExportsAddsNothing) {
    const char* server = "C:\\Program Files\\Setup Ext\\server.dll";
    copyHostFile(KV_TEST_COM_SERVER, server);
    TExecDll dll(kWindow);
    dll.Refresh(server, true, false);
    EXPECT_FALSE(dll.hasItems());
    expectError(std::string("Function: \"GetConditionAlias\"\nNot Found in Library: \"") + server +
                "\"");
    expectError(std::string("Function: \"GetExecutionAlias\"\nNot Found in Library: \"") + server +
                "\"");
    dll.Refresh(server, true, true);
    EXPECT_FALSE(dll.hasItems());
}

class ComServer : public ProgramsTest {
protected:
    // The marker file the test COM server creates when it is registered and deletes when it is
    // unregistered.
    std::filesystem::path mark() const {
        return machine::current().folder() / "com-server-registered";
    }
};

TEST_F(ComServer, RegisterAndUnregisterThroughTheEntryPoints) {
    // Both an upper-case .DLL and an .ocx are registered. Unregistering a second time fails.
    for (const char* file : {"C:\\Srv\\Server.DLL", "C:\\Srv\\grid.ocx"}) {
        copyHostFile(KV_TEST_COM_SERVER, file);
        EXPECT_TRUE(RegisterServer(file, true)) << file;
        EXPECT_TRUE(std::filesystem::exists(mark())) << file;
        EXPECT_TRUE(RegisterServer(file, false)) << file;
        EXPECT_FALSE(std::filesystem::exists(mark())) << file;
        EXPECT_FALSE(RegisterServer(file, false)) << file; // a non-zero result
    }
}

// A .exe, a file with no extension, a library without the entry points, and a missing file are all
// refused, and the marker never appears.
TEST_F(ComServer, OnlyLibrariesWithTheEntryPointsAreRegistered) {
    copyHostFile(KV_TEST_COM_SERVER, "C:\\Srv\\Server.exe");
    copyHostFile(KV_TEST_COM_SERVER, "C:\\Srv\\Server");
    copyHostFile(KV_TEST_EXTENSION, "C:\\Srv\\ext.dll");
    for (const char* file :
         {"C:\\Srv\\Server.exe", "C:\\Srv\\Server", "C:\\Srv\\ext.dll", "C:\\Srv\\missing.dll"}) {
        EXPECT_FALSE(RegisterServer(file, true)) << file;
        EXPECT_FALSE(std::filesystem::exists(mark())) << file; // never loaded and called
    }
}

} // namespace
} // namespace kv::installer
