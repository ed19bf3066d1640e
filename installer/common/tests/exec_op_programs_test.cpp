/*
 * Tests the execution operations and conditions that start programs, control services and register
 * COM servers, and those that defer to an extension library. They drive RunStage, RunOperation and
 * EvalCondition on the programs fixture. The test programs are shell scripts placed at machine
 * paths; each writes its first parameter and then "end" to a file beside it, so a test can tell
 * whether the operation waited for it. Records are built from numbered fields with record and
 * execRecord.
 */
#include "installer/common/exec_dll.h"
#include "installer/common/exec_op.h"
#include "installer/common/install_registry.h"
#include "installer/common/service_ops.h"
#include "machine_helpers.h"
#include "platform/fs/files.h"
#include "platform/process/shell.h"
#include "platform/registry/registry.h"
#include "platform/system/machine.h"
#include "programs_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kv::installer {
namespace {

using testing::execRecord;
using testing::ProgramsTest;
using testing::record;

constexpr const char* kExt = "C:\\Ext\\ext.dll";

constexpr const char* kServiceName = "Kestrovane Update Service";

class ExecOpPrograms : public ProgramsTest {
protected:
    // This runs before the fixture's machine goes away, so the KvUpdate service started in
    // ServicesStartAndStop is stopped rather than left running.
    ~ExecOpPrograms() override {
        // Ends a service the test started while the machine is still there.
        process::ServiceHandle manager = process::OpenSCManager("");
        process::ServiceHandle service = process::OpenService(manager, "KvUpdate");
        process::ServiceStatus status;
        if (GetServiceState(service) == process::kServiceRunning)
            process::ControlService(service, process::kServiceControlStop, status);
    }

    // A program that writes its first parameter and then "end" to the file "out" beside
    // it, after a pause; the host path of that file.
    std::filesystem::path program(const std::string& path) {
        // The 0.3 second pause makes waiting observable: after an awaited run the file is already
        // complete, while an unawaited one needs awaitEnd.
        return writeScript(path, "sleep 0.3\necho \"$1\" > \"$(dirname \"$0\")/out\"\n"
                                 "echo end >> \"$(dirname \"$0\")/out\"\n")
                   .parent_path() /
               "out";
    }

    // Fills the first operation slot: field 19 enables it, field 20 holds the title, and argument
    // fields 13 and 14 hold its two arguments. The 1 passed in selects that slot, and the abort
    // flag is discarded.
    static bool operation(const char* title, const std::string& argument1,
                          const std::string& argument2 = "") {
        bool abort = false;
        return RunOperation("1", nullptr, record({{19, "1"}, {20, title}}), abort, 1,
                            record({{13, argument1.c_str()}, {14, argument2.c_str()}}));
    }

