/*
 * Tests the command functions against the simulated service behind AppFixture. Each test runs a
 * command, then checks the query strings that sent() records, the store held by sim_, the menu or
 * window built from the reply, and the pointer left on the main window. Failures are staged with
 * failNext or Switches before the call, and each expected error box is announced with expectError
 * first, so the order of steps inside a test matters. favoritesMenu reads back the menu that
 * loadFavorites builds, and serveFavorites sets what the next cmd=favorites reply holds.
 */
#include "client/app/commands.h"
#include "client/app/frm_history.h"
#include "client/app/frm_main.h"
#include "client/app/startup.h"
#include "client/app/tests/app_fixture.h"
#include "platform/ui/menu.h"
#include "platform/ui/web_browser.h"

#include <algorithm>

namespace kv::app {
namespace {

using kv::servicesim::Store;

class Commands : public testing::AppFixture {
protected:
    // Caption and tag of each mnuWatchedItem element after element 0, in array order; element 0 is
    // left out, and every element that is read must be visible.
    std::vector<std::pair<std::string, std::string>> favoritesMenu() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (kv::ui::Control* c : main_->controlArray("mnuWatchedItem")) {
            if (c->index() == 0) continue;
            EXPECT_TRUE(c->visible());
            out.emplace_back(c->caption(), c->tag());
        }
        return out;
    }
    // Replaces the favourites in the service's store, so the next cmd=favorites reply is built
    // from this list alone.
    void serveFavorites(std::vector<kv::servicesim::Favorite> favorites) {
        sim_.withStore([&](Store& s) { s.favorites = std::move(favorites); });
    }
};

// Every query starts with 0=0, then cmd, then the command's own fields in a fixed order. Only the
// two changeFavorite calls are followed by a cmd=favorites reload; refresh and delete are not.
TEST_F(Commands, EachCommandSendsItsFieldsInOrder) {
    // The current status becomes the status_id sent by refresh and delete.
    setCurrentStatus(2);
    refreshAuctions();
    cancelSnipe(101);
    mainForm().changeFavorite("3001122334", "addfavorite");
    mainForm().changeFavorite("3001122334", "rmfavorite");
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "0=0&cmd=refresh&status_id=2",
                          "0=0&cmd=delete&bid_id=101&status_id=2",
                          "0=0&cmd=addfavorite&auction_id=3001122334",
                          "0=0&cmd=favorites",
                          "0=0&cmd=rmfavorite&auction_id=3001122334",
                          "0=0&cmd=favorites",
                      }));
    EXPECT_EQ(main_->mousePointer(), kv::ui::MousePointer::Default);
}

TEST_F(Commands, TheHourglassShowsWhileTheCommandsThatAskForItWait) {
    // One checked row tagged 101 gives applyToSelection a snipe to send.
    main_->lvListView.addItem("row", "101");
    main_->lvListView.setChecked(0, true);
    struct Case {
        const char* name;
        std::function<void()> call;
        bool hourglass;
    };
    const Case cases[] = {
        {"applyToSelection", [this] { applyToSelection(main_->lvListView, "setpaid"); }, false},
        {"cancelSnipe", [] { cancelSnipe(101); }, false},
        {"changeFavorite", [] { mainForm().changeFavorite("5", "addfavorite"); }, true},
        {"refreshAuctions", [] { refreshAuctions(); }, true},
        {"loadFavorites", [] { mainForm().loadFavorites(); }, true},
        {"importMyEbay", [] { mainForm().importMyEbay(); }, true},
    };
    // The posted callback can only run once the call pumps messages while it waits for its reply,
    // so during holds the pointer at that moment. applyToSelection and cancelSnipe keep the
    // default pointer while they wait, the other four show the hourglass, and all six end on the
    // default.
    for (const Case& c : cases) {
        // A posted call runs while the request waits for its reply.
        std::optional<kv::ui::MousePointer> during;
        kv::ui::app().post([&] { during = main_->mousePointer(); });
        c.call();
        // If during is unset, the call never waited for a reply.
        ASSERT_TRUE(during) << c.name;
        EXPECT_EQ(*during,
                  c.hourglass ? kv::ui::MousePointer::Hourglass : kv::ui::MousePointer::Default)
            << c.name;
        EXPECT_EQ(main_->mousePointer(), kv::ui::MousePointer::Default) << c.name;
    }
}

