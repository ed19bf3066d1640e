/*
 * Checks starting, stopping and querying a service by its display name, with and without the
 * progress window, on a temporary machine whose service is a registry entry that runs a sleep
 * command. The fixture installs a backend that notes the progress window's labels, adds the
 * service key on demand, and stops the service when the test ends. StateTexts captures the state
 * lines the routines write to std::cout and requires that C's standard output receives nothing. A
 * fixture for release 98 checks that the three routines return false at once there.
 */
#include "installer/common/service_ops.h"
#include "installer/common/service_progress.h"
#include "platform/registry/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/control_host.h"
#include "programs_fixture.h"

#include <iostream>
#include <memory>
#include <sstream>

namespace kv::installer {
namespace {

using testing::ProgramsTest;
using ui::headless::Record;

constexpr const char* kName = "Kestrovane Update Service";

// The headless backend, also noting the labels of the progress window when it shows.
class ProgressUi : public ui::headless::HeadlessBackend {
public:
    // Calls the base first so the show is still recorded, then joins the two labels with a space.
    void formShown(ui::Form& form, ui::ShowMode mode) override {
        HeadlessBackend::formShown(form, mode);
        if (auto* dlg = dynamic_cast<TSrvBarDlg*>(&form))
            shownLabels.push_back(dlg->Label1.caption() + " " + dlg->Label2.caption());
    }
    std::vector<std::string> shownLabels;
};

class ServiceOps : public ProgramsTest {
protected:
    // Resets the application and the control host before installing the backend, so the new
    // backend starts with a fresh application.
    explicit ServiceOps(std::string_view release = "XP") : ProgramsTest(release) {
        ui::resetApplication();
        ui::resetControlHost();
        auto backend = std::make_unique<ProgressUi>();
        // Both raw pointers are taken before the move, after which the application owns the
        // backend through the unique_ptr.
        progressUi_ = backend.get();
        ui_ = backend.get();
        ui::app().setBackend(std::move(backend));
    }
    ~ServiceOps() override {
        // Ends the service's process while the machine is still there.
        process::ServiceHandle manager = process::OpenSCManager("");
        process::ServiceHandle service = process::OpenService(manager, "KvUpdate");
        process::ServiceStatus status;
        // Only a running service is asked to stop, and the returned status is not checked.
        if (GetServiceState(service) == process::kServiceRunning)
            process::ControlService(service, process::kServiceControlStop, status);
    }

    // The key is named KvUpdate, but the routines look the service up by its DisplayName value,
    // and ImagePath holds the command that is run.
    void addService(const std::string& command) {
        namespace reg = kv::registry;
        reg::Key k;
        ASSERT_EQ(reg::createKey(reg::rootKey(reg::Root::LocalMachine),
                                 std::string(process::kServicesKey) + "\\KvUpdate", k),
                  reg::Status::Success);
        ASSERT_EQ(reg::setValue(k, "DisplayName", reg::stringValue(kName)), reg::Status::Success);
        ASSERT_EQ(reg::setValue(k, "ImagePath", reg::stringValue(command)), reg::Status::Success);
    }

    // The ticks at which the progress window showed and went, in pairs.
    std::vector<std::uint32_t> windowTicks() const {
        std::vector<std::uint32_t> ticks;
        for (const Record& r : ui_->records())
            if (r.form == "SrvBarDlg" && r.kind != Record::Kind::Hidden) ticks.push_back(r.tick);
        return ticks;
    }

