/*
 * Drives the main window's menus, toolbars, context menus, tree and hourly timer through UI
 * scripts, then checks the requests the service received. A script holds idle blocks, played in
 * turn as the user's actions, plus box, popup, page and modal handlers that answer message boxes,
 * popup menus, browser pages and modal windows as each appears. Handlers for the same box are used
 * in the order written. play lists a folder, clears the recorded requests, runs the optional
 * before hook and then the application until the script closes the main window. It returns a text
 * of what did not go as scripted, so an empty string means success. editorShows, kTick and ticked
 * build script pieces that repeat.
 */
#include "client/app/commands.h"
#include "client/app/frm_main.h"
#include "client/app/list_display.h"
#include "client/app/list_state.h"
#include "client/app/reset.h"
#include "client/app/session.h"
#include "client/app/settings_store.h"
#include "client/app/site_pages.h"
#include "client/app/startup.h"
#include "client/app/tests/service_test.h"
#include "platform/ui/application.h"
#include "platform/ui/end_program.h"
#include "platform/ui/script/ui_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kv::app {
namespace {

using testing::kLogin;
using Requests = std::vector<std::string>;

// alice logged in against the stand-in service, the main window shown with a folder listed,
// and a UI script playing the user.
class MainActions : public testing::ServiceTest {
protected:
    // Lists folder in the shown main window, runs before (its requests count), then lets
    // the script play the user until the window closes; what did not go as the script says.
    std::string play(const std::string& script, std::int16_t folder = 1,
                     const std::function<void(frmMain&)>& before = {}) {
        // The folder listing made here is cleared from the record, so sent() starts with what
        // before and the script cause.
        return playLoggedIn(script, [&] {
            frmMain& main = mainForm();
            main.show();
            std::int16_t status = folder;
            std::int16_t groupBy = -1;
            mainForm().refreshAuctionList(status, groupBy);
            // With the list view in front the script acts on rows; a before hook can switch the
            // browser view back on.
            main.wb1Show(false);
            sim_.clearRequests();
            if (before) before(main);
            // Returns once the script closes the main window.
            kv::ui::app().run();
        });
    }
};

// Folder listings of folders 1 and 2, sorted by auction id; %5F is the URL-encoded underscore.
constexpr const char* kList1 = "0=0&cmd=textdump&status_id=1&sort=auction%5Fid";
constexpr const char* kList2 = "0=0&cmd=textdump&status_id=2&sort=auction%5Fid";

// The snipe editor's next show: its auction number, then Cancel.
std::string editorShows(const std::string& number) {
    // Each call adds one modal handler, and the handlers serve the editor's shows in the order
    // they are appended.
    return "modal frmSnipe\n  expect txtAuctionId text \"" + number +
           "\"\n  click cmdCancel\nend\n";
}

TEST_F(MainActions, NewSnipeTakesANumericClipboardTextOfSixCharactersOrMore) {
    // "3007770001" is numeric and ten characters long, so the editor opens with it. "30077" is too
    // short and "clocks" is not numeric, so both open an empty editor. The pointer check confirms
    // the default pointer is back after the first Cancel.
    const std::string script = R"(idle
  clipboard "3007770001"
  menu frmMain.mnuAddAuction
  expect frmMain mousePointer "0"
end
idle
  clipboard "30077"
  menu frmMain.mnuAddAuction
end
idle
  clipboard "clocks"
  menu frmMain.mnuAddAuction
  close frmMain
end
)" + editorShows("3007770001") +
                               editorShows("") + editorShows("");
    // Each add sends g1 with the clipboard number or nothing, then getbidgroups and the folder
    // listing.
    EXPECT_EQ(play(script), "");
    // The list is reloaded after every Cancel.
    EXPECT_EQ(sent(),
              (Requests{"0=0&cmd=g1&auction_id=3007770001&auction_house_id=0",
                        "0=0&cmd=getbidgroups", kList1, "0=0&cmd=g1&auction_id=&auction_house_id=0",
                        "0=0&cmd=getbidgroups", kList1, "0=0&cmd=g1&auction_id=&auction_house_id=0",
                        "0=0&cmd=getbidgroups", kList1}));
}