TEST_F(Commands, FailedRepliesShowTheMessageOrTheDefaultTextUnderTheirTitle) {
    struct Case {
        std::string command;
        std::function<void()> call;
        std::string title;
    };
    const Case cases[] = {
        {"addfavorite", [] { mainForm().changeFavorite("1", "addfavorite"); }, "Add Favorites"},
        {"rmfavorite", [] { mainForm().changeFavorite("1", "rmfavorite"); }, "Add Favorites"},
        {"myebay", [] { mainForm().importMyEbay(); }, "Sync with eBay"},
        {"refresh", [] { refreshAuctions(); }, "Refresh Auctions"},
        {"delete", [] { cancelSnipe(101); }, "Cancel Snipe"},
    };
    // Each command fails twice: first with a message, which the box shows as it is, then with an
    // empty message, which kNoResponseText replaces. Adding and removing a favourite share the
    // title "Add Favorites".
    for (const Case& c : cases) {
        failNext(c.command, "Try later");
        expectError(c.title, "Try later");
        c.call();
        failNext(c.command, ""); // a failed reply without a message
        expectError(c.title, kNoResponseText);
        c.call();
    }
    // Nothing follows a failure: no favourites reload, no list reload.
    for (const std::string& q : sent()) {
        EXPECT_EQ(q.find("cmd=favorites"), std::string::npos) << q;
        EXPECT_EQ(q.find("cmd=textdump"), std::string::npos) << q;
    }
    EXPECT_EQ(main_->mousePointer(), kv::ui::MousePointer::Default);
}

// The store refuses to remove an auction that is not a favourite and to cancel snipe 103, which is
// not active. Cancelling 101 succeeds with no box and sets its stored status to 5.
TEST_F(Commands, TheServiceRefusesWhatItCannotDo) {
    expectError("Add Favorites", "That auction is not in your favorites.");
    mainForm().changeFavorite("3000000000", "rmfavorite");
    expectError("Cancel Snipe", "Only an active snipe can be cancelled.");
    cancelSnipe(103);
    cancelSnipe(101);
    sim_.withStore([](Store& s) { EXPECT_EQ(s.findSnipe("alice", 101)->status, 5); });
}

TEST_F(Commands, AnUnreadableReplyIsFollowedByTheDefaultText) {
    kv::servicesim::Switches sw;
    sw.garbage = true;
    sim_.setSwitches(sw);
    // With unreadable replies the invalid-response box comes first, then the command's error with
    // the default text.
    ui_->expectBox({.caption = "Received invalid response from server."});
    expectError("Refresh Auctions", kNoResponseText);
    refreshAuctions();
}

TEST_F(Commands, FavouritesLinesBecomeMenuElementsAfterElementZero) {
    // Element 0 gets a caption so that its absence from favoritesMenu shows it is never rebuilt.
    main_->mnuWatchedItem0.setCaption("(none)");
    kv::servicesim::Switches sw;
    // Of these four lines, only "31" and "47" have a numeric id and a tab-separated caption. "abc"
    // and the bare "58" are skipped, so two elements remain, in reply order.
    sw.listBody = "31\tFirst item\nabc\tSecond\n58\n47\tThird\n";
    sim_.setSwitches(sw);
    mainForm().loadFavorites();
    EXPECT_EQ(favoritesMenu(), (std::vector<std::pair<std::string, std::string>>{
                                   {"First item", "31"}, {"Third", "47"}}));
    // A rebuild replaces the elements; an empty reply leaves element 0 alone.
    sim_.setSwitches({});
    serveFavorites({{"alice", "9", "Only"}});
    mainForm().loadFavorites();
    EXPECT_EQ(favoritesMenu(), (std::vector<std::pair<std::string, std::string>>{{"Only", "9"}}));
    serveFavorites({});
    mainForm().loadFavorites();
    EXPECT_TRUE(favoritesMenu().empty());
    // After the empty reply, element 0 is the only element left in the array.
    EXPECT_EQ(main_->controlArray("mnuWatchedItem").size(), 1u);
    // Three loads send three identical favourites requests.
    EXPECT_EQ(sent(), std::vector<std::string>(3, "0=0&cmd=favorites"));
}

TEST_F(Commands, AddingAFavouriteRebuildsTheMenu) {
    mainForm().changeFavorite("3001122339", "addfavorite");
    const auto menu = favoritesMenu();
    // The reload after the add holds three favourites, so the store already held two others. The
    // new one comes last, captioned "Item" plus its number.
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu.back(), (std::pair<std::string, std::string>{"Item 3001122339", "3001122339"}));
}

// The list holds the seeded snipes; rows are checked by their tags.
TEST_F(Commands, SelectionSendsTheCheckedSnipesEachFollowedByABar) {
    kv::ui::ListView& list = main_->lvListView;
    list.setCheckBoxes(true);
    // Row 1 has an empty tag, as a total row does; rows 0, 2 and 3 carry snipe ids.
    for (const char* tag : {"101", "", "102", "103"})
        list.addItem("row", tag);

    applyToSelection(list, "setpaid"); // nothing checked
    EXPECT_TRUE(sent().empty());
    list.setChecked(1, true); // only a total row checked
    applyToSelection(list, "setpaid");
    EXPECT_TRUE(sent().empty());

    // 17 and 23 are not snipes in the store, so the service replies with an error. The request
    // still shows the bidlist form: each id followed by a bar, encoded %7C, the last one included.
    list.setTag(0, "17");
    list.setTag(2, "23");
    list.setChecked(0, true);
    list.setChecked(2, true);
    setCurrentStatus(1);
    expectError("Processing selection", "The selection holds an unknown snipe.");
    applyToSelection(list, "setdeleted");
    EXPECT_EQ(sent(),
              std::vector<std::string>{"0=0&cmd=setdeleted&status_id=1&bidlist=17%7C23%7C"});

    // With the real ids 101 and 102 checked, each of the four commands sends one request;
    // setdeleted then removes both, while the unchecked 103 stays.
    sim_.clearRequests();
    list.setTag(0, "101");
    list.setTag(2, "102");
    for (const char* command : {"setpaid", "setreceived", "dofeedback", "setdeleted"})
        applyToSelection(list, command);
    EXPECT_EQ(sent().size(), 4u);
    sim_.withStore([](Store& s) {
        EXPECT_EQ(s.findSnipe("alice", 101), nullptr);
        EXPECT_EQ(s.findSnipe("alice", 102), nullptr);
        EXPECT_NE(s.findSnipe("alice", 103), nullptr);
    });
}

