// The client as its user works it in real windows: real clicks and keys through the X
// server on the folder tree, the toolbar, the login and the snipe editor, with the message
// boxes they raise answered from the keyboard.

#include "client/app/frm_history.h"
#include "client/app/frm_login.h"
#include "client/app/frm_main.h"
#include "client/app/frm_snipe.h"
#include "client/app/reset.h"
#include "client/app/session.h"
#include "client/app/startup.h"
#include "client/app/tests/wx_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/user_input.h"
#include "platform/ui/wx/wx_backend.h"
#include "tools/service-sim/server.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace kv::app {
namespace {

using testing::pump;

// Runs the loop until `done` holds or `ms` have passed.
bool pumpUntil(int ms, const std::function<bool()>& done) {
    const std::uint32_t end = ui::app().tickCount() + static_cast<std::uint32_t>(ms);
    while (static_cast<std::int32_t>(end - ui::app().tickCount()) > 0) {
        ui::app().processMessages();
        if (done()) return true;
        ui::app().idleUntil(ui::app().tickCount() + 20);
    }
    return done();
}

class WxUserInput : public testing::WxFixture {
protected:
    void SetUp() override {
        WxFixture::SetUp();
        if (!backend_) return;
        resetForTests();
    }
    void TearDown() override {
        watch_.reset();
        ui::resetApplication();
        resetForTests();
        WxFixture::TearDown();
    }

    wxWindow* win(const ui::Widget& w) const { return backend_->window(w); }
    bool shown(const ui::Form& form) const {
        wxWindow* w = win(form);
        return w && w->IsShownOnScreen();
    }
    // A real click in the middle of a control's widget, or at a point of the screen.
    void clickAt(wxPoint screen, int settleMs = 300) {
        sim_.MouseMove(screen);
        pump(80);
        sim_.MouseClick();
        pump(settleMs);
    }
    void click(const ui::Widget& w, int settleMs = 300) {
        wxWindow* widget = win(w);
        ASSERT_NE(widget, nullptr) << w.name();
        clickAt(widget->GetScreenRect().GetPosition() + widget->GetSize() / 2, settleMs);
    }
    // Answers the next message box with Enter, as a user reading it would: the box runs its
    // own loop inside the click that raised it, so a timer watches for it and presses the key.
    void answerNextBoxWithEnter() {
        answered_ = false;
        if (!watch_) {
            watch_ = std::make_unique<wxTimer>();
            watch_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
                wxWindow* focus = wxWindow::FindFocus();
                if (!boxOpen()) {
                    if (answered_) watch_->Stop();
                    return;
                }
                if (!focus || !isBox(wxGetTopLevelParent(focus))) return;
                // The user reads the box with the mouse aside, off the window behind it,
                // and presses Enter (again, should a key not have reached the box).
                const wxRect screen = wxGetClientDisplayRect();
                sim_.MouseMove(screen.GetBottomRight() - wxPoint(2, 2));
                sim_.Char(WXK_RETURN);
                answered_ = true;
            });
        }
        watch_->Start(400);
    }
    // Clicks into the control and presses Enter there (the default button), answers the box
    // that raises with Enter too and waits until it is gone.
    void enterAndAnswerTheBox(const ui::Widget& field) {
        const bool button = dynamic_cast<const ui::CommandButton*>(&field) != nullptr;
        if (!button) click(field, 300);
        answerNextBoxWithEnter();
        if (button)
            click(field, 0);
        else
            sim_.Char(WXK_RETURN);
        ASSERT_TRUE(pumpUntil(4000, [this] { return answered_ && !boxOpen(); }))
            << "no box came up, or it stayed";
        pump(200);
    }
    // A box is a toolkit dialog that is no form (forms carry their names).
    static bool isBox(wxWindow* top) {
        return top && dynamic_cast<wxDialog*>(top) && !top->GetName().StartsWith("frm");
    }
    static bool boxOpen() {
        for (wxWindow* top : wxTopLevelWindows)
            if (top->IsShown() && isBox(top)) return true;
        return false;
    }
    // A real click on a row of a list view, in its first column beside the check box.
    void clickRow(const ui::Widget& listView, int row, int settleMs) {
        auto* list = dynamic_cast<wxListCtrl*>(win(listView));
        ASSERT_NE(list, nullptr);
        wxRect r;
        ASSERT_TRUE(list->GetItemRect(row, r));
        clickAt(list->ClientToScreen(r.GetPosition() + wxPoint(80, r.height / 2)), settleMs);
    }
    // Types the characters with the real keyboard.
    void type(const std::string& text) {
        sim_.Text(text.c_str());
        pump(300);
    }

    // The focus is in the box, and digits typed with the real keyboard land in it.
    void expectFocusTakesText(ui::TextBox& box) {
        EXPECT_EQ(wxWindow::FindFocus(), win(box)) << box.name();
        box.setText("");
        pump(100);
        type("47");
        EXPECT_EQ(box.text(), "47") << box.name();
    }

    wxUIActionSimulator sim_;
    std::unique_ptr<wxTimer> watch_; // made once the toolkit runs
    bool answered_ = false;
};