    ProgressUi* progressUi_ = nullptr;
};

// What the state texts write: the program's standard output stream (the trace channel in
// the programs) is read here, and C's standard output must stay untouched.
class StateTexts {
public:
    // texts_ is declared before held_, so it already exists when the initializer hands its buffer
    // to std::cout, and the old buffer is kept so it can be restored.
    StateTexts() : held_(std::cout.rdbuf(texts_.rdbuf())) { ::testing::internal::CaptureStdout(); }
    ~StateTexts() {
        // Restores std::cout when the test never called take.
        if (held_) take();
    }
    // Copying is removed so that only one object restores the held buffer.
    StateTexts(const StateTexts&) = delete;
    StateTexts& operator=(const StateTexts&) = delete;
    // The texts written; fails the test when anything reached C's standard output.
    std::string take() {
        // std::cout gets its old buffer back before anything is read, so later output goes to the
        // real stream.
        std::cout.rdbuf(held_);
        held_ = nullptr;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        return texts_.str();
    }

private:
    std::ostringstream texts_;
    std::streambuf* held_;
};

TEST_F(ServiceOps, StartAndStopWithProgressAndStateTexts) {
    addService("sleep 30");
    StateTexts started;
    EXPECT_TRUE(StartServiceByName(kName, true));
    // Each request writes the state before it acts and the state after.
    EXPECT_EQ(started.take(), "The service is not running.\nThe service is running.\n");
    // The display name matches regardless of case.
    EXPECT_TRUE(IsServiceRunning("kestrovane update SERVICE"));
    EXPECT_EQ(SrvBarDlg(), nullptr); // freed after the action

    StateTexts stopped;
    EXPECT_TRUE(StopServiceByName(kName, true));
    EXPECT_EQ(stopped.take(), "The service is running.\nThe service is not running.\n");
    EXPECT_FALSE(IsServiceRunning(kName));

    EXPECT_EQ(progressUi_->shownLabels,
              (std::vector<std::string>{std::string("STARTING Service: ") + kName,
                                        std::string("STOPING Service: ") + kName}));
    const std::vector<std::uint32_t> ticks = windowTicks();
    ASSERT_EQ(ticks.size(), 4u); // shown, unloaded; shown, unloaded
    // Each window stays up for at least 1000 ticks.
    EXPECT_GE(ticks[1] - ticks[0], 1000u);
    EXPECT_GE(ticks[3] - ticks[2], 1000u);
    for (const Record& r : ui_->records())
        if (r.kind == Record::Kind::Shown) {
            EXPECT_EQ(r.caption, "Start/Stop NT-Service");
        }
}

TEST_F(ServiceOps, FailedRequestsAreFalseAfterTheStateTexts) {
    addService("sleep 30");
    StateTexts texts;
    // With false no progress window shows, and stopping a stopped service fails after writing the
    // state twice.
    EXPECT_FALSE(StopServiceByName(kName, false)); // not running
    EXPECT_TRUE(StartServiceByName(kName, false));
    EXPECT_FALSE(StartServiceByName(kName, false)); // already running
    // Six lines: two for the failed stop, two for the start, and two for the second start, which
    // finds the service already running.
    EXPECT_EQ(texts.take(), "The service is not running.\nThe service is not running.\n"
                            "The service is not running.\nThe service is running.\n"
                            "The service is running.\nThe service is running.\n");
    EXPECT_TRUE(windowTicks().empty());
}

TEST_F(ServiceOps, UnknownServicesDoNothing) {
    addService("sleep 30");
    ::testing::internal::CaptureStdout();
    // The key name KvUpdate fails just like an unknown name and the empty name.
    for (const char* name : {"KvUpdate", "No Such Service", ""}) { // a key name is no display name
        EXPECT_FALSE(StartServiceByName(name, true)) << name;
        EXPECT_FALSE(StopServiceByName(name, true)) << name;
        EXPECT_FALSE(IsServiceRunning(name)) << name;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // No output and no UI record show that nothing is attempted for an unknown name.
    EXPECT_TRUE(ui_->records().empty());
    // An empty handle reads as state 0, which ServiceStateText reports as unknown.
    EXPECT_EQ(GetServiceState(process::ServiceHandle{}), 0u);
    StateTexts texts;
    ServiceStateText(process::ServiceHandle{});
    EXPECT_EQ(texts.take(), "Unknown state condition\n");
}

TEST_F(ServiceOps, ProgressWindowRunsItsBarRoundAndGoes) {
    ShowServiceProgress("STARTING Service:", "Spooler");
    TSrvBarDlg* dlg = SrvBarDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->shown());
    EXPECT_EQ(dlg->caption(), "Start/Stop NT-Service");
    EXPECT_EQ(dlg->Label1.caption(), "STARTING Service:");
    EXPECT_EQ(dlg->Label2.caption(), "Spooler");
    EXPECT_EQ(dlg->ProgressBar1.min(), 0);
    // The bar runs from 0 to 20 while Timer1 drives it.
    EXPECT_EQ(dlg->ProgressBar1.max(), 20);
    EXPECT_TRUE(dlg->Timer1.enabled());

    // A second show reuses the window and starts the bar again.
    ShowServiceProgress("STOPING Service:", "Spooler");
    EXPECT_EQ(SrvBarDlg(), dlg);
    EXPECT_EQ(dlg->Label1.caption(), "STOPING Service:");

    dlg->ProgressBar1.setValue(0);
    const struct {
        int ticks;
        int value;
    } steps[] = {{1, 1}, {18, 19}, {1, 0}, {5, 5}};
    // Starting from 0, one tick gives 1 and 18 more give 19; the next tick goes back to 0 instead
    // of reaching 20, and five more give 5.
    for (const auto& s : steps) {
        for (int i = 0; i < s.ticks; ++i)
            dlg->Timer1.tick();
        EXPECT_EQ(dlg->ProgressBar1.value(), s.value);
    }

    dlg->hide();
    // Hiding the window also stops its timer.
    EXPECT_FALSE(dlg->Timer1.enabled());
    HideServiceProgress();
    // HideServiceProgress frees the window, so the accessor returns nullptr again.
    EXPECT_EQ(SrvBarDlg(), nullptr);
    HideServiceProgress(); // none left: nothing happens
}

class ServiceOps98 : public ServiceOps {
protected:
    ServiceOps98() : ServiceOps("98") {}
};

TEST_F(ServiceOps98, EveryRoutineIsFalseAtOnce) {
    addService("sleep 30");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(StartServiceByName(kName, true));
    EXPECT_FALSE(IsServiceRunning(kName));
    EXPECT_FALSE(StopServiceByName(kName, true));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // A tick count still at 0 shows that no wait took place.
    EXPECT_EQ(ui::app().tickCount(), 0u);
    EXPECT_TRUE(ui_->records().empty());
}

} // namespace
} // namespace kv::installer
