// The keys a user presses in setup's windows, on real windows under a virtual display:
// Escape on a wizard page asks the exit question; Escape and Enter close the readme
// window; Tab visits only controls that show their focus. Keys go through the X server.

#include "installer/common/messages.h"
#include "installer/common/tests/machine_helpers.h"
#include "installer/setup/english.h"
#include "installer/setup/exit_setup_form.h"
#include "installer/setup/language.h"
#include "installer/setup/readme_form.h"
#include "installer/setup/reset.h"
#include "installer/setup/script.h"
#include "installer/setup/setup_state.h"
#include "installer/setup/wizard_form.h"
#include "platform/system/process.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/application.h"
#include "platform/ui/wx/wx_backend.h"

#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::installer {
namespace {

// Runs the model's message loop for up to `ms` of real time, or until `done` holds.
bool pumpUntil(int ms, const std::function<bool()>& done) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) return true;
        WaitProcessing(20);
    }
    return done();
}

class WxSetupKeys : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = ui::wx::install();
        if (!backend_) GTEST_SKIP() << "no display";
        machine::setProgram(machine_.hostFolder('C') / "Setup" / "setup.exe", {});
        addEnglishResource();
        loadBuiltInText();
        script_.loadFromText("SET_PROG_NAME(Demo)\nSET_TARGET_DIR(C:\\Demo)\n"
                             "SET_DIALOGS(WelcomeDlg,LicenseDlg,CompleteDlg)\n");
        wizard_ =
            &static_cast<TSDialogForm&>(ui::app().load(std::make_unique<TSDialogForm>(script_)));
        wizard_->Prepare();
        wizard_->show();
        ASSERT_TRUE(pumpUntil(3000, [this] { return shownOnScreen(*wizard_); }));
        WaitProcessing(300);
    }
    void TearDown() override {
        if (wizard_) {
            setupState().exitChosen = true;
            wizard_->Free();
        }
        ui::resetApplication();
        resetForTests();
    }
    bool shownOnScreen(const ui::Widget& w) const {
        wxWindow* win = backend_->window(w);
        return win && win->IsShownOnScreen();
    }
    // Once `form` is up on the screen with the focus, `then` runs (the form's modal loop is running
    // then, so a toolkit timer watches for it).
    void whenShown(const std::string& form, std::function<void(ui::Form&)> then) {
        timer_ = std::make_unique<wxTimer>();
        timer_->Bind(wxEVT_TIMER, [this, form, then](wxTimerEvent&) {
            ui::Form* f = ui::app().findForm(form);
            wxWindow* focus = wxWindow::FindFocus();
            if (!f || !shownOnScreen(*f) || !focus ||
                wxGetTopLevelParent(focus) != backend_->window(*f))
                return;
            timer_->Stop();
            then(*f);
        });
        timer_->Start(100);
    }
    std::vector<std::string> tabRound(int presses);
    // The name of the control with the focus, or "" for none of the form's.
    std::string focused(ui::Form& form) const {
        wxWindow* focus = wxWindow::FindFocus();
        for (ui::Control* c : form.controls())
            if (focus && backend_->window(*c) == focus) return c->displayName();
        return focus
                   ? "(" + std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) +
                         " " + std::string(focus->GetName().utf8_str()) + ")"
                   : "";
    }

    machine::testing::TempMachine machine_;
    ui::wx::WxBackend* backend_ = nullptr;
    TScript script_;
    TSDialogForm* wizard_ = nullptr;
    std::unique_ptr<wxTimer> timer_;
    wxUIActionSimulator sim_;
};

// The controls Tab visits from the focus on, one round and the first again.
std::vector<std::string> WxSetupKeys::tabRound(int presses) {
    std::vector<std::string> seen{focused(*wizard_)};
    for (int i = 0; i < presses; ++i) {
        sim_.Char(WXK_TAB);
        WaitProcessing(150);
        seen.push_back(focused(*wizard_));
    }
    return seen;
}

// Tab goes round the page's controls a user can see, starting on the first one the page
// leaves enabled; the pictures and text panes are no stops.
TEST_F(WxSetupKeys, TabVisitsOnlyTheControlsOfThePage) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(tabRound(2), (Names{"NextButton", "CancelButton", "NextButton"}));
    wizard_->NextButtonClick(); // the licence page: Next disabled until accepted
    WaitProcessing(300);
    EXPECT_EQ(tabRound(5), (Names{"LicenseEdit", "LicenseAcceptRadio", "LicenseDeclineRadio",
                                  "BackButton", "CancelButton", "LicenseEdit"}));
}

TEST_F(WxSetupKeys, EscapeOnAPageAsksTheExitQuestion) {
    bool asked = false;
    whenShown("ExitSetupForm", [&](ui::Form&) {
        asked = true;
        sim_.Char(WXK_ESCAPE); // Resume
    });
    sim_.Char(WXK_ESCAPE);
    EXPECT_TRUE(pumpUntil(5000, [&] {
        const ui::Form* question = ui::app().findForm("ExitSetupForm");
        return asked && (!question || !question->shown());
    }));
    EXPECT_TRUE(wizard_->shown());
}

TEST_F(WxSetupKeys, EscapeAndEnterCloseTheReadmeWindow) {
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        auto& readme = static_cast<TReadmeForm&>(ui::app().load(std::make_unique<TReadmeForm>()));
        readme.RichEdit1.setText("Line one\r\nLine two\r\n");
        readme.RichEdit1.setLocked(true);
        bool pressed = false;
        whenShown("ReadmeForm", [&](ui::Form&) {
            pressed = true;
            sim_.Char(key);
        });
        // The window would stay open for good without the key: a second timer ends it.
        bool stuck = false;
        wxTimer rescue;
        rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            stuck = true;
            readme.hide();
        });
        rescue.StartOnce(8000);
        readme.show(ui::ShowMode::Modal, wizard_);
        rescue.Stop();
        EXPECT_TRUE(pressed) << key;
        EXPECT_FALSE(stuck) << key;
        readme.unload();
    }
}

} // namespace
} // namespace kv::installer
