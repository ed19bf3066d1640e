/*
 * Checks three layout calculations on a shared test form: the client size left inside border,
 * caption and menu bar, the rectangles arrangeDocked gives to top- and bottom-aligned controls,
 * and where centreOnScreen puts a form. Window builds a 6000 by 5000 form whose bars and pane each
 * have a height and an alignment. The placement test changes the shared application's screen and
 * resolution, so it resets the application before it returns.
 */
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/docking.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/pictures.h"
#include "platform/ui/placement.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

// A window with a menu bar, a toolbar and a status bar, and a pane docked after them.
struct Window : Form {
    // The positions and widths set here are only starting points: arrangeDocked replaces them and
    // keeps each aligned control's height.
    explicit Window(Units units = Units::Twips) : Form("frmWindow", units) {
        setGeometry({0, 0, 6000, 5000});
        picPane.setGeometry({0, 0, 100, 600});
        tbBar.setGeometry({0, 0, 100, 420});
        sbBar.setGeometry({0, 0, 100, 300});
        picPane.setAlign(Align::Bottom);
        tbBar.setAlign(Align::Top);
        sbBar.setAlign(Align::Bottom);
    }
    Menu& mnuFile = add<Menu>("mnuFile");
    PictureBox& picPane = add<PictureBox>("picPane"); // before the bars in the form's order
    Toolbar& tbBar = add<Toolbar>("tbBar");
    StatusBar& sbBar = add<StatusBar>("sbBar");
};

TEST(Docking, ClientAreaIsWhatBorderCaptionAndMenuBarLeave) {
    struct Case {
        const char* name;
        BorderStyle border;
        bool menuBar;
        Units units;
        Size client;
        bool framedPopup = false;
    };
    // Twips cases use 15 twips a pixel: sizable with a menu bar loses 2 × 4 px = 120 twips across
    // (6000 → 5880) and 8 + 19 + 19 px = 690 twips down (5000 → 4310). The fixed dialog loses 6
    // px, so its frame is 3 px a side.
    const Case cases[] = {
        // 4 px sizable border on each side, a 19 px caption, a 19 px menu bar.
        {"sizable with a menu bar", BorderStyle::Sizable, true, Units::Twips, {5880, 4310}},
        {"sizable without", BorderStyle::Sizable, false, Units::Twips, {5880, 4595}},
        {"fixed", BorderStyle::FixedDialog, false, Units::Twips, {5910, 4625}},
        {"no border", BorderStyle::None, false, Units::Twips, {6000, 5000}},
        // A framed pop-up: the 3 px dialog frame, no caption.
        {"framed pop-up", BorderStyle::None, false, Units::Twips, {5910, 4910}, true},
        {"frame kept for pop-ups only",
         BorderStyle::FixedDialog,
         false,
         Units::Twips,
         {5910, 4625},
         true},
        {"in pixels", BorderStyle::Sizable, true, Units::Pixels, {5992, 4954}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(c.units);
        w.setBorderStyle(c.border);
        w.mnuFile.setVisible(c.menuBar);
        w.setFramedPopup(c.framedPopup);
        EXPECT_EQ(clientSize(w), c.client);
    }
}

TEST(Docking, BarsKeepTheEdgesAndHiddenControlsTakeNoRoom) {
    Window w;
    // In the 5880 by 4310 client area the toolbar takes the top 420 and the status bar the bottom
    // 300 (4310 − 300 = 4010). The pane was added before both bars, yet it stacks above the status
    // bar at 4010 − 600 = 3410.
    arrangeDocked(w);
    EXPECT_EQ(w.tbBar.geometry(), (Rect{0, 0, 5880, 420}));
    EXPECT_EQ(w.sbBar.geometry(), (Rect{0, 4010, 5880, 300}));
    EXPECT_EQ(w.picPane.geometry(), (Rect{0, 3410, 5880, 600}));

    w.sbBar.setVisible(false);
    w.picPane.setAlign(Align::Top);
    w.picPane.resize(10, 0);
    arrangeDocked(w);
    // With the status bar hidden, the top-aligned pane starts under the toolbar at 420 and keeps
    // its zero height.
    EXPECT_EQ(w.picPane.geometry(), (Rect{0, 420, 5880, 0}));
    EXPECT_EQ(w.sbBar.geometry(), (Rect{0, 4010, 5880, 300})); // hidden: left where it was

    w.tbBar.setVisible(false);
    arrangeDocked(w);
    EXPECT_EQ(w.picPane.top(), 0);
}

TEST(Placement, CentredOnTheScreenInTheFormsUnits) {
    struct Case {
        Units units;
        Size screen;
        int pixelsPerInch;
        Rect placed;
    };
    // The expected values centre on the whole screen in the form's units. At 96 dpi the left edge
    // is (1024 × 15 − 6000) / 2 = 4680 and the top is (768 × 15 − 5000) / 2 = 3260, so the height
    // taken off the second setScreen argument plays no part.
    const Case cases[] = {
        {Units::Pixels, {8000, 6000}, 96, {1000, 500, 6000, 5000}}, // pixels stay pixels
        {Units::Twips, {1024, 768}, 96, {4680, 3260, 6000, 5000}},  // 15 twips a pixel
        {Units::Twips, {1024, 768}, 120, {3144, 2108, 6000, 5000}}, // 12 twips a pixel
    };
    for (const Case& c : cases) {
        app().setScreen(c.screen, {0, 0, c.screen.width, c.screen.height - 30});
        app().setPixelsPerInch(c.pixelsPerInch);
        Window w(c.units);
        w.move(1, 2);
        centreOnScreen(w);
        EXPECT_EQ(w.geometry(), c.placed);
    }
    resetApplication();
}

} // namespace
} // namespace kv::ui
