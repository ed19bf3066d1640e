/*
 * Implements the snipe editor. The constructor lays out every control from one design table, docks
 * the top and bottom strips and binds load and resize. Form_Load adds the banner, fills the time
 * lists and places the amount box. The caller sets maxBid, minBid, maxQty and bidId before showing
 * the form; cmdOK_Click and cmdDelete_Click read them. cmdOK_Click runs its checks in a fixed
 * order, and the first one that fails returns with the form still shown.
 */
#include "client/app/frm_snipe.h"

#include "client/app/banner.h"
#include "client/app/commands.h"
#include "client/app/numeric_text.h"
#include "client/app/settings_store.h"
#include "client/app/time_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"
#include "platform/ui/docking.h"
#include "platform/ui/message_box.h"

#include <cmath>
#include <optional>
#include <string>

namespace kv::app {
namespace {

// Sets the button strip's top: 5500 - 480 = 5020 twips in the design.
constexpr int kStripHeight = 480;           // twips
// Used by both the design table and placeBidAmount, so the two placements agree. The currency
// label spans 1680 + 450 = 2130 twips, leaving a 15-twip gap.
constexpr int kAmountBesideCurrency = 2145; // twips from the left edge
constexpr const char* kFriendlyNote =
    "Friendly snipe places bids before the final snipe to simulate normal bidding patterns.";

} // namespace

frmSnipe::frmSnipe() : kv::ui::Form("frmSnipe") {
    using namespace kv::ui;
    // The design layout, in twips: the auction's title and house along the top, the fields
    // below, the button strip along the bottom edge.
    // clang-format off
    applyDesign(*this, {
        {.widget = this,                                        .caption = "Snipe",             .geometry = {0,    0,    6090, 6000}},
        {.widget = &Picture3,                                                                   .geometry = {0,    0,    6000, 900}},
        {.widget = &auctionName,      .parent = &Picture3,                                      .geometry = {120,  120,  4500, 660},  .state = kWordWrap},
        {.widget = &imgAuctionHouse1, .parent = &Picture3,                                      .geometry = {4800, 210,  1080, 480},  .state = kHidden},
        {.widget = &imgAuctionHouse2, .parent = &Picture3,                                      .geometry = {4800, 210,  1080, 480},  .state = kHidden},
        {.widget = &lblAuctionId,                               .caption = "Auction ID",        .geometry = {240,  1100, 1300, 300}},
        {.widget = &txtAuctionId,                                                               .geometry = {1680, 1020, 2400, 315}},
        {.widget = &lblBidAmount,                               .caption = "Max bid",           .geometry = {240,  1520, 1300, 300}},
        {.widget = &txtCurrency,                                                                .geometry = {1680, 1520, 450,  300}},
        {.widget = &txtBidAmount,                                                               .geometry = {kAmountBesideCurrency, 1440, 1500, 315}},
        {.widget = &lblQty,                                     .caption = "Quantity",          .geometry = {240,  1940, 1300, 300}},
        {.widget = &txtQty,                                                                     .geometry = {1680, 1860, 600,  315},                           .text = "1"},
        {.widget = &lblTime,                                    .caption = "Time to bid",       .geometry = {240,  2360, 1300, 300}},
        {.widget = &txtTime,                                                                    .geometry = {1680, 2280, 900,  315}},
        {.widget = &txtTimeType,                                                                .geometry = {2700, 2280, 1380, 315}},
        {.widget = &lblBidGroup,                                .caption = "Bid group",         .geometry = {240,  2780, 1300, 300}},
        {.widget = &cboBidGroup,                                                                .geometry = {1680, 2700, 2400, 315}},
        {.widget = &isFriendly,                                 .caption = "&Friendly Snipe",   .geometry = {240,  3150, 2400, 300}},
        {.widget = &lblFriendly,                                .caption = kFriendlyNote,       .geometry = {240,  3480, 5520, 420},  .state = kWordWrap},
        {.widget = &bidAttributes,                              .caption = "Completed snipes",  .geometry = {240,  3960, 5520, 960}},
        {.widget = &ckPaid,           .parent = &bidAttributes, .caption = "Auction paid",      .geometry = {180,  360,  2400, 300}},
        {.widget = &ckReceived,       .parent = &bidAttributes, .caption = "Goods received",    .geometry = {2880, 360,  2400, 300}},
        {.widget = &Picture2,                                                                   .geometry = {0,    5500 - kStripHeight, 6000, kStripHeight}},
        {.widget = &cmdDelete,        .parent = &Picture2,      .caption = "Cancel this snipe", .geometry = {120,  60,   1800, 360},                                        .onClick = &frmSnipe::cmdDelete_Click},
        {.widget = &cmdOK,            .parent = &Picture2,      .caption = "OK",                .geometry = {3240, 60,   1215, 360},  .state = kDefaultButton,              .onClick = &frmSnipe::cmdOK_Click},
        {.widget = &cmdCancel,        .parent = &Picture2,      .caption = "Cancel",            .geometry = {4620, 60,   1215, 360},  .state = kCancelButton,               .onClick = &frmSnipe::hide},
    });
    // clang-format on
    setBorderStyle(BorderStyle::FixedDialog);
    // The docking below is what keeps the strips on the edges; the table's geometry only places
    // them at first.
    setCentredOnScreen(true);
    Picture3.setAlign(Align::Top);
    Picture3.setBorderStyle(BorderStyle::None);
    Picture2.setAlign(Align::Bottom);
    Picture2.setBorderStyle(BorderStyle::None);
    // These limits apply only to typing; cmdOK_Click still checks the text itself.
    txtAuctionId.setMaxLength(15);
    txtBidAmount.setMaxLength(12);
    txtQty.setMaxLength(3);
    // Both house images start hidden in the design; only their pictures are set here.
    imgAuctionHouse1.setPicture(auctionHousePicture(1));
    imgAuctionHouse2.setPicture(auctionHousePicture(2));

    // clang-format off
    const EventBinder on(*this);
    // Load fills and places controls, and resize keeps the strips docked.
    on(onLoad,   &frmSnipe::Form_Load);
    on(onResize, &frmSnipe::Form_Resize);
    // clang-format on
}

void frmSnipe::Form_Load() {
    Picture2.setPicture(bannerPicture());
    // Fills the time lists that cmdOK_Click later requires to have selections.
    fillTimeCombos(*this, 8);
    // Runs on load, so a currency caption set before the form shows decides where the amount box
    // sits.
    placeBidAmount();
}

// The strips keep to the edges of the window as it really is (its caption and border are
// the system's).
void frmSnipe::Form_Resize() {
    kv::ui::arrangeDocked(*this);
}

void frmSnipe::placeBidAmount() {
    // An empty caption puts the amount at the auction id's left (1680 twips in the design); any
    // caption puts it at 2145. The box keeps its top.
    const int left = txtCurrency.caption().empty() ? txtAuctionId.left() : kAmountBesideCurrency;
    txtBidAmount.move(left, txtBidAmount.top());
}

void frmSnipe::refuse(const char* message, kv::ui::Control& focus) {
    // The box is owned by this form and titled "Add snipe", whether the snipe is new or not.
    kv::ui::app().messageBox({this, "Add snipe", message, kv::ui::mb::OkOnly});
    focus.setFocus();
}

void frmSnipe::cmdOK_Click() {
    if (!isNumeric(txtAuctionId.text())) {
        refuse("Invalid Auction ID, try again!", txtAuctionId);
        return;
    }
    // A non-numeric amount yields no value and is refused.
    const std::optional<double> amount = numericValue(txtBidAmount.text());
    if (!amount) {
        refuse("Invalid maximum bid amount, try again!", txtBidAmount);
        return;
    }
    // A list without a selection (the unit's too) is no time.
    if (txtTime.listIndex() < 0 || txtTimeType.listIndex() < 0) {
        refuse("Invalid time, try again!", txtTimeType);
        return;
    }
    // time is written here, before the limit checks, so an OK refused later can still leave time
    // changed.
    time = chosenTime(*this);
    if (time < 1) {
        refuse("Invalid time, try again!", txtTime);
        return;
    }
    // The rounded limit only tells whether there is one; the amount meets the limit itself.
    if (std::nearbyint(maxBid) != 0 && *amount > maxBid) {
        refuse("Bid is greater than the maximum bid, try again!", txtBidAmount);
        return;
    }
    // Example: with maxBid 0.4, nearbyint gives 0, so no upper check runs. minBid has no such
    // test, and its default of 0 still refuses negative amounts.
    if (*amount < minBid) {
        refuse("Bid is less than the minimum bid, try again!", txtBidAmount);
        return;
    }
    // An empty quantity becomes "1" in the box itself and then passes.
    if (txtQty.text().empty()) txtQty.setText("1");
    const std::optional<double> qty = numericValue(txtQty.text());
    // Only values below 1 fail, so a fractional quantity such as 1.5 passes this check.
    if (!qty || *qty < 1) {
        refuse("Quantity is invalid, try again!", txtQty);
        return;
    }
    // A maxQty of 0 or less skips the upper check.
    if (maxQty > 0 && *qty > maxQty) {
        refuse("Quantity is greater than the maximum quantity available for this auction, try "
               "again!",
               txtQty);
        return;
    }
    // Hiding rather than unloading keeps time and the controls readable by the caller after the
    // modal show returns.
    addSucceeded = true;
    hide();
}

void frmSnipe::cmdDelete_Click() {
    // A new snipe (bidId 0 or less) makes this button do nothing.
    if (bidId <= 0) return;
    const int answer = kv::ui::app().messageBox({this, std::string(kProgramTitle),
                                                 "Are you sure you want to cancel this snipe?",
                                                 kv::ui::mb::YesNo});
    if (answer != kv::ui::id::Yes) return;
    // The form is unloaded rather than hidden, and addSucceeded stays false.
    cancelSnipe(bidId);
    unload();
}

} // namespace kv::app
