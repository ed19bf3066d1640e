// The browser pane on a real (virtual) screen covers the snipe list beneath it: after a search
// and a menu and the search drop-down opened and closed over it, no pixel of the list shows
// inside the pane.

#include "client/app/frm_main.h"
#include "client/app/startup.h"
#include "client/app/tests/wx_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/control_host.h"
#include "platform/ui/wx/wx_backend.h"

#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kv::app {
namespace {

using testing::pump;

// Every page is one field of a colour no list row has.
class FieldPages : public ui::ControlHost {
public:
    std::optional<ui::WebPage> fetchPage(const std::string& url) override {
        return ui::WebPage{url, "Search",
                           "<html><body style='margin:0;background:#3c8c50'></body></html>"};
    }
};

// What the X server shows in the screen's rectangle r (what the user sees, whatever the
// toolkit believes it drew).
wxImage capture(const wxRect& r) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const char* dir = std::getenv("KV_TEST_OUTPUT");
    const std::string file = std::string(dir ? dir : "/tmp") + "/browser-pane.png";
    const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " +repage " + file;
    wxImage image;
    if (std::system(command.c_str()) == 0) image.LoadFile(file, wxBITMAP_TYPE_PNG);
    return image;
}

// The pixels of `image` that differ from `reference`, and those of the page's field colour.
int differing(const wxImage& image, const wxImage& reference) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != reference.GetRed(x, y) ||
                image.GetGreen(x, y) != reference.GetGreen(x, y) ||
                image.GetBlue(x, y) != reference.GetBlue(x, y))
                ++count;
    return count;
}
int fieldPixels(const wxImage& image) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 0x3c && image.GetGreen(x, y) == 0x8c &&
                image.GetBlue(x, y) == 0x50)
                ++count;
    return count;
}

class WxBrowserPane : public testing::WxFixture {};

TEST_F(WxBrowserPane, TheListNeverShowsThroughThePane) {
    ui::setControlHost(std::make_unique<ui::wx::PopupHost>(std::make_unique<FieldPages>()));
    frmMain& main = mainForm();
    main.setGeometry({0, 0, 900 * 15, 600 * 15}); // twips at 96 pixels per inch
    main.show();
    pump(500);
    // Snipes listed, as after a folder load.
    main.wb1Show(false);
    main.lvListView.addColumn("Item");
    main.lvListView.addColumn("Description");
    for (int i = 0; i < 40; ++i)
        main.lvListView.addItem("30077700" + std::to_string(10 + i));
    pump(500);

    // A search: its page in wb1, the browser shown over the list.
    main.cboSearch.setText("pocket watch");
    main.cmdSearch.click();
    pump(1500);
    wxWindow* pane = backend_->window(main.wb1);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->IsShownOnScreen());
    const wxRect area = pane->GetScreenRect();
    const wxImage before = capture(area);
    ASSERT_TRUE(before.IsOk());
    EXPECT_GT(fieldPixels(before), area.width * area.height * 9 / 10);

    // The View menu, then the search drop-down, each opened over the pane with the mouse and
    // closed with Escape.
    wxWindow* top = backend_->window(main);
    const wxPoint menuBar = top->GetScreenPosition() + wxPoint(130, 12);
    wxWindow* combo = backend_->window(main.cboSearch);
    ASSERT_NE(combo, nullptr);
    const wxRect box = combo->GetScreenRect();
    const wxPoint arrow(box.GetRight() - 8, box.y + box.height / 2);
    for (const wxPoint& at : {menuBar, arrow}) {
        wxUIActionSimulator input;
        input.MouseMove(at);
        pump(100);
        input.MouseClick();
        pump(600);
        EXPECT_GT(differing(capture(area), before), 0) << "nothing opened over the pane";
        input.Char(WXK_ESCAPE);
        pump(800);
        const wxImage after = capture(area);
        ASSERT_TRUE(after.IsOk());
        EXPECT_EQ(differing(after, before), 0);
    }
}

} // namespace
} // namespace kv::app
