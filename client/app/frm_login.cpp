/*
 * Builds the login dialog from a design table and checks its input. OK and Cancel hide the dialog
 * rather than unload it, so LoginSucceeded and the text boxes stay readable afterwards. Form_Load
 * clears LoginSucceeded, and only cmdOK_Click sets it. The security-code picture, label and box
 * start hidden in the same area the two instruction labels use, so one group or the other shows at
 * a time. Image1 runs the session's connection diagnostics.
 */
#include "client/app/frm_login.h"

#include "client/app/banner.h"
#include "client/app/session.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"
#include "platform/ui/message_box.h"

namespace kv::app {
namespace {

constexpr const char* kInstructions =
    "Enter your eBay user id and password on this page to gain access to Kestrovane. ";
constexpr const char* kPrivacy =
    "These details are used for placing bids on eBay. They are protected by a high level of "
    "security and are only ever transmitted from Kestrovane to eBay. We do not spam nor do we "
    "transmit your details to anyone else.";
constexpr const char* kSecurityCode = "For security purposes, enter the above security code";

} // namespace

// Cancel is bound straight to hide, so it leaves LoginSucceeded as it was.
frmLogin::frmLogin() : kv::ui::Form("frmLogin") {
    using namespace kv::ui;
    // The design layout, in twips.
    // clang-format off
    applyDesign(*this, {
        {.widget = this,             .caption = "Login",             .geometry = {0,    0,    6600, 5700}},
        {.widget = &Picture2,                                        .geometry = {0,    0,    6600, 900}},
        {.widget = &inst,            .caption = kInstructions,       .geometry = {240,  1000, 6120, 500},  .state = kWordWrap},
        {.widget = &inst2,           .caption = kPrivacy,            .geometry = {240,  1500, 6120, 900},  .state = kWordWrap},
        {.widget = &wb1,                                             .geometry = {240,  1000, 3000, 1300}, .state = kHidden},
        {.widget = &lblSecurityCode, .caption = kSecurityCode,       .geometry = {3400, 1000, 2960, 500},  .state = kHidden},
        {.widget = &txtToken,                                        .geometry = {3400, 1600, 2000, 315},  .state = kHidden},
        {.widget = &lblLabels0,      .caption = "Your eBay User ID", .geometry = {240,  2640, 2200, 300}},
        {.widget = &txtUserName,                                     .geometry = {2600, 2560, 3600, 315}},
        {.widget = &lblLabels1,      .caption = "&Password",         .geometry = {240,  3090, 2200, 300}},
        {.widget = &txtPassword,                                     .geometry = {2600, 3010, 3600, 315}},
        {.widget = &lblLabels2,      .caption = "&Auction House",    .geometry = {240,  3540, 2200, 300}},
        {.widget = &cboAuctionHouse,                                 .geometry = {2600, 3460, 3600, 315}},
        {.widget = &Image1,                                          .geometry = {240,  4200, 480,  480},                           .onClick = &frmLogin::Image1_Click},
        {.widget = &cmdOK,           .caption = "OK",                .geometry = {3400, 4300, 1300, 400},  .state = kDefaultButton, .onClick = &frmLogin::cmdOK_Click},
        {.widget = &cmdCancel,       .caption = "Cancel",            .geometry = {4900, 4300, 1300, 400},  .state = kCancelButton,  .onClick = &frmLogin::hide},
    });
    // clang-format on
    setBorderStyle(BorderStyle::FixedDialog);
    setCentredOnScreen(true);
    txtPassword.setPasswordChar('*');
    // A drop-down list accepts only listed entries, so the single entry added in Form_Load is the
    // only choice.
    cboAuctionHouse.setStyle(ComboStyle::DropDownList);

    // clang-format off
    const EventBinder on(*this);
    on(onLoad,  &frmLogin::Form_Load);
    on(onPaint, &frmLogin::Form_Paint);
    // clang-format on
}

void frmLogin::Form_Load() {
    Picture2.setPicture(bannerPicture());
    // Cleared first so that loading the form again does not add a second entry.
    cboAuctionHouse.clear();
    cboAuctionHouse.addItem("eBay");
    cboAuctionHouse.setListIndex(0);
    LoginSucceeded = false;
}

// The token box is focused last, so it wins over the password box when both conditions hold.
void frmLogin::Form_Paint() {
    // A control that cannot take the focus now is skipped.
    if (!txtUserName.text().empty()) txtPassword.setFocus();
    if (txtToken.visible()) txtToken.setFocus();
}

void frmLogin::cmdOK_Click() {
    // The checks run in order: the password first, then a shown security code. Each failure
    // reports, refocuses its box and returns with the dialog still open. The user id is not
    // checked.
    if (txtPassword.text().empty()) {
        kv::ui::app().messageBox(
            {this, "Login", "Invalid Password, try again!", kv::ui::mb::OkOnly});
        txtPassword.setFocus();
        return;
    }
    if (txtToken.visible() && txtToken.text().empty()) {
        kv::ui::app().messageBox(
            {this, "Login", "Please enter the security code.", kv::ui::mb::OkOnly});
        txtToken.setFocus();
        return;
    }
    // Set before hide, so the flag is in place when the code that showed the dialog reads it.
    LoginSucceeded = true;
    hide();
}

void frmLogin::Image1_Click() {
    // Nothing runs without a password, and the hourglass covers only the diagnose call.
    if (txtPassword.text().empty()) return;
    setMousePointer(kv::ui::MousePointer::Hourglass);
    security().diagnose();
    setMousePointer(kv::ui::MousePointer::Default);
}

// wb1 stays hidden until askSecurityCode shows it.
void frmLogin::wb1Navigate(const std::string& url) {
    wb1.navigate(url);
}

} // namespace kv::app