TEST_F(MainActions, NewSnipeIgnoresAFinishedSnipesRowButNotItsPage) {
    // A successful snipe's row; an active snipe's row; the successful snipe's item page.
    const std::string script = "page \"" + itemPageUrl("3001122336") +
                               "\" \"eBay item 3001122336 (Ends Dec-13-26)\"\n" + R"(idle
  row frmMain.lvListView "3001122336"
  menu frmMain.mnuAddAuction
  node frmMain.tvTreeView k1
  row frmMain.lvListView "3001122334"
  menu frmMain.mnuAddAuction
  node frmMain.tvTreeView k2
  dblrow frmMain.lvListView "3001122336"
end
idle
  menu frmMain.mnuAddAuction
  close frmMain
end
)" + editorShows("") + editorShows("3001122334") +
                               editorShows("3001122336");
    // 11 requests: three editor shows of three requests each (g1, getbidgroups, listing), plus the
    // listings for nodes k1 and k2; the double click sends nothing. [0] is the finished snipe's
    // row, which gives no number. [4] is the active row in folder 1. [8] is the item page, whose
    // number goes with auction_house_id=1 instead of 0.
    EXPECT_EQ(play(script, 2), "");
    const Requests requests = sent();
    ASSERT_EQ(requests.size(), 11u);
    EXPECT_EQ(requests[0], "0=0&cmd=g1&auction_id=&auction_house_id=0");
    EXPECT_EQ(requests[4], "0=0&cmd=g1&auction_id=3001122334&auction_house_id=0");
    EXPECT_EQ(requests[8], "0=0&cmd=g1&auction_id=3001122336&auction_house_id=1");
}

TEST_F(MainActions, CancelAsksAndHistoryAndCancelNeedAnIdentifiedSnipe) {
    // The first cancel is refused and the second confirmed. After the reload no row is selected,
    // so history and cancel each show a notice instead of sending.
    const char* script =
        R"(box caption "Kestrovane" text "Do you wish to cancel the selected Snipe?" style 0x4 answer No
box caption "Kestrovane" text "Do you wish to cancel the selected Snipe?" style 0x4 answer Yes
box caption "Kestrovane" text "Please select an auction first." style 0x10
box caption "Kestrovane" text "To cancel a snipe, select an auction from the list, then select Cancel fromt the menu." style 0x0
idle
  row frmMain.lvListView "3001122335"
  menu frmMain.mnuAuctionHistory
  row frmMain.lvListView "3001122334"
  menu frmMain.mnuDeleteAuction
  menu frmMain.mnuDeleteAuction
  expect frmMain mousePointer "0"
  expect frmMain.lvListView itemCount "2"
  menu frmMain.mnuAuctionHistory
  menu frmMain.mnuDeleteAuction
  close frmMain
end
modal frmHistory
  click OKButton
end
)";
    EXPECT_EQ(play(script), "");
    // No sends nothing; right after the reload nothing is identified and nothing is sent.
    EXPECT_EQ(sent(), (Requests{"0=0&cmd=history&bid_id=102",
                                "0=0&cmd=delete&bid_id=101&status_id=1", kList1}));
}

TEST_F(MainActions, TheSelectedCommandsSendTheCheckedSnipesThenListTheFolder) {
    const char* script =
        R"(box caption "Kestrovane" text "Do you wish to leave positive eBay feedback for all of the selected auctions?" style 0x4 answer No
box caption "Kestrovane" text "Do you wish to leave positive eBay feedback for all of the selected auctions?" style 0x4 answer Yes
box caption "Kestrovane" text "Do you wish to cancel all of the selected Snipes?" style 0x4 answer No
box caption "Kestrovane" text "Do you wish to cancel all of the selected Snipes?" style 0x4 answer Yes
popup frmMain.mnuProperties pick mnuPropSelectedReceived
popup frmMain.mnuProperties pick mnuPropSelectedDelete
idle
  check frmMain.lvListView "3001122336" on
  menu frmMain.mnuSelectedPaid
  expect frmMain.wb1 visible "false"
  expect frmMain.lvListView row "3001122336" subItem(8) "Paid"
  check frmMain.lvListView "3001122336" on
  menu frmMain.mnuSelectedFeedback
  menu frmMain.mnuSelectedFeedback
  check frmMain.lvListView "3001122336" on
  mouse frmMain.lvListView right
  expect frmMain.lvListView itemCount "1"
  expect frmMain mousePointer "0"
  node frmMain.tvTreeView k1
  check frmMain.lvListView "3001122335" on
  menu frmMain.mnuSelectedDelete
  mouse frmMain.lvListView right
  close frmMain
end
)";
    // The browser view is on: each command shows the list afterwards. A received snipe is
    // no longer listed (only the total row is left).
    EXPECT_EQ(play(script, 2, [](frmMain& main) { main.wb1Show(true); }), "");
    // Row 3001122336 is snipe 103 and row 3001122335 is snipe 102. The first feedback and the
    // first cancel-all are refused and send nothing. Received and the confirmed delete come from
    // the popup. Each sent command relists the current folder, and node k1 adds its own listing of
    // folder 1 between them.
    EXPECT_EQ(sent(), (Requests{"0=0&cmd=setpaid&status_id=2&bidlist=103%7C", kList2,
                                "0=0&cmd=dofeedback&status_id=2&bidlist=103%7C", kList2,
                                "0=0&cmd=setreceived&status_id=2&bidlist=103%7C", kList2, kList1,
                                "0=0&cmd=setdeleted&status_id=1&bidlist=102%7C", kList1}));
    EXPECT_FALSE(hasSnipe(102));
}