TEST_F(WxUserInput, LoginBoxesGiveTheFocusBackToTheFieldThatTakesTheTypedText) {
    auto& login = ui::app().form<frmLogin>();
    login.show();
    ASSERT_TRUE(pumpUntil(3000, [&] { return shown(login); }));
    pump(300);

    // Enter without a password: the box, then the password box takes what is typed.
    login.txtUserName.setText("alice");
    enterAndAnswerTheBox(login.txtPassword);
    EXPECT_TRUE(login.visible());
    expectFocusTakesText(login.txtPassword);

    // A security code asked for and not given: the box, then the code box takes the text.
    login.txtToken.setVisible(true);
    login.lblSecurityCode.setVisible(true);
    pump(200);
    enterAndAnswerTheBox(login.txtToken);
    EXPECT_TRUE(login.visible());
    expectFocusTakesText(login.txtToken);
    EXPECT_FALSE(login.LoginSucceeded);
}

TEST_F(WxUserInput, EachSnipeEditorBoxGivesTheFocusBackToTheNamedControl) {
    struct Case {
        const char* what;
        std::function<void(frmSnipe&)> setUp;
        ui::Control& (*focus)(frmSnipe&);
        bool typed; // a text box takes the typed digits; a pick-only list only the focus
    };
    const Case cases[] = {
        {"auction id with a letter", [](frmSnipe& s) { s.txtAuctionId.setText("12a"); },
         [](frmSnipe& s) -> ui::Control& { return s.txtAuctionId; }, true},
        {"no amount", [](frmSnipe& s) { s.txtBidAmount.setText(""); },
         [](frmSnipe& s) -> ui::Control& { return s.txtBidAmount; }, true},
        {"no count", [](frmSnipe& s) { s.txtTime.setListIndex(-1); },
         [](frmSnipe& s) -> ui::Control& { return s.txtTimeType; }, false},
        {"amount above the limit", [](frmSnipe& s) { s.maxBid = 5; },
         [](frmSnipe& s) -> ui::Control& { return s.txtBidAmount; }, true},
        {"amount below the least", [](frmSnipe& s) { s.minBid = 50; },
         [](frmSnipe& s) -> ui::Control& { return s.txtBidAmount; }, true},
        {"quantity 0", [](frmSnipe& s) { s.txtQty.setText("0"); },
         [](frmSnipe& s) -> ui::Control& { return s.txtQty; }, true},
        {"quantity above the limit",
         [](frmSnipe& s) {
             s.maxQty = 2;
             s.txtQty.setText("3");
         },
         [](frmSnipe& s) -> ui::Control& { return s.txtQty; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& snipe = ui::app().form<frmSnipe>();
        snipe.txtAuctionId.setText("3001122334");
        snipe.txtBidAmount.setText("20.00");
        c.setUp(snipe);
        snipe.show();
        ASSERT_TRUE(pumpUntil(3000, [&] { return shown(snipe); }));
        pump(300);
        ui::Control& focus = c.focus(snipe);
        // Enter in a text box; a pick-only list takes Enter itself, so OK is clicked.
        enterAndAnswerTheBox(c.typed ? static_cast<ui::Widget&>(focus) : snipe.cmdOK);
        EXPECT_TRUE(snipe.visible());
        EXPECT_FALSE(snipe.addSucceeded);
        if (c.typed)
            expectFocusTakesText(static_cast<ui::TextBox&>(focus));
        else
            EXPECT_EQ(wxWindow::FindFocus(), win(focus)) << focus.name();
        snipe.unload();
        pump(200);
    }
}

TEST_F(WxUserInput, ThePasswordShowsAsAsterisks) {
    auto& login = ui::app().form<frmLogin>();
    login.show();
    ASSERT_TRUE(pumpUntil(3000, [&] { return shown(login); }));
    click(login.txtPassword);
    type("abc");
    ASSERT_EQ(login.txtPassword.text(), "abc");
    // What the entry lays out on the screen.
    auto* entry = GTK_ENTRY(win(login.txtPassword)->GetHandle());
    ASSERT_TRUE(GTK_IS_ENTRY(entry));
    EXPECT_STREQ(pango_layout_get_text(gtk_entry_get_layout(entry)), "***");
}

TEST_F(WxUserInput, TheSnipeEditorOpensWithTheFocusInItsFirstField) {
    auto& snipe = ui::app().form<frmSnipe>();
    snipe.show();
    ASSERT_TRUE(pumpUntil(3000, [&] { return shown(snipe); }));
    pump(300);
    EXPECT_EQ(wxWindow::FindFocus(), win(snipe.txtAuctionId));
    type("47");
    EXPECT_EQ(snipe.txtAuctionId.text(), "47");
    snipe.unload();
    pump(200);

    // A stored snipe's auction number cannot be changed: the amount comes first.
    auto& stored = ui::app().form<frmSnipe>();
    stored.txtAuctionId.setText("3001122334");
    stored.txtAuctionId.setEnabled(false);
    stored.show();
    ASSERT_TRUE(pumpUntil(3000, [&] { return shown(stored); }));
    pump(300);
    EXPECT_EQ(wxWindow::FindFocus(), win(stored.txtBidAmount));
}

TEST_F(WxUserInput, AltWithALabelsLetterMovesToTheControlAfterIt) {
    auto& login = ui::app().form<frmLogin>();
    login.show();
    ASSERT_TRUE(pumpUntil(3000, [&] { return shown(login); }));
    click(login.txtUserName);
    ASSERT_EQ(wxWindow::FindFocus(), win(login.txtUserName));
    sim_.Char('p', wxMOD_ALT); // "&Password"
    pump(300);
    EXPECT_EQ(wxWindow::FindFocus(), win(login.txtPassword));
    sim_.Char('a', wxMOD_ALT); // "&Auction House"
    pump(300);
    EXPECT_EQ(wxWindow::FindFocus(), win(login.cboAuctionHouse));
}

TEST_F(WxUserInput, UnderABoxTheOwnerKeepsItsLookAndTakesNoInput) {
    auto& login = ui::app().form<frmLogin>();
    login.show();
    ASSERT_TRUE(pumpUntil(3000, [&] { return shown(login); }));
    pump(300);
    int cancels = 0;
    login.cmdCancel.onClick = [&] { ++cancels; };
    bool checked = false;
    wxTheApp->CallAfter([&] {
        // The box is up: nothing of the login is greyed, and a click on it goes nowhere.
        ASSERT_TRUE(pumpUntil(3000, [] { return boxOpen(); }));
        pump(300);
        EXPECT_TRUE(win(login)->IsEnabled());
        EXPECT_TRUE(win(login.cmdCancel)->IsThisEnabled());
        EXPECT_TRUE(win(login.txtUserName)->IsEnabled());
        click(login.cmdCancel);
        EXPECT_EQ(cancels, 0);
        checked = true;
        sim_.Char(WXK_RETURN);
    });
    ui::app().messageBox({&login, "Login", "Invalid Password, try again!", ui::mb::OkOnly});
    EXPECT_TRUE(checked);
    EXPECT_EQ(cancels, 0);
}

TEST_F(WxUserInput, EscapeClosesTheHistoryAndEnterDoesNotBringTheResponseBackUp) {
    auto& history = ui::app().form<frmHistory>();
    history.lvListView.addColumn("Time");
    history.lvListView.addColumn("Bid");
    history.lvListView.addColumn("Status");
    history.lvListView.addColumn("Response");
    history.lvListView.addItem("2026-12-11 18:29:52");
    history.lvListView.setText(0, 3, "Outbid");
    history.show();
    ASSERT_TRUE(pumpUntil(3000, [&] { return shown(history); }));
    pump(300);
    // A click on the row shows the response; Enter closes the box and brings no other.
    answerNextBoxWithEnter();
    clickRow(history.lvListView, 0, 0);
    ASSERT_TRUE(pumpUntil(4000, [this] { return answered_ && !boxOpen(); }));
    pump(800);
    EXPECT_FALSE(boxOpen());
    // Escape closes the window.
    sim_.Char(WXK_ESCAPE);
    EXPECT_TRUE(pumpUntil(2000, [&] { return !history.loaded(); }));
}

// The stand-in service with alice's snipes, and alice logged in through the real dialog.
class WxLoggedIn : public WxUserInput {
protected:
    void SetUp() override {
        WxUserInput::SetUp();
        if (!backend_) return;
        ASSERT_GT(sim_.start(), 0);
        setenv("KV_SERVICE_URL", sim_.baseUrl().c_str(), 1);
        wxTheApp->CallAfter([] {
            auto& login = ui::app().form<frmLogin>();
            login.txtUserName.setText("alice");
            login.txtPassword.setText("secret");
            ui::user::click(login.cmdOK);
        });
        security().doLogin();
        ASSERT_EQ(security().m_Level, 1);
        ui::app().form<frmLogin>().unload();
        main_ = &mainForm();
        main_->move(0, 0);
        main_->resize(12000, 9000);
        main_->show();
        ASSERT_TRUE(pumpUntil(3000, [&] { return shown(*main_); }));
        pump(500);
    }
    void TearDown() override {
        ui::resetApplication();
        unsetenv("KV_SERVICE_URL");
        sim_.stop();
        WxUserInput::TearDown();
    }
    // A real click on the folder of the tree with that text.
    void clickFolder(const std::string& text) {
        auto* tree = dynamic_cast<wxTreeCtrl*>(win(main_->tvTreeView));
        ASSERT_NE(tree, nullptr);
        wxTreeItemId found;
        std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId id) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(id, cookie); c.IsOk();
                 c = tree->GetNextChild(id, cookie)) {
                if (tree->GetItemText(c) == wxString::FromUTF8(text)) found = c;
                walk(c);
            }
        };
        walk(tree->GetRootItem());
        ASSERT_TRUE(found.IsOk()) << text;
        wxRect r;
        ASSERT_TRUE(tree->GetBoundingRect(found, r, true));
        clickAt(tree->ClientToScreen(r.GetPosition() + wxPoint(4, r.height / 2)), 800);
    }
    // A real click in the middle of a toolbar button, found by its key.
    void clickTool(const std::string& key) {
        auto* bar = dynamic_cast<wxToolBar*>(win(main_->tbToolbar));
        ASSERT_NE(bar, nullptr);
        const int pos = bar->GetToolPos(toolId(key));
        ASSERT_GE(pos, 0) << key;
        // The toolkit's toolbar sits in an event box of its own.
        GtkWidget* handle = bar->GetHandle();
        if (GTK_IS_BIN(handle) && !GTK_IS_TOOLBAR(handle))
            handle = gtk_bin_get_child(GTK_BIN(handle));
        ASSERT_TRUE(GTK_IS_TOOLBAR(handle));
        GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(handle), pos);
        ASSERT_NE(item, nullptr);
        GtkWidget* widget = GTK_WIDGET(item);
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        int x = 0, y = 0, left = 0, top_ = 0;
        ASSERT_TRUE(gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y));
        gdk_window_get_origin(gtk_widget_get_window(top), &left, &top_);
        clickAt(wxPoint(left + x + gtk_widget_get_allocated_width(widget) / 2,
                        top_ + y + gtk_widget_get_allocated_height(widget) / 2),
                800);
    }
    // The toolkit's id of a toolbar button: the tools carry their tool tips.
    int toolId(const std::string& key) {
        auto* bar = dynamic_cast<wxToolBar*>(win(main_->tbToolbar));
        const wxString tip =
            wxString::FromUTF8(main_->tbToolbar.button(main_->tbToolbar.find(key)).toolTip);
        for (size_t i = 0; i < bar->GetToolsCount(); ++i)
            if (const wxToolBarToolBase* t = bar->GetToolByPos(static_cast<int>(i));
                t && t->GetShortHelp() == tip)
                return t->GetId();
        return wxID_NONE;
    }

    kv::servicesim::Server sim_;
    frmMain* main_ = nullptr;
};

