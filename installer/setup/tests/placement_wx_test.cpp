// Setup's windows on a real (virtual) display of 1280 x 960, larger than the machine
// profile's screen: the wizard and a box without an owner are centred on the display, a box
// with an owner on its owner, and the copy bar is a framed pop-up whose progress shows as a
// bar beside its Cancel button.

#include "installer/common/messages.h"
#include "installer/common/tests/machine_helpers.h"
#include "installer/setup/copy_bar_form.h"
#include "installer/setup/english.h"
#include "installer/setup/language.h"
#include "installer/setup/script.h"
#include "installer/setup/wizard_form.h"
#include "platform/system/process.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/application.h"
#include "platform/ui/wx/internal/message_dialog.h"
#include "platform/ui/wx/wx_backend.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kv::installer {
namespace {

wxPoint centre(const wxRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

::testing::AssertionResult near(const wxPoint& a, const wxPoint& b) {
    if (std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << "," << a.y << ") is not within 2 pixels of (" << b.x << "," << b.y
           << ")";
}

class SetupOnTheDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        machine_.emplace();
        if (!testing::startWxBackend()) GTEST_SKIP() << "no display";
        backend_ = dynamic_cast<ui::wx::WxBackend*>(&ui::app().backend());
        machine::setProgram(machine_->hostFolder('C') / "Setup" / "setup.exe", {});
        addEnglishResource();
        loadBuiltInText();
        script_.loadFromText("SET_PROG_NAME(Kestrovane)\n"
                             "SET_DIALOGS(WelcomeDlg,CopyFilesDlg,CompleteDlg)\n"
                             "SET_GROUP_DATA(Program|2048|1|1|3|The program|1)\n");
        display_ = wxDisplay(0u).GetGeometry();
    }
    void TearDown() override {
        ui::resetApplication();
        machine_.reset();
    }
    wxRect rectOf(const ui::Widget& w) const { return backend_->window(w)->GetScreenRect(); }
    // The rectangle of the box shown while `show` runs, answered with its OK button.
    std::optional<wxRect> boxShownBy(const std::function<void()>& show) {
        std::optional<wxRect> seen;
        int polls = 0;
        std::function<void()> poll = [&] {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* box = dynamic_cast<wxDialog*>(top);
                wxWindow* ok = box && box->IsShown()
                                   ? box->FindWindow(ui::wx::internal::buttonId(ui::id::Ok))
                                   : nullptr;
                if (!ok || ++polls < 5) continue;
                seen = box->GetScreenRect();
                wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
                click.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(click);
                return;
            }
            // Later, once the toolkit has had its turn.
            wxTheApp->CallAfter([&] { ui::app().post(poll); });
        };
        ui::app().post(poll);
        show();
        return seen;
    }

    std::optional<machine::testing::TempMachine> machine_;
    ui::wx::WxBackend* backend_ = nullptr;
    TScript script_;
    wxRect display_;
};

TEST_F(SetupOnTheDisplay, WizardAndBoxesAreCentredWhereTheyBelong) {
    ASSERT_EQ(display_.GetSize(), wxSize(1280, 960)) << "run under a 1280x960 display";
    EXPECT_EQ(ui::app().screenSize().width, 1280);
    auto& wizard =
        static_cast<TSDialogForm&>(ui::app().load(std::make_unique<TSDialogForm>(script_)));
    wizard.Prepare();
    wizard.show();
    WaitProcessing(300);
    EXPECT_TRUE(near(centre(rectOf(wizard)), centre(display_)));

    const std::optional<wxRect> unowned =
        boxShownBy([] { ui::app().messageBox("Without an owner.", ui::mb::OkOnly, "Setup"); });
    ASSERT_TRUE(unowned);
    EXPECT_TRUE(near(centre(*unowned), centre(display_)));

    // A box with an owner sits on its owner, wherever the owner is.
    wizard.move(40, 60);
    WaitProcessing(100);
    const std::optional<wxRect> owned = boxShownBy([&] {
        ui::app().messageBox({&wizard, "Setup", "With an owner.", ui::mb::OkOnly});
    });
    ASSERT_TRUE(owned);
    EXPECT_TRUE(near(centre(*owned), centre(rectOf(wizard))));
    wizard.Free();
}

TEST_F(SetupOnTheDisplay, CopyBarIsAFramedPopupWithABarBesideCancel) {
    auto& bar = static_cast<TCopyBarForm&>(
        ui::app().load(std::make_unique<TCopyBarForm>(script_, [] { return true; })));
    bar.CopyProgress.setRange(0, 10);
    bar.CopyProgress.setValue(5);
    bar.show();
    WaitProcessing(400);
    EXPECT_TRUE(bar.framedPopup());
    const wxRect outer = rectOf(bar);
    const wxRect progress = rectOf(bar.CopyProgress);
    const wxRect cancel = rectOf(bar.CancelButton);
    // The client area lies inside a 3-pixel frame; the bar and the button share a centre line.
    EXPECT_EQ(outer.GetSize(), wxSize(420, 45));
    EXPECT_EQ(progress.x - outer.x, 3 + 10);
    EXPECT_LE(std::abs(centre(progress).y - centre(cancel).y), 1);

    const char* dir = std::getenv("KV_TEST_OUTPUT");
    const std::string shot = std::string(dir ? dir : "/tmp") + "/copy-bar-frame.png";
    std::filesystem::remove(shot);
    wxImage screen;
    ASSERT_EQ(std::system(("import -window root " + shot).c_str()), 0);
    ASSERT_TRUE(screen.LoadFile(shot, wxBITMAP_TYPE_PNG));
    auto pixel = [&](int x, int y) {
        return wxColour(screen.GetRed(x, y), screen.GetGreen(x, y), screen.GetBlue(x, y));
    };
    // The frame: a light top-left edge and a dark bottom-right one round the face colour.
    const wxColour face = pixel(outer.x + 5, outer.y + 5);
    const wxColour topLeft = pixel(outer.x + 1, outer.y + 1);
    const wxColour bottomRight = pixel(outer.GetRight() - 1, outer.GetBottom() - 1);
    EXPECT_GT(topLeft.GetLuminance(), bottomRight.GetLuminance());
    EXPECT_NE(bottomRight, face);
    // The filled half of the bar: at least 12 rows in a colour that is not the face's.
    const int x = progress.x + progress.width / 4;
    int rows = 0;
    for (int y = progress.y; y <= progress.GetBottom(); ++y)
        if (pixel(x, y).GetLuminance() + 0.15 < face.GetLuminance()) ++rows;
    EXPECT_GE(rows, 12);
    bar.unload();
}

} // namespace
} // namespace kv::installer
