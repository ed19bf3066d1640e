#include "platform/ui/design.h"

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/frame.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/user_input.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

// A form declared as the programs declare theirs: controls in class, design in one table.
struct Designed : Form {
    Designed() : Form("frmDesigned") {
        applyDesign({
            {.widget = this, .caption = "Options", .geometry = {0, 0, 6000, 4000}},
            {.widget = &fraGeneral, .caption = "General", .geometry = {120, 120, 5000, 2000}},
            {.widget = &chkPayPal,
             .parent = &fraGeneral,
             .caption = "&PayPal",
             .geometry = {120, 240, 2000, 300},
             .state = kChecked | kDisabled},
            {.widget = &optView1, .parent = &fraGeneral, .state = kChecked},
            {.widget = &lblHint, .caption = "A long hint", .state = kWordWrap | kHidden},
            {.widget = &txtName, .text = "alice"},
            {.widget = &cboRegion, .text = "North"},
            {.widget = &cmdOK, .caption = "OK", .state = kDefaultButton | kChecked},
            {.widget = &cmdCancel, .caption = "Cancel", .state = kCancelButton},
            {.widget = &mnuFile, .caption = "&File"},
            {.widget = &mnuNew, .parent = &mnuFile, .caption = "&New", .shortcut = "Ctrl+N"},
        });
    }
    Frame& fraGeneral = add<Frame>("fraGeneral");
    CheckBox& chkPayPal = add<CheckBox>("chkPayPal");
    OptionButton& optView0 = add<OptionButton>("optView", 0);
    OptionButton& optView1 = add<OptionButton>("optView", 1);
    Label& lblHint = add<Label>("lblHint");
    TextBox& txtName = add<TextBox>("txtName");
    ComboBox& cboRegion = add<ComboBox>("cboRegion");
    CommandButton& cmdOK = add<CommandButton>("cmdOK");
    CommandButton& cmdCancel = add<CommandButton>("cmdCancel");
    Menu& mnuFile = add<Menu>("mnuFile");
    Menu& mnuNew = add<Menu>("mnuNew");
};

TEST(Design, OneTableGivesEachWidgetItsDesign) {
    headless::install();
    auto& d = app().form<Designed>();
    EXPECT_EQ(d.caption(), "Options");
    EXPECT_EQ(d.geometry(), (Rect{0, 0, 6000, 4000}));
    // Declaration order is the order of the controls and of the tab stops.
    std::vector<std::string> names;
    for (Control* c : d.controls())
        names.push_back(c->displayName());
    EXPECT_EQ(names, (std::vector<std::string>{"fraGeneral", "chkPayPal", "optView(0)",
                                               "optView(1)", "lblHint", "txtName", "cboRegion",
                                               "cmdOK", "cmdCancel", "mnuFile", "mnuNew"}));
    EXPECT_EQ(d.chkPayPal.container(), &d.fraGeneral);
    EXPECT_EQ(d.chkPayPal.caption(), "&PayPal");
    EXPECT_EQ(d.chkPayPal.geometry(), (Rect{120, 240, 2000, 300}));
    EXPECT_TRUE(d.chkPayPal.checked());
    EXPECT_FALSE(d.chkPayPal.enabled());
    EXPECT_TRUE(d.optView1.value());
    EXPECT_FALSE(d.optView0.value());
    EXPECT_TRUE(d.lblHint.wordWrap());
    EXPECT_FALSE(d.lblHint.visible());
    EXPECT_EQ(d.txtName.text(), "alice");
    EXPECT_EQ(d.cboRegion.text(), "North");
    EXPECT_TRUE(d.cmdOK.isDefault());
    EXPECT_FALSE(d.cmdOK.isCancel());
    EXPECT_TRUE(d.cmdCancel.isCancel());
    EXPECT_EQ(d.mnuNew.parentMenu(), &d.mnuFile);
    EXPECT_EQ(d.mnuNew.shortcut(), "Ctrl+N");
    EXPECT_EQ(d.mnuFile.items(), (std::vector<Menu*>{&d.mnuNew}));
    // Rows without a field leave it as the kind starts.
    EXPECT_EQ(d.optView1.geometry(), Rect{});
    EXPECT_TRUE(d.txtName.caption().empty());
    // A container given by the design holds its controls: disabling it makes them unreachable.
    d.show();
    d.fraGeneral.setEnabled(false);
    EXPECT_FALSE(user::click(d.optView1));
    EXPECT_TRUE(user::click(d.optView0)); // on the form
}

// A form whose rows bind its Click handlers and whose other events are bound by name.
struct Bound : Form {
    Bound() : Form("frmBound") {
        // clang-format off
        applyDesign(*this, {
            {.widget = &chkPaid,                     .state = kChecked, .onClick = &Bound::chkPaid_Click},
            {.widget = &cmdOK,   .caption = "OK",                       .onClick = &Bound::cmdOK_Click},
            {.widget = &cmdHide, .caption = "Hide",                     .onClick = &Bound::hide},
        });
        const EventBinder on(*this);
        on(txtName.onKeyPress, &Bound::txtName_KeyPress);
        on(txtName.onKeyDown,  &Bound::cmdOK_Click); // the event's arguments left unused
        on(asked,              &Bound::answer);
        // clang-format on
    }
    CheckBox& chkPaid = add<CheckBox>("chkPaid");
    CommandButton& cmdOK = add<CommandButton>("cmdOK");
    CommandButton& cmdHide = add<CommandButton>("cmdHide");
    TextBox& txtName = add<TextBox>("txtName");
    std::function<bool(int)> asked;
    std::vector<std::string> ran;

    void chkPaid_Click() { ran.push_back("chkPaid"); }
    void cmdOK_Click() { ran.push_back("cmdOK"); }
    void txtName_KeyPress(int& key) { key = 'X'; }
    bool answer(int n) const { return n > 2; }
};

TEST(Design, RowsBindTheirClickAndTheBinderTheOtherEvents) {
    headless::install();
    auto& b = app().form<Bound>();
    // The row's own checked state is applied before its handler is bound.
    EXPECT_TRUE(b.chkPaid.checked());
    EXPECT_TRUE(b.ran.empty());
    b.show();
    ASSERT_TRUE(user::click(b.chkPaid));
    ASSERT_TRUE(user::click(b.cmdOK));
    EXPECT_EQ(b.ran, (std::vector<std::string>{"chkPaid", "cmdOK"}));
    // Handlers take the event's arguments by reference, or none.
    int key = 'a';
    b.txtName.onKeyPress(key);
    EXPECT_EQ(key, 'X');
    int code = 13;
    b.txtName.onKeyDown(code, 0);
    EXPECT_EQ(b.ran.back(), "cmdOK");
    EXPECT_TRUE(b.asked(3));
    EXPECT_FALSE(b.asked(2));
    // A member the form inherits is bound as well.
    ASSERT_TRUE(user::click(b.cmdHide));
    EXPECT_FALSE(b.visible());
}

} // namespace
} // namespace kv::ui