TEST_F(MainActions, GroupingItemsClearEachOtherAndCloseStoresTheGrouping) {
    const char* script = R"(idle
  menu frmMain.mnuViewGroupBySeller
  expect frmMain.mnuViewGroupBySeller checked "true"
  menu frmMain.mnuViewGroupByBidGroup
  expect frmMain.mnuViewGroupBySeller checked "false"
  expect frmMain.mnuViewGroupByBidGroup checked "true"
  expect frmMain.lvListView itemCount "4"
  menu frmMain.mnuViewGroupByBidGroup
  expect frmMain.mnuViewGroupByBidGroup checked "false"
  menu frmMain.mnuViewGroupBySeller
  menu frmMain.mnuFileClose
end
)";
    // The list view (the browser view disables the grouping items).
    EXPECT_EQ(play(script, 1), "");
    // Seller sorts by seller. Bid group sorts by bidgroup_name and clears the seller mark.
    // Choosing the checked bid group again clears it and lists by auction id. Seller once more,
    // then Close.
    EXPECT_EQ(sent(), (Requests{"0=0&cmd=textdump&status_id=1&sort=seller",
                                "0=0&cmd=textdump&status_id=1&sort=bidgroup%5Fname", kList1,
                                "0=0&cmd=textdump&status_id=1&sort=seller"}));
    // Seller grouping is value 1, and the unload stores the same value under "GroupBy".
    EXPECT_EQ(currentGroupBy(), 1);
    EXPECT_FALSE(mainForm().wb1.visible());
    EXPECT_EQ(getSetting("GroupBy", ""), "1"); // "&Close" ran the unload
}

TEST_F(MainActions, TheFiltersListPaidAndReceivedSnipesOrNot) {
    const char* script = R"(idle
  menu frmMain.mnuViewPaid
  expect frmMain.mnuViewPaid checked "false"
  expect frmMain.lvListView itemCount "1"
  menu frmMain.mnuViewPaid
  expect frmMain.lvListView row "3001122336" subItem(8) "Paid"
  menu frmMain.mnuViewReceipted
  expect frmMain.mnuViewReceipted checked "true"
  close frmMain
end
)";
    // The list view of the successful snipes enables both filters.
    EXPECT_EQ(play(script, 2,
                   [](frmMain& main) {
                       main.mnuViewPaid.setEnabled(true);
                       main.mnuViewReceipted.setEnabled(true);
                   }),
              "");
    // Each of the three filter toggles relists folder 2 once. Paid is toggled twice and received
    // once, so both end on.
    EXPECT_EQ(sent(), (Requests{kList2, kList2, kList2}));
    EXPECT_TRUE(showPaid());
    EXPECT_TRUE(showReceived());
}

TEST_F(MainActions, TheToolbarAndStatusBarFollowTheirMarks) {
    const char* script = R"(idle
  menu frmMain.mnuViewToolbar
  expect frmMain.mnuViewToolbar checked "false"
  expect frmMain.tbToolbar visible "false"
  menu frmMain.mnuViewStatusBar
  expect frmMain.sbStatusBar visible "false"
  menu frmMain.mnuViewToolbar
  expect frmMain.tbToolbar visible "true"
  expect frmMain.sbStatusBar visible "false"
  close frmMain
end
)";
    EXPECT_EQ(play(script), "");
    // The toolbar and status bar marks act on the window only, send no requests and do not affect
    // each other.
    EXPECT_EQ(sent(), Requests{});
}