// 33000 rows go past 32767, the largest signed 16-bit value. Only the last row, index 32999, is
// checked, and its id must still be sent.
TEST_F(Commands, SelectionReachesRowsBeyondA16BitCount) {
    kv::ui::ListView& list = main_->lvListView;
    for (int i = 0; i < 33000; ++i)
        list.addItem("row", "");
    list.setTag(32999, "101");
    list.setChecked(32999, true);
    applyToSelection(list, "setpaid");
    EXPECT_EQ(sent(), std::vector<std::string>{"0=0&cmd=setpaid&status_id=0&bidlist=101%7C"});
}

// Three marks on the same snipe add up in the store; no mark clears another.
TEST_F(Commands, BatchMarksChangeTheStore) {
    kv::ui::ListView& list = main_->lvListView;
    list.addItem("row", "104");
    list.setChecked(0, true);
    applyToSelection(list, "setpaid");
    applyToSelection(list, "setreceived");
    applyToSelection(list, "dofeedback");
    sim_.withStore([](Store& s) {
        const auto* snipe = s.findSnipe("alice", 104);
        EXPECT_TRUE(snipe->paid && snipe->received && snipe->feedback);
    });
}

TEST_F(Commands, ImportKeepsTheBiddingFolderAndOtherwiseListsTheWatchedItems) {
    auto& wb1 = main_->wb1;
    // Starting from 11, the import keeps folder 11; from any other status it lists folder 10.
    // Either way it sends myebay and then that folder's textdump, hides the browser view and
    // selects the tree node keyed "k" plus the folder.
    for (std::int16_t from : {0, 2, 10, 11}) {
        sim_.clearRequests();
        wb1.setVisible(true);
        setCurrentStatus(from);
        mainForm().importMyEbay();
        const std::int16_t folder = from == 11 ? 11 : 10;
        EXPECT_EQ(currentStatus(), folder);
        EXPECT_EQ(sent(),
                  (std::vector<std::string>{"0=0&cmd=myebay",
                                            "0=0&cmd=textdump&status_id=" + std::to_string(folder) +
                                                "&sort=auction%5Fid"}));
        EXPECT_FALSE(wb1.visible());
        EXPECT_EQ(main_->tvTreeView.node(main_->tvTreeView.selectedIndex()).key,
                  "k" + std::to_string(folder));
    }
    // The watch list now holds the imported railway watch next to the seeded one.
    std::vector<std::string> items;
    std::int16_t status = 10, groupBy = 0;
    // refreshAuctionList takes both values by reference, hence the named variables for folder 10.
    mainForm().refreshAuctionList(status, groupBy);
    for (const auto& row : main_->lvListView.items())
        items.push_back(row.text());
    EXPECT_NE(std::find(items.begin(), items.end(), "3005550001"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "3001122334"), items.end());
}

TEST_F(Commands, HistoryOpensTheWindowFilledFromTheReply) {
    int shown = 0;
    // The two handlers serve the two modal shows in the order they were registered: the first
    // fills from bid 101's reply, the second from the empty reply for 999.
    ui_->onModal("frmHistory", [&](kv::ui::Form& f) {
        auto& h = static_cast<frmHistory&>(f);
        ++shown;
        ASSERT_EQ(h.lvListView.columnCount(), 4);
        EXPECT_EQ(h.lvListView.column(3).text, "Response");
        ASSERT_EQ(h.lvListView.itemCount(), 2);
        // Row 1 is the second history line of bid 101, with its time in column 0 and its response
        // in column 3.
        EXPECT_EQ(h.lvListView.item(1).tag, "101-2");
        EXPECT_EQ(h.lvListView.text(1, 0), "2026-12-10 18:29:54");
        EXPECT_EQ(h.lvListView.text(1, 3), "Outbid");
        h.OKButton.click();
    });
    ui_->onModal("frmHistory", [&](kv::ui::Form& f) {
        ++shown;
        EXPECT_EQ(static_cast<frmHistory&>(f).lvListView.itemCount(), 0);
        static_cast<frmHistory&>(f).CancelButton.click();
    });
    showBidHistory(101);
    showBidHistory(999); // an empty reply still opens the window
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(sent(), (std::vector<std::string>{"0=0&cmd=history&bid_id=101",
                                                "0=0&cmd=history&bid_id=999"}));
}

} // namespace
} // namespace kv::app
