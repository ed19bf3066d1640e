/*
 * Tests form loading, modal showing, ending the program and keyboard routing through the headless
 * back end, with a scripted user for each form. Dialog logs its load, query-unload and unload
 * events into g_events, so a test can check which lifecycle steps ran and in what order. Its OK
 * button hides it, and its End button ends the program with code 3.
 */
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/end_program.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/user_input.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

// Shared by all tests, so the fixture empties it before each one.
std::vector<std::string> g_events;

struct Dialog : Form {
    Dialog() : Form("frmDialog") {
        onLoad = [] { g_events.push_back("load"); };
        onQueryUnload = [](int&, UnloadMode) { g_events.push_back("query"); };
        onUnload = [](int&) { g_events.push_back("unload"); };
        cmdOK.onClick = [this] { hide(); };
        cmdEnd.onClick = [] { app().end(3); };
        txtFeedback1.setMaxLength(3);
    }
    CommandButton& cmdOK = add<CommandButton>("cmdOK");
    CommandButton& cmdEnd = add<CommandButton>("cmdEnd");
    TextBox& txtFeedback0 = add<TextBox>("txtFeedback", 0);
    TextBox& txtFeedback1 = add<TextBox>("txtFeedback", 1);
};

struct Other : Form {
    Other() : Form("frmOther") {}
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    // Installed while each test's fixture is built, before SetUp runs.
    headless::HeadlessBackend& ui = headless::install();
};

TEST_F(FormTest, LoadsOnFirstUseAndModalShowReturnsWhenHidden) {
    // The scripted user acts once the modal show begins; show returns only after cmdOK hides the
    // dialog.
    ui.onModal("frmDialog", [](Form& f) {
        auto& d = static_cast<Dialog&>(f);
        // The name lookup finds the box despite the different case. Typing six characters into a
        // box limited to 3 keeps "abc".
        EXPECT_TRUE(user::typeText(*d.find<TextBox>("TXTFEEDBACK", 1), "abcdef"));
        EXPECT_TRUE(user::click(d.cmdOK));
    });
    auto& d = app().form<Dialog>();
    EXPECT_EQ(&app().form<Dialog>(), &d);
    // Loading Other logs nothing because it sets no handlers, and the second form<Dialog>() call
    // returns the loaded form, so the log holds a single load.
    app().form<Other>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"load"}));
    d.show(ShowMode::Modal);
    EXPECT_FALSE(d.shown());
    EXPECT_TRUE(d.loaded());
    EXPECT_EQ(d.txtFeedback1.text(), "abc");
    EXPECT_EQ(d.controlArray("txtFeedback").size(), 2u);
    ASSERT_EQ(app().forms().size(), 2u);
    EXPECT_EQ(app().forms()[0]->name(), "frmDialog");
    EXPECT_TRUE(d.unload());
    // Unloading raises the query before the unload event and drops the form from the application's
    // list, which leaves Other.
    EXPECT_EQ(g_events, (std::vector<std::string>{"load", "query", "unload"}));
    EXPECT_EQ(app().forms().size(), 1u);
    EXPECT_EQ(ui.finish(), "");
}

TEST_F(FormTest, EndInsideModalShowUnwindsWithoutUnloadEvents) {
    ui.onModal("frmDialog", [](Form& f) { user::click(static_cast<Dialog&>(f).cmdEnd); });
    // app().end(3) inside the modal show unwinds out of the lambda, so runProgram returns 3, not
    // the lambda's 0, and neither query nor unload is logged.
    int code = runProgram([] {
        app().form<Dialog>().show(ShowMode::Modal);
        return 0;
    });
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(app().ended());
    EXPECT_EQ(g_events, (std::vector<std::string>{"load"}));
}

TEST_F(FormTest, ModalShowWithoutUserIsReportedAndUnwinds) {
    // No onModal script is registered here, so the modal show has no user; finish() names the form
    // in its report.
    app().form<Dialog>().show(ShowMode::Modal);
    EXPECT_NE(ui.finish().find("modal show of frmDialog"), std::string::npos);
}

TEST_F(FormTest, DisabledButtonCannotBeClickedByUser) {
    auto& d = app().form<Dialog>();
    d.show();
    d.cmdOK.setEnabled(false);
    EXPECT_FALSE(user::click(d.cmdOK));
    EXPECT_TRUE(d.shown());
}

TEST_F(FormTest, EnterAndEscapeReachOnlyReachableDefaultAndCancelButtons) {
    auto& d = app().form<Dialog>();
    d.cmdOK.setDefault(true);
    EXPECT_FALSE(user::pressEnter(d)); // not shown
    d.show();
    EXPECT_FALSE(user::pressEscape(d)); // no cancel button
    d.cmdOK.setEnabled(false);
    EXPECT_FALSE(user::pressEnter(d));
    d.cmdOK.setEnabled(true);
    int downs = 0;
    // A right-button mouse down reaches the text box's handler, which adds the button value to the
    // count.
    d.txtFeedback0.onMouseDown = [&](const MouseEvent& e) { downs += e.button; };
    EXPECT_TRUE(user::mouseDown(d.txtFeedback0, MouseEvent{kRightButton}));
    EXPECT_EQ(downs, kRightButton);
    EXPECT_TRUE(user::pressEnter(d));
    EXPECT_FALSE(d.shown()); // cmdOK hides the dialog
}

struct Labelled : Form {
    Labelled() : Form("frmLabelled") {}
    Label& lblName = add<Label>("lblName");
    TextBox& txtName = add<TextBox>("txtName");
    Label& lblCode = add<Label>("lblCode");
    Label& lblNote = add<Label>("lblNote");
    TextBox& txtCode = add<TextBox>("txtCode");
    TextBox& txtOther = add<TextBox>("txtOther");
    Label& lblLast = add<Label>("lblLast");
};

TEST_F(FormTest, AltWithALabelsLetterFocusesTheNextControlThatTakesTheFocus) {
    auto& d = app().form<Labelled>();
    d.lblName.setCaption("&Name");
    d.lblCode.setCaption("Security &code");
    // && is a literal ampersand, so &C gives this label the letter c as well.
    d.lblNote.setCaption("Fish && &Chips"); // its letter is c too: the first label wins
    d.lblLast.setCaption("&Last");
    EXPECT_FALSE(user::pressAccessKey(d, 'n')); // not shown
    d.show();
    EXPECT_TRUE(user::pressAccessKey(d, 'N'));
    EXPECT_EQ(d.activeControl(), &d.txtName);
    // The next control skips the label between, and a disabled box.
    d.txtCode.setEnabled(false);
    // lblNote and the disabled txtCode follow lblCode, so the focus passes over both to txtOther.
    EXPECT_TRUE(user::pressAccessKey(d, 'c'));
    EXPECT_EQ(d.activeControl(), &d.txtOther);
    // The last label wraps round to the first control; an unmarked letter is not taken.
    EXPECT_TRUE(user::pressAccessKey(d, 'l'));
    EXPECT_EQ(d.activeControl(), &d.txtName);
    EXPECT_FALSE(user::pressAccessKey(d, 'x'));
    d.lblName.setVisible(false);
    // A hidden label's access key is not taken.
    EXPECT_FALSE(user::pressAccessKey(d, 'n'));
}

} // namespace
} // namespace kv::ui