TEST_F(MainActions, RefreshUpdatesTheFolderShownInTheListViewAndOnlyThePageInTheBrowser) {
    // Key 116, Windows' F5, in the list and the popup's refresh each send refresh and relist the
    // folder. After the double click shows the item page, F5 in the browser only reloads the page
    // and sends nothing.
    const std::string script = "page \"" + itemPageUrl("3001122336") +
                               "\" \"eBay item 3001122336\"\n" +
                               R"(popup frmMain.mnuProperties pick mnuPropRefresh
idle
  key frmMain.lvListView 116
  mouse frmMain.lvListView right
  dblrow frmMain.lvListView "3001122336"
end
idle
  key frmMain.wb1 116
  expect frmMain.wb1 busy "true"
  close frmMain
end
)";
    EXPECT_EQ(play(script, 2), "");
    const std::string refresh = "0=0&cmd=refresh&status_id=2";
    // Both refreshes in the list view; the browser's F5 adds nothing.
    EXPECT_EQ(sent(), (Requests{refresh, kList2, refresh, kList2}));
}

TEST_F(MainActions, ChangeSnipeDoesNothingWhileItIsDisabled) {
    // In the eBay watch list the snipe commands stay disabled; in the active snipes the same
    // double click edits the snipe.
    const char* script = R"(idle
  row frmMain.lvListView "3001122334"
  dblrow frmMain.lvListView "3001122334"
  expect frmMain.tbToolbar button Properties enabled "false"
  expect frmMain mousePointer "0"
  node frmMain.tvTreeView k1
  row frmMain.lvListView "3001122334"
  dblrow frmMain.lvListView "3001122334"
  close frmMain
end
modal frmSnipe
  click cmdCancel
end
)";
    // In folder 10 the before hook's toolbar button and two menu items send nothing, and neither
    // does the first double click. After node k1 lists folder 1, the same double click with
    // clickToEdit opens the editor for snipe 101.
    EXPECT_EQ(play(script, 10,
                   [](frmMain& main) {
                       main.clickToEdit = true;
                       main.tbToolbar.raiseButtonClick(main.tbToolbar.find("Properties"));
                       main.mnuPropEdit.click();
                       main.mnuPropProperties.click();
                   }),
              "");
    EXPECT_EQ(sent(), (Requests{kList1, "0=0&cmd=g2&bid_id=101", "0=0&cmd=getbidgroups", kList1}));
}

TEST_F(MainActions, ToolbarButtonsAndContextItemsRunTheirMenuItems) {
    const char* script =
        R"(box caption "Kestrovane" text "Do you wish to cancel the selected Snipe?" style 0x4 answer No
box caption "Kestrovane" text "Do you wish to cancel the selected Snipe?" style 0x4 answer No
box caption "Kestrovane" text "\"myEbay\" imported" style 0x0
popup frmMain.mnuProperties pick mnuPropAdd
popup frmMain.mnuProperties pick mnuPropEdit
popup frmMain.mnuProperties pick mnuPropProperties
popup frmMain.mnuProperties pick mnuPropHistory
popup frmMain.mnuProperties pick mnuPropDelete
idle
  row frmMain.lvListView "3001122334"
  button frmMain.tbSnipe Snipe
  row frmMain.lvListView "3001122334"
  button frmMain.tbToolbar Properties
  row frmMain.lvListView "3001122334"
  button frmMain.tbToolbar Cancel
  button frmMain.tbToolbar AddItem
  row frmMain.lvListView "3001122335"
  mouse frmMain.lvListView right
  row frmMain.lvListView "3001122335"
  mouse frmMain.lvListView right
  row frmMain.lvListView "3001122335"
  mouse frmMain.lvListView right
  row frmMain.lvListView "3001122335"
  mouse frmMain.lvListView right
  mouse frmMain.lvListView right
  button frmMain.tbToolbar Import
  close frmMain
end
modal frmSnipe
  click cmdCancel
end
modal frmSnipe
  click cmdCancel
end
modal frmSnipe
  click cmdCancel
end
modal frmSnipe
  click cmdCancel
end
modal frmSnipe
  click cmdCancel
end
modal frmSnipe
  click cmdCancel
end
modal frmHistory
  click OKButton
end
)";
    EXPECT_EQ(play(script), "");
    const char* add1 = "0=0&cmd=g1&auction_id=3001122334&auction_house_id=0";
    const char* groups = "0=0&cmd=getbidgroups";
    // Snipe and AddItem add row 3001122334. Properties edits it as snipe 101. The popup adds row
    // 3001122335 and edits and opens properties for it as snipe 102, each editor Cancel relisting
    // folder 1. History sends no listing after it, both cancels are refused, and the import sends
    // myebay and lists folder 10.
    EXPECT_EQ(sent(), (Requests{add1,
                                groups,
                                kList1,
                                "0=0&cmd=g2&bid_id=101",
                                groups,
                                kList1,
                                add1,
                                groups,
                                kList1,
                                "0=0&cmd=g1&auction_id=3001122335&auction_house_id=0",
                                groups,
                                kList1,
                                "0=0&cmd=g2&bid_id=102",
                                groups,
                                kList1,
                                "0=0&cmd=g2&bid_id=102",
                                groups,
                                kList1,
                                "0=0&cmd=history&bid_id=102",
                                "0=0&cmd=myebay",
                                "0=0&cmd=textdump&status_id=10&sort=auction%5Fid"}));
}