TEST_F(WxLoggedIn, AClickOnTheSelectedFolderShowsTheListInPlaceOfTheBrowser) {
    clickFolder("Active snipes");
    ASSERT_EQ(main_->tvTreeView.node(main_->tvTreeView.selectedIndex()).key, "k1");
    ASSERT_TRUE(win(main_->lvListView)->IsShownOnScreen());
    const int rows = main_->lvListView.itemCount();
    ASSERT_GT(rows, 0);

    // The help page replaces the list; a click on the folder still selected brings it back.
    main_->wb1Show(true);
    pump(300);
    ASSERT_TRUE(win(main_->wb1)->IsShownOnScreen());
    sim_.clearRequests();
    clickFolder("Active snipes");
    EXPECT_FALSE(main_->wb1.visible());
    EXPECT_FALSE(win(main_->wb1)->IsShownOnScreen());
    EXPECT_EQ(main_->lvListView.itemCount(), rows);
    EXPECT_FALSE(sim_.requests().empty()); // the list was loaded again
}

TEST_F(WxLoggedIn, ThePreviewButtonShowsPressedAfterAFolderLoad) {
    clickFolder("Active snipes");
    ASSERT_GT(main_->lvListView.itemCount(), 0);
    auto* bar = dynamic_cast<wxToolBar*>(win(main_->tbToolbar));
    const int preview = main_->tbToolbar.find("Preview");
    ASSERT_FALSE(main_->tbToolbar.button(preview).pressed);
    // Right after the load no snipe is meant yet: the button waits, shown disabled.
    EXPECT_FALSE(main_->tbToolbar.button(preview).enabled);
    EXPECT_FALSE(bar->GetToolEnabled(toolId("Preview")));
    // A snipe clicked: the button opens the preview and shows pressed, and the next click
    // closes it again.
    int snipeRow = 0;
    while (snipeRow < main_->lvListView.itemCount() && main_->lvListView.item(snipeRow).tag.empty())
        ++snipeRow; // the total row carries no snipe
    clickRow(main_->lvListView, snipeRow, 800);
    ASSERT_TRUE(main_->tbToolbar.button(preview).enabled);
    clickTool("Preview");
    EXPECT_TRUE(main_->tbToolbar.button(preview).pressed);
    EXPECT_TRUE(bar->GetToolState(toolId("Preview")));
    EXPECT_TRUE(main_->previewPane.visible());
    clickTool("Preview");
    EXPECT_FALSE(main_->tbToolbar.button(preview).pressed);
    EXPECT_FALSE(bar->GetToolState(toolId("Preview")));
}

} // namespace
} // namespace kv::app
