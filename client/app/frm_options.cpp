/*
 * Builds the options dialog and moves stored settings in and out of its controls. The constructor
 * lays out four tab pages as picture boxes over the tab strip, adds a bottom banner strip with OK
 * and Cancel, and binds the load, resize and key handlers. Form_Load then fills the drop-down
 * lists and reads each stored setting into its control. tbsOptions_Click keeps only the selected
 * page in place, visible and enabled, and parks the others far to the left. cmdOK_Click checks the
 * time and price fields, writes every setting back under the same keys that frmMain's search bar
 * appends to its searches, sets setSucceeded and hides the form; Cancel unloads without writing
 * anything.
 */
#include "client/app/frm_options.h"

#include "client/app/banner.h"
#include "client/app/numeric_text.h"
#include "client/app/setting_conversions.h"
#include "client/app/settings_store.h"
#include "client/app/site_home.h"
#include "client/app/time_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/design.h"
#include "platform/ui/docking.h"
#include "platform/ui/message_box.h"

#include <array>
#include <optional>
#include <string>

namespace kv::app {
namespace {

constexpr int kPageLeft = 230;      // twips: where the shown page sits
// Far enough left that a parked page lies wholly outside the dialog, whose design width is 7170
// twips; pages move only sideways.
constexpr int kPageAway = -20000;   // twips: where the other pages wait
constexpr int kStripHeight = 480;   // twips
constexpr int kPercentEntries = 30; // "Maximum percentage" 1 to 30
constexpr int kFriendlyEntries = 5; // "Maximum number of bids" 1 to 5
constexpr int kTabKey = 9;
// Form_KeyDown needs the shift state to equal this mask exactly, so Ctrl+Tab switches pages while
// any extra modifier held with it does nothing.
constexpr int kCtrlMask = 2;
constexpr const char* kAgentNote = "Employ an electronic bidding agent to snipe your auctions, "
                                   "even when your computer is turned off.";

// Rebuilds the list as the entries "1" to count, each carrying its own number as item data, so
// SaveCboSetting stores the number shown; a count of 0 leaves the list empty.
void fillNumbers(kv::ui::ComboBox& list, int count) {
    list.clear();
    for (int n = 1; n <= count; ++n) {
        list.addItem(std::to_string(n));
        list.setItemData(list.newIndex(), n);
    }
}

// Writes the selected entry's item value under the key; a list without selection keeps
// the stored value.
void SaveCboSetting(std::string_view setting, const kv::ui::ComboBox& list) {
    // The value stored is the entry's item data, not its position or text; for lists built by
    // fillNumbers these differ by one, so position 5 stores "6".
    if (list.listIndex() < 0) return;
    saveSetting(setting, std::to_string(list.itemData(list.listIndex())));
}

} // namespace

// Only lays out and labels the controls; the banner picture and the lists that depend on stored
// settings are filled in Form_Load, which the binding at the end hooks up.
frmOptions::frmOptions() : kv::ui::Form("frmOptions") {
    using namespace kv::ui;
    // The design layout, in twips: the tab strip with its four pages (each page a picture
    // box laid over the strip, the shown one at the left edge of the first), the banner
    // strip with the buttons along the bottom edge.
    constexpr Rect kPage{kPageLeft, 500, 6600, 4300};
    // clang-format off
    applyDesign(*this, {
        {.widget = this,                                    .caption = "Options",                .geometry = {0,    0,    7170, 6000}},
        {.widget = &tbsOptions,                                                                  .geometry = {120,  120,  6840, 4800},                     .onClick = &frmOptions::tbsOptions_Click},
        {.widget = &picOptions0,                                                                 .geometry = kPage},
        {.widget = &fraSample1,     .parent = &picOptions0, .caption = "Sniping",                .geometry = {120,  120,  6360, 1020}},
        {.widget = &lblDefaultTime, .parent = &fraSample1,  .caption = "Default time to bid",    .geometry = {240,  460,  2000, 300}},
        {.widget = &txtTime,        .parent = &fraSample1,                                       .geometry = {2400, 380,  900,  315}},
        {.widget = &txtTimeType,    .parent = &fraSample1,                                       .geometry = {3420, 380,  1380, 315}},
        {.widget = &isAgent,        .parent = &picOptions0, .caption = "Bidding agent",          .geometry = {120,  1180, 3000, 300}},
        {.widget = &lblAgent,       .parent = &picOptions0, .caption = kAgentNote,               .geometry = {420,  1500, 6060, 480},  .state = kWordWrap},
        {.widget = &Frame1,         .parent = &picOptions0, .caption = "Friendly bidding",       .geometry = {120,  2100, 6360, 1400}},
        {.widget = &lblMaxPercent,  .parent = &Frame1,      .caption = "Maximum percentage",     .geometry = {240,  460,  2400, 300}},
        {.widget = &cboMaxPercent,  .parent = &Frame1,                                           .geometry = {2760, 380,  900,  315}},
        {.widget = &lblMaxFriendly, .parent = &Frame1,      .caption = "Maximum number of bids", .geometry = {240,  880,  2400, 300}},
        {.widget = &cboMaxFriendly, .parent = &Frame1,                                           .geometry = {2760, 800,  900,  315}},

        {.widget = &picOptions1,                                                   .geometry = kPage},
        {.widget = &lblMessage0,  .parent = &picOptions1, .caption = "Message 1:", .geometry = {120,  320,  1200, 300}},
        {.widget = &txtFeedback0, .parent = &picOptions1,                          .geometry = {1380, 240,  5100, 315}},
        {.widget = &lblMessage1,  .parent = &picOptions1, .caption = "Message 2:", .geometry = {120,  920,  1200, 300}},
        {.widget = &txtFeedback1, .parent = &picOptions1,                          .geometry = {1380, 840,  5100, 315}},
        {.widget = &lblMessage2,  .parent = &picOptions1, .caption = "Message 3:", .geometry = {120,  1520, 1200, 300}},
        {.widget = &txtFeedback2, .parent = &picOptions1,                          .geometry = {1380, 1440, 5100, 315}},
        {.widget = &lblMessage3,  .parent = &picOptions1, .caption = "Message 4:", .geometry = {120,  2120, 1200, 300}},
        {.widget = &txtFeedback3, .parent = &picOptions1,                          .geometry = {1380, 2040, 5100, 315}},

        {.widget = &picOptions2,                                                                   .geometry = kPage},
        {.widget = &lblCategory,          .parent = &picOptions2, .caption = "Category",           .geometry = {120,  240,  1800, 300}},
        {.widget = &cboCategory0,         .parent = &picOptions2,                                  .geometry = {2040, 160,  4440, 315}},
        {.widget = &lblPrice,             .parent = &picOptions2, .caption = "Price Range",        .geometry = {120,  690,  1800, 300}},
        {.widget = &minPrice,             .parent = &picOptions2,                                  .geometry = {2040, 610,  1200, 315}},
        {.widget = &lblPriceTo,           .parent = &picOptions2, .caption = "to",                 .geometry = {3390, 690,  300,  300}},
        {.widget = &maxPrice,             .parent = &picOptions2,                                  .geometry = {3840, 610,  1200, 315}},
        {.widget = &lblSortProperty,      .parent = &picOptions2, .caption = "Sort by",            .geometry = {120,  1140, 1800, 300}},
        {.widget = &cboSortProperty,      .parent = &picOptions2,                                  .geometry = {2040, 1060, 3000, 315}},
        {.widget = &lblMaxRecords,        .parent = &picOptions2, .caption = "Results per page",   .geometry = {120,  1590, 1800, 300}},
        {.widget = &cboMaxRecordsPerPage, .parent = &picOptions2,                                  .geometry = {2040, 1510, 3000, 315}},
        {.widget = &lblRegion,            .parent = &picOptions2, .caption = "Region",             .geometry = {120,  2040, 1800, 300}},
        {.widget = &cboRegion,            .parent = &picOptions2,                                  .geometry = {2040, 1960, 3000, 315}},
        {.widget = &lblAvailableTo,       .parent = &picOptions2, .caption = "Items available to", .geometry = {120,  2490, 1800, 300}},
        {.widget = &cboAvailableTo,       .parent = &picOptions2,                                  .geometry = {2040, 2410, 3000, 315}},
        {.widget = &lblLocatedIn,         .parent = &picOptions2, .caption = "Items located in",   .geometry = {120,  2940, 1800, 300}},
        {.widget = &cboLocatedIn,         .parent = &picOptions2,                                  .geometry = {2040, 2860, 3000, 315}},
        {.widget = &lblCurrency,          .parent = &picOptions2, .caption = "Currency",           .geometry = {120,  3390, 1800, 300}},
        {.widget = &cboCurrency,          .parent = &picOptions2,                                  .geometry = {2040, 3310, 3000, 315}},
        {.widget = &chkPayPal,            .parent = &picOptions2, .caption = "Accepts PayPal",     .geometry = {2040, 3800, 1800, 300}},
        {.widget = &Picture5,             .parent = &picOptions2,                                  .geometry = {3900, 3740, 420,  420}, .onClick = &frmOptions::Picture5_Click},
        {.widget = &PicturePP,            .parent = &picOptions2,                                  .geometry = {4440, 3740, 1200, 420}},

        {.widget = &picOptions3,                                                                              .geometry = kPage},
        {.widget = &lblShowPreview,     .parent = &picOptions3, .caption = "Show Preview Pane:",              .geometry = {120,  320,  2000, 300}},
        {.widget = &showPreview,        .parent = &picOptions3,                                               .geometry = {2240, 240,  2400, 315}},
        {.widget = &Frame2,             .parent = &picOptions3, .caption = "Double Click on Auction in List", .geometry = {120,  780,  6360, 1250}},
        {.widget = &dblClickOnAuction1, .parent = &Frame2,      .caption = "Edit snipe",                      .geometry = {240,  360,  3000, 300}},
        {.widget = &dblClickOnAuction0, .parent = &Frame2,      .caption = "Open auction web page",           .geometry = {240,  700,  3000, 300}},
        {.widget = &lblHome,            .parent = &picOptions3, .caption = "Auction Home Page:",              .geometry = {120,  2200, 2000, 300}},
        {.widget = &eBayHome,           .parent = &picOptions3,                                               .geometry = {2240, 2120, 2400, 315}},

        {.widget = &Picture2,                                            .geometry = {0,    5500 - kStripHeight, 7080, kStripHeight}},
        {.widget = &cmdOK,     .parent = &Picture2, .caption = "OK",     .geometry = {4320, 60, 1215, 360}, .state = kDefaultButton, .onClick = &frmOptions::cmdOK_Click},
        {.widget = &cmdCancel, .parent = &Picture2, .caption = "Cancel", .geometry = {5700, 60, 1215, 360}, .state = kCancelButton,  .onClick = &frmOptions::cmdCancel_Click},
    });
    // clang-format on
    setBorderStyle(BorderStyle::FixedDialog);
    setCentredOnScreen(true);
    setKeyPreview(true);
    // Docked to the bottom, the strip is placed again by arrangeDocked in Form_Resize whenever the
    // window's size changes.
    Picture2.setAlign(Align::Bottom);
    Picture2.setBorderStyle(BorderStyle::None);
    for (PictureBox* page : {&picOptions0, &picOptions1, &picOptions2, &picOptions3})
        page->setBorderStyle(BorderStyle::None);
    Picture5.setBorderStyle(BorderStyle::None);
    PicturePP.setBorderStyle(BorderStyle::None);
    // The tab order must match the page indexes: tab n, counting from 1, shows the picOptions page
    // with index n - 1, as tbsOptions_Click computes it.
    tbsOptions.addTab({.caption = "General", .toolTip = "Kestrovane General Options"});
    tbsOptions.addTab({.caption = "Feedback", .toolTip = "Feedback preferences"});
    tbsOptions.addTab({.caption = "Search", .toolTip = "Search Preferences"});
    tbsOptions.addTab({.caption = "Browser", .toolTip = "Browser Settings"});
    for (int i = 0; i < 4; ++i)
        txtFeedback(i).setMaxLength(80);
    for (ComboBox* list :
         {&cboMaxPercent, &cboMaxFriendly, &cboCategory0, &cboSortProperty, &cboMaxRecordsPerPage,
          &cboRegion, &cboAvailableTo, &cboLocatedIn, &cboCurrency, &showPreview, &eBayHome})
        list->setStyle(ComboStyle::DropDownList);
    // These positions, 0, 1 and 2, are what ShowPreview stores and what Form_Load restores.
    for (const char* entry : {"No preview", "At top of page", "At bottom of page"})
        showPreview.addItem(entry);
    // Adds one entry per site in siteHomeTable, in table order; the entry's text is what
    // BrowserHome stores.
    for (const SiteHome& site : siteHomeTable())
        eBayHome.addItem(std::string(site.name));
    // Places the pages for the selected tab as soon as the tabs exist, because all four pages
    // start stacked on the same design rectangle.
    tbsOptions_Click();

    // clang-format off
    const EventBinder on(*this);
    on(onLoad,    &frmOptions::Form_Load);
    on(onResize,  &frmOptions::Form_Resize);
    on(onKeyDown, &frmOptions::Form_KeyDown);
    // clang-format on
}

// Reaches the four feedback boxes by index; std::array::at throws std::out_of_range for any index
// outside 0 to 3, and a negative index also throws because it converts to a huge size.
kv::ui::TextBox& frmOptions::txtFeedback(int index) {
    const std::array<kv::ui::TextBox*, 4> boxes{&txtFeedback0, &txtFeedback1, &txtFeedback2,
                                                &txtFeedback3};
    return *boxes.at(static_cast<std::size_t>(index));
}

void frmOptions::Form_Load() {
    Picture2.setPicture(bannerPicture());
    fillTimeCombos(*this, 1);
    fillNumbers(cboMaxPercent, kPercentEntries);
    fillNumbers(cboMaxFriendly, kFriendlyEntries);
    // These are the defaults before getLists runs: position 5 is "6" percent, and position 4 is
    // "5" bids, the last of the five entries.
    cboMaxPercent.setListIndex(5);
    cboMaxFriendly.setListIndex(4);
    getLists();
    minPrice.setText(getSetting("minPrice", ""));
    maxPrice.setText(getSetting("maxPrice", ""));
    // A stored value that does not convert leaves its control as it is.
    if (const auto pt = toNumber(getSetting("pt", "0"))) chkPayPal.setChecked(*pt != 0);
    // Any nonzero stored number selects Edit snipe, and zero selects Open auction web page.
    if (const auto edit = toNumber(getSetting("ClickToEdit", "0")))
        (*edit != 0 ? dblClickOnAuction1 : dblClickOnAuction0).setValue(true);
    // Only 0, 1 or 2 is applied; the -1 that cmdOK_Click stores when nothing was chosen falls
    // outside this range and is ignored.
    if (const auto preview = toInteger(getSetting("ShowPreview", "0"));
        preview && *preview >= 0 && *preview < showPreview.listCount())
        showPreview.setListIndex(*preview);
    // Compared exactly: the list's own lookup ignores case.
    const std::string home = getSetting("BrowserHome", kMainSiteName);
    // found stays -1 when no entry matches the stored name exactly, and that -1 is then passed on
    // as the list position.
    int found = -1;
    for (int i = 0; i < eBayHome.listCount() && found < 0; ++i)
        if (eBayHome.list(i) == home) found = i;
    eBayHome.setListIndex(found);
}

// Calls the click handler itself so that the pages follow the new selection; tab counts from 1,
// like selectedIndex.
void frmOptions::selectTab(int tab) {
    tbsOptions.setSelectedIndex(tab);
    tbsOptions_Click();
}

// The strip keeps to the bottom edge of the window as it really is.
void frmOptions::Form_Resize() {
    kv::ui::arrangeDocked(*this);
}

void frmOptions::cmdCancel_Click() {
    unload();
}

void frmOptions::Form_KeyDown(int& keyCode, int shift) {
    if (keyCode != kTabKey || shift != kCtrlMask) return;
    const int count = tbsOptions.tabCount();
    if (count == 0) return;
    // Tabs count from 1, so the remainder steps to the next tab and wraps around: with 4 tabs, 1
    // goes to 2, 3 goes to 4, and 4 goes to 4 % 4 + 1 = 1. The check above avoids a modulo by
    // zero.
    selectTab(tbsOptions.selectedIndex() % count + 1);
}

void frmOptions::tbsOptions_Click() {
    // selectedIndex counts from 1 and page indexes count from 0, so tab 3 shows the page with
    // index 2.
    const int shown = tbsOptions.selectedIndex() - 1;
    // Read once before the loop: the selected page takes picOptions0's top, while parked pages
    // keep their own.
    const int top = picOptions0.top();
    for (kv::ui::Control* page : controlArray("picOptions")) {
        const bool selected = page->index() == shown;
        page->move(selected ? kPageLeft : kPageAway, selected ? top : page->top());
        // Moving alone would leave a parked page enabled; disabling and hiding it as well keeps
        // its controls out of use.
        page->setEnabled(selected);
        page->setVisible(selected);
    }
}

void frmOptions::Picture5_Click() {
    chkPayPal.setChecked(!chkPayPal.checked());
}

void frmOptions::refuse(const char* message, kv::ui::Control& focus) {
    // The message box is owned by this dialog and titled Options; focus then goes to the control
    // named by the caller, so the user can correct that field.
    kv::ui::app().messageBox({this, "Options", message, kv::ui::mb::OkOnly});
    focus.setFocus();
}

void frmOptions::cmdOK_Click() {
    // The checks run in order and stop at the first failure, and each one names the control that
    // takes focus; nothing is saved until all of them pass.
    if (txtTime.listIndex() < 0) {
        refuse("Invalid time, try again!", txtTimeType);
        return;
    }
    // chosenTime reads the time controls filled by fillTimeCombos; a result below 1 is refused.
    time = chosenTime(*this);
    if (time < 1) {
        refuse("Invalid time, try again!", txtTime);
        return;
    }
    const std::optional<double> low = numericValue(minPrice.text());
    const std::optional<double> high = numericValue(maxPrice.text());
    // An empty price box passes and saves empty text, which AppendSetting leaves out of searches.
    // Text that is present must parse and be zero or more, and a maximum below the minimum is
    // reported against the minimum: 10 to 5 is refused with focus on minPrice.
    const bool hasLow = !minPrice.text().empty();
    const bool hasHigh = !maxPrice.text().empty();
    if (hasLow && !low) {
        refuse("Invalid minimum price, try again!", minPrice);
        return;
    }
    if (hasHigh && !high) {
        refuse("Invalid maximum price, try again!", maxPrice);
        return;
    }
    if (hasLow && *low < 0) {
        refuse("Invalid minimum price, try again!", minPrice);
        return;
    }
    if (hasHigh && *high < 0) {
        refuse("Invalid maximum price, try again!", maxPrice);
        return;
    }
    if (hasLow && hasHigh && *high < *low) {
        refuse("Invalid minimum price, try again!", minPrice);
        return;
    }

    // Each search list saves its chosen entry's item data under the key that frmMain's
    // AppendSetting reads; category0 or ebaycurr saved as 0 adds nothing to a search.
    SaveCboSetting("category0", cboCategory0);
    SaveCboSetting("SortProperty", cboSortProperty);
    SaveCboSetting("maxRecordsPerPage", cboMaxRecordsPerPage);
    SaveCboSetting("region", cboRegion);
    SaveCboSetting("available_to", cboAvailableTo);
    SaveCboSetting("located_in", cboLocatedIn);
    SaveCboSetting("ebaycurr", cboCurrency);
    saveSetting("minPrice", minPrice.text());
    saveSetting("maxPrice", maxPrice.text());
    // Checked saves 2 and unchecked saves 0; Form_Load treats any nonzero number as checked, and
    // AppendSetting passes the stored text on as pt unchanged.
    saveSetting("pt", chkPayPal.checked() ? "2" : "0");
    saveSetting("ClickToEdit", dblClickOnAuction1.value() ? "1" : "0");
    // The list position is stored, so the value is -1 when nothing is chosen.
    saveSetting("ShowPreview", std::to_string(showPreview.listIndex()));
    // The entry's text is stored, which is the form Form_Load compares exactly.
    if (eBayHome.listIndex() >= 0) saveSetting("BrowserHome", eBayHome.text());
    // Unlike Cancel, which unloads, OK sets setSucceeded and only hides the form, leaving time and
    // the flag on it.
    setSucceeded = true;
    hide();
}

} // namespace kv::app