    // Fills the first condition: field 7 holds the title and argument field 1 holds its argument.
    static bool condition(const char* title, const std::string& argument) {
        return EvalCondition("1", nullptr, record({{7, title}}), 1,
                             record({{1, argument.c_str()}}));
    }
};

// Reads the file as it is at this moment, without waiting; it is used only where the operation
// itself waited.
std::string contentNow(const std::filesystem::path& host) {
    std::ifstream in(host, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ExecOpPrograms, ExtensionLibrarySuppliesUnknownTitles) {
    copyHostFile(KV_TEST_EXTENSION, kExt);
    TExecDll dll(77);
    dll.Refresh(kExt, true, false);
    ASSERT_TRUE(dll.hasItems());
    // Field 1 names the entry and field 2 its stage. Field 7 is the condition, resolved through
    // the library. Fields 19/20 and 22/23 enable and title the two operations, and argument fields
    // 16 and 17 belong to the second one.
    const std::string rec =
        execRecord({{1, "ext"},
                    {2, "After Copy"},
                    {7, "DiskSpaceAbove"},
                    {19, "1"},
                    {20, "Exit"},
                    {22, "1"},
                    {23, "CopyNow"}},
                   {{1, "disk"}, {2, ">"}, {3, "10"}, {16, "copy"}, {17, "now"}});
    bool abort = false;
    std::string log;
    // The library's operation holds only for stage 5, its condition only for stage 3.
    EXPECT_FALSE(RunStage(&dll, rec, "3", abort, log));
    // Exit sets abort, yet the second operation still runs. CopyNow fails at stage 3, so the stage
    // returns false.
    EXPECT_TRUE(abort);
    EXPECT_EQ(log, "  ext\r\n    IF DiskSpaceAbove  disk = TRUE\r\n    Result: TRUE\r\n"
                   "    THEN Exit    \r\n    THEN CopyNow  copy  now\r\n");
    // Without a library an unknown operation does nothing and succeeds.
    EXPECT_TRUE(RunStage(nullptr, rec, "3", abort, log));
    // Without a library, the condition is logged as FALSE.
    EXPECT_NE(log.find("    IF DiskSpaceAbove  disk = FALSE\r\n"), std::string::npos);
}

TEST_F(ExecOpPrograms, RunExecutableAndWait) {
    const auto host = writeScript("C:\\Tools\\mark.sh", "echo \"$1\" > \"$(dirname \"$0\")/out\"\n"
                                                        "echo end >> \"$(dirname \"$0\")/out\"\n");
    // No condition and the second operation enabled: at stage 4 the script gets "hello" and writes
    // it to out.
    const std::string rec = execRecord(
        {{1, "run"}, {2, "Setup End"}, {4, "1"}, {22, "1"}, {23, "Run Executable and Wait"}},
        {{16, "C:\\Tools\\mark.sh"}, {17, "hello"}});
    bool abort = false;
    std::string log;
    EXPECT_TRUE(RunStage(nullptr, rec, "4", abort, log));
    EXPECT_EQ(awaitEnd(host.parent_path() / "out"), "hello\nend\n");
}

TEST_F(ExecOpPrograms, ProgramsStartedAndAwaited) {
    struct Case {
        const char* title;
        const char* argument1;
        bool waits;
    };
    // Uninstall finds its program through an uninstall entry, Run Application through an App Paths
    // name matched without regard to case, and Run Executable through a path. The waits flag tells
    // whether the output must already be complete when the operation returns.
    const Case cases[] = {
        {"UnInstall Application", "Kv Tool", true},
        {"Run Application", "viewer.exe", false},
        {"Run Application and Wait", "VIEWER.EXE", true},
        {"Run Executable", "C:\\Tools\\run.exe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The scripts and registry entries are written again on each pass, and the output file is
        // removed at the end, so passes stay apart.
        const auto uninstaller = program("C:\\Kv Tool\\uninstall.exe");
        const auto viewer = program("C:\\Apps\\viewer.exe");
        const auto tool = program("C:\\Tools\\run.exe");
        WriteUninstallEntry("Kv Tool", "C:\\Kv Tool\\uninstall.exe", "1.0", "Kestrovane");
        WriteAppPath("C:\\Apps\\viewer.exe");
        const std::string title = c.title;
        const auto out = title == "UnInstall Application" ? uninstaller
                         : title == "Run Executable"      ? tool
                                                          : viewer;
        EXPECT_TRUE(operation(c.title, c.argument1, "param"));
        // An awaited case reads the file at once; otherwise awaitEnd waits for the "end" line that
        // the script writes after its pause.
        if (c.waits) {
            // The uninstaller gets no parameters; awaited, its output is complete.
            EXPECT_EQ(contentNow(out),
                      title == "UnInstall Application" ? "\nend\n" : "param\nend\n");
        } else {
            EXPECT_EQ(awaitEnd(out), "param\nend\n");
        }
        std::filesystem::remove(out);
    }
}

TEST_F(ExecOpPrograms, ProgramsThatCannotStart) {
    // An entry whose command is not a file, an entry missing, an unknown App Paths name.
    WriteUninstallEntry("Gone Tool", "C:\\Gone\\uninstall.exe", "1.0", "Kestrovane");
    EXPECT_FALSE(operation("UnInstall Application", "Gone Tool"));
    EXPECT_FALSE(operation("UnInstall Application", "No Such Tool"));
    EXPECT_FALSE(operation("Run Application and Wait", "unknown.exe"));
    EXPECT_FALSE(operation("Run Executable", "C:\\Tools\\missing.exe"));
}

// Exe is Running is false before the start and compares the full path, so the same file name in
// another folder is false.
TEST_F(ExecOpPrograms, ExeIsRunningWhileItRuns) {
    writeScript("C:\\Tools\\busy.exe", "sleep 30\n");
    EXPECT_FALSE(condition("Exe is Running", "C:\\Tools\\busy.exe"));
    ASSERT_TRUE(operation("Run Executable", "C:\\Tools\\busy.exe"));
    EXPECT_TRUE(condition("Exe is Running", "C:\\Tools\\busy.exe"));
    EXPECT_FALSE(condition("Exe is Running", "C:\\Other\\busy.exe"));
}

// Shell Execute passes the target and parameter to the shell, recorded with show value 1 when
// normal and 0 when hidden. A missing local file fails and leaves no record.
TEST_F(ExecOpPrograms, ShellExecuteNormalAndHidden) {
    EXPECT_TRUE(operation("Shell Execute", "http://example.com/a", "x"));
    EXPECT_TRUE(operation("Shell Execute (Hide)", "http://example.com/b", "y"));
    EXPECT_FALSE(operation("Shell Execute", "C:\\Docs\\missing.doc"));
    EXPECT_EQ(process::recordedShellOpens(),
              (std::vector<process::ShellOpenRecord>{{"http://example.com/a", "x", 1},
                                                     {"http://example.com/b", "y", 0}}));
}

TEST_F(ExecOpPrograms, ServicesStartAndStop) {
    namespace reg = kv::registry;
    // The service is entered by hand under the services key as KvUpdate with a display name; the
    // operations and the condition find it by that display name.
    reg::Key k;
    ASSERT_EQ(reg::createKey(reg::rootKey(reg::Root::LocalMachine),
                             std::string(process::kServicesKey) + "\\KvUpdate", k),
              reg::Status::Success);
    ASSERT_EQ(reg::setValue(k, "DisplayName", reg::stringValue(kServiceName)),
              reg::Status::Success);
    ASSERT_EQ(reg::setValue(k, "ImagePath", reg::stringValue("sleep 30")), reg::Status::Success);
    ::testing::internal::CaptureStdout(); // the services' state texts
    EXPECT_FALSE(condition("Service is Running", kServiceName));
    EXPECT_FALSE(operation("Stop Service", kServiceName)); // not running
    EXPECT_TRUE(operation("Start Service", kServiceName));
    EXPECT_TRUE(condition("Service is Running", kServiceName));
    EXPECT_FALSE(condition("Service is Running", "No Such Service"));
    EXPECT_TRUE(operation("Stop Service", kServiceName));
    EXPECT_FALSE(condition("Service is Running", kServiceName));
    ::testing::internal::GetCapturedStdout();
}

// Through the operations: Register creates the marker and UnRegister removes it. A second
// UnRegister and registering a missing file both fail.
TEST_F(ExecOpPrograms, ComServersRegisterAndUnregister) {
    const std::filesystem::path mark = machine::current().folder() / "com-server-registered";
    copyHostFile(KV_TEST_COM_SERVER, "C:\\Srv\\grid.ocx");
    EXPECT_TRUE(operation("Register OCX/COM Server", "C:\\Srv\\grid.ocx"));
    EXPECT_TRUE(std::filesystem::exists(mark));
    EXPECT_TRUE(operation("UnRegister OCX/COM Server", "C:\\Srv\\grid.ocx"));
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_FALSE(operation("UnRegister OCX/COM Server", "C:\\Srv\\grid.ocx"));
    EXPECT_FALSE(operation("Register OCX/COM Server", "C:\\Srv\\missing.ocx"));
}

} // namespace
} // namespace kv::installer
