// The client's dialogs on a real (virtual) display of 1280 x 960, larger than the machine
// profile's screen: each is centred on the display when it first shows.

#include "client/app/frm_history.h"
#include "client/app/frm_login.h"
#include "client/app/frm_options.h"
#include "client/app/frm_snipe.h"
#include "client/app/frm_splash.h"
#include "client/app/frm_terms.h"
#include "client/app/tests/wx_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/wx/wx_backend.h"

#include <wx/display.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace kv::app {
namespace {

using testing::pump;

class WxPlacement : public testing::WxFixture {
protected:
    // The distance of the shown form's centre from the display's centre, in pixels.
    wxPoint offCentre(ui::Form& form) {
        form.show();
        pump(400);
        const wxRect shown = backend_->window(form)->GetScreenRect();
        const wxRect display = wxDisplay(0u).GetGeometry();
        const wxPoint off(shown.x + shown.width / 2 - (display.x + display.width / 2),
                          shown.y + shown.height / 2 - (display.y + display.height / 2));
        form.unload();
        return off;
    }
};

TEST_F(WxPlacement, DialogsAreCentredOnTheDisplay) {
    ASSERT_EQ(wxDisplay(0u).GetGeometry().GetSize(), wxSize(1280, 960))
        << "run under a 1280x960 display";
    const std::function<ui::Form&()> forms[] = {
        []() -> ui::Form& { return ui::app().form<frmOptions>(); },
        []() -> ui::Form& { return ui::app().form<frmLogin>(); },
        []() -> ui::Form& { return ui::app().form<frmSplash>(); },
        []() -> ui::Form& { return ui::app().form<frmHistory>(); },
        []() -> ui::Form& { return ui::app().form<frmSnipe>(); },
    };
    for (const auto& make : forms) {
        ui::Form& form = make();
        const wxPoint off = offCentre(form);
        EXPECT_LE(std::abs(off.x), 2) << form.name();
        EXPECT_LE(std::abs(off.y), 2) << form.name();
    }
}

} // namespace
} // namespace kv::app