TEST_F(MainActions, ImportIsConfirmedAlsoAfterItsFailure) {
    const char* script = R"(box caption "Sync with eBay" text "Service busy" style 0x10
box caption "Kestrovane" text "\"myEbay\" imported" style 0x0
idle
  menu frmMain.mnuAuctionImport
  close frmMain
end
)";
    kv::servicesim::Switches sw;
    sw.failCommand = "myebay";
    sw.failCommandMessage = "Service busy";
    sim_.setSwitches(sw);
    EXPECT_EQ(play(script), "");
    // The failure's error box comes first, the imported notice still follows, and no folder
    // listing is sent.
    EXPECT_EQ(sent(), Requests{"0=0&cmd=myebay"});
}

// A reload clears the rows' check marks: a ticked row that stays ticked was not reloaded.
constexpr const char* kTick = "  check frmMain.lvListView \"3001122334\" on\n";
// Script line checking whether row 3001122334 still carries its check mark.
std::string ticked(bool on) {
    return std::string("  expect frmMain.lvListView row \"3001122334\" checked \"") +
           (on ? "true" : "false") + "\"\n";
}

TEST_F(MainActions, TheHourlyRefreshComesAtMinuteSixtyWithTheListShown) {
    // 3599000 ms is 59 min 59 s, so the mark survives. One second more reaches minute 60, where
    // the refresh and its listing clear it.
    const std::string script = std::string("idle\n") + kTick + "  wait 3599000\n" + ticked(true) +
                               "  wait 1000\n" + ticked(false) + "  close frmMain\nend\n";
    EXPECT_EQ(play(script), "");
    EXPECT_EQ(sent(), (Requests{"0=0&cmd=refresh&status_id=1", kList1}));
}

TEST_F(MainActions, WithTheBrowserShownTheHourIsSkippedAndTheNextRefreshComesAnHourLater) {
    // Minutes 60 and 61 in the browser view; the list from minute 61 on; minute 120.
    const std::string script = std::string("idle\n") + kTick + "  wait 3660000\n" + ticked(true) +
                               "  node frmMain.tvTreeView k1\n" + kTick + "  wait 3539000\n" +
                               ticked(true) + "  wait 1000\n" + ticked(false) +
                               "  close frmMain\nend\n";
    // 3660000 + 3539000 makes 7199000 ms, one second before minute 120, so the mark survives until
    // then. The kList1 first in the record comes from node k1.
    EXPECT_EQ(play(script, 1, [](frmMain& main) { main.wb1Show(true); }), "");
    EXPECT_EQ(sent(), (Requests{kList1, "0=0&cmd=refresh&status_id=1", kList1}));
}

TEST_F(MainActions, ALogoutKeepsTheMinuteCount) {
    // Half an hour, the logout (the start-up again, ending in the browser view), the list
    // shown again: the refresh comes at minute 60, not an hour after the logout.
    const std::string script = std::string(kLogin) + R"(idle
  wait 1800000
  menu frmMain.mnuLogout
end
idle
  node frmMain.tvTreeView k1
)" + kTick + "  wait 1860000\n" +
                               ticked(false) + "  close frmMain\nend\n";
    EXPECT_EQ(play(script, 1,
                   [](frmMain&) {
                       // Accepted terms keep the start-up that the logout runs from showing the
                       // terms window.
                       saveSetting("AcceptedTerms", "1");
                       saveSetting("importmyebay", "1");
                   }),
              "");
    const Requests requests = sent();
    ASSERT_GE(requests.size(), 2u);
    // The start-up's own requests come earlier; the refresh and its listing are the last two.
    EXPECT_EQ(requests[requests.size() - 2], "0=0&cmd=refresh&status_id=1");
}

} // namespace
} // namespace kv::app
