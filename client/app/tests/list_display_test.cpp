/*
 * Tests how fillAuctionList and the main window's list refresh turn the service's tab-separated
 * snipe lines into list rows. Each test builds a header and data lines with line and snipe, fills
 * the fixture's lvListView, and reads the result back through rows. rows keeps tag and text for
 * every item, but the title, amount and count cells only for total rows. The cases cover group
 * totals, the paid and received filters, folder icons, hidden sort-key columns, short, empty or
 * failed replies, and row colours. They also check the requests a refresh sends, and the history
 * window's row clicks.
 */
#include "client/app/banner.h"
#include "client/app/commands.h"
#include "client/app/frm_history.h"
#include "client/app/frm_main.h"
#include "client/app/list_display.h"
#include "client/app/list_state.h"
#include "client/app/settings_store.h"
#include "client/app/startup.h"
#include "client/app/tests/app_fixture.h"

#include "platform/ui/user_controls.h"
#include "platform/ui/user_input.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace kv::app {
namespace {

using Lines = std::vector<std::string>;

// Sixteen titles matching the 16 fields of line(). With this header the list gets 16 columns
// (checked at 486), while an empty reply with no header leaves it with none (579).
const std::string kHeader = "Auction\tTitle\tMax Bid\tPrice\tSeller\tEnds\tTime Left\tDelay\tPaid\t"
                            "Received\tEnds Key\tDelay Key\tMax Key\tPrice Key\tBid Group\tStatus";

// A data line of 16 fields: the given ones set, the others empty.
std::string line(const std::map<int, std::string>& set) {
    // Fields are joined with TAB, so the result always has 15 tabs, and keys outside 0 to 15 are
    // ignored. For example, line({{0,"3|3003"},{3,"4"}}) gives "3|3003", three tabs, "4", then 12
    // more tabs.
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i) out += '\t';
        if (const auto it = set.find(i); it != set.end()) out += it->second;
    }
    return out;
}
// Field 0 is "id|300id", so snipe(2, ...) gives "2|3002". The tests read the part before the bar
// as the row's tag and the part after it as its text; the max bid is always "20", seller goes in
// field 4, paid in 8 and status in 15.
std::string snipe(int id, const std::string& seller, const std::string& price,
                  const std::string& status = "1", const std::string& paid = "") {
    return line({{0, std::to_string(id) + "|300" + std::to_string(id)},
                 {2, "20"},
                 {3, price},
                 {4, seller},
                 {8, paid},
                 {15, status}});
}

// One row as the test reads it: tag, text, and cells 1, 3 and 4.
struct Row {
    // title, amount and count stand for cells 1, 3 and 4, which a total row fills with its label,
    // sum and item count.
    std::string tag, text, title, amount, count;
    // The defaulted equality lets whole row vectors be compared with EXPECT_EQ.
    bool operator==(const Row&) const = default;
};
// Lets gtest print a mismatched Row field by field instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{" << r.tag << "," << r.text << "," << r.title << "," << r.amount << ","
              << r.count << "}";
}
std::vector<Row> rows(const kv::ui::ListView& list) {
    std::vector<Row> out;
    for (int i = 0; i < list.itemCount(); ++i) {
        const auto& item = list.item(i);
        // A row with neither a tag nor text is taken as a total row. Only such rows have cells 1,
        // 3 and 4 read, so data rows compare by tag and text alone.
        const bool total = item.tag.empty() && item.text().empty();
        out.push_back({item.tag, item.text(), total ? list.text(i, 1) : "",
                       total ? list.text(i, 3) : "", total ? list.text(i, 4) : ""});
    }
    return out;
}

class ListDisplay : public testing::AppFixture {
protected:
    kv::ui::ListView& list() { return main_->lvListView; }
};

// Grouped by field 4 under the title "Seller". A's 10.50 and 2 sum to 12.50 with "(2 items)", and
// B's price "7x" is expected to count as 7.00. The label keeps its leading space, as in " TOTAL
// for A".
TEST_F(ListDisplay, GroupedBySellerATotalRowFollowsEachGroup) {
    fillAuctionList(list(),
                    {kHeader, snipe(1, "A", "10.50"), snipe(2, "A", "2"), snipe(3, "B", "7x")}, 4,
                    "Seller");
    EXPECT_EQ(rows(list()), (std::vector<Row>{
                                {"1", "3001", "", "", ""},
                                {"2", "3002", "", "", ""},
                                {"", "", " TOTAL for A", "12.50", "(2 items)"},
                                {"3", "3003", "", "", ""},
                                {"", "", " TOTAL for B", "7.00", "(1 item)"},
                            }));
    // Each of the total row's three cells is expected to be bold; the cell index is streamed so a
    // failure names the cell.
    for (int cell : {1, 3, 4})
        EXPECT_TRUE(list().item(2).cells[cell].bold) << cell;
    EXPECT_FALSE(list().sorted()); // grouped lists keep the service's order
    // The price column is 1100 wide in this grouped fill, against 850 in the ungrouped fill at
    // 553.
    EXPECT_EQ(list().column(3).width, 1100);
    EXPECT_EQ(list().selectedIndex(), 0);
}

TEST_F(ListDisplay, UngroupedListsEndWithOneTotalAndFiltersLeaveRowsOut) {
    // The empty line must produce no row. The third line has only a bare "3|3003" tag, a price of
    // 4 and "Received" in field 9.
    const Lines lines = {kHeader, snipe(1, "A", "1", "1", "Paid"), "", snipe(2, "B", "2"),
                         line({{0, "3|3003"}, {3, "4"}, {9, "Received"}})};
    struct Case {
        bool paid, received;
        std::vector<std::string> texts;
        std::string sum, count;
    };
    // Each case's sum follows from the rows kept: 3001 (1, paid), 3002 (2) and 3003 (4, received).
    // With both filters on, the total is 1+2+4 = 7.00 over 3 items.
    const Case cases[] = {
        {true, false, {"3001", "3002"}, "3.00", "(2 items)"},
        {false, false, {"3002"}, "2.00", "(1 item)"},
        {true, true, {"3001", "3002", "3003"}, "7.00", "(3 items)"},
        {false, true, {"3002", "3003"}, "6.00", "(2 items)"},
    };
    for (const Case& c : cases) {
        setShowPaid(c.paid);
        setShowReceived(c.received);
        fillAuctionList(list(), lines, 0, "");
        // This holds in every case because the first line is the header, whatever the filters
        // drop.
        ASSERT_EQ(list().columnCount(), 16); // the header is never left out
        std::vector<std::string> texts;
        int totals = 0;
        for (const Row& r : rows(list())) {
            // An ungrouped fill labels its single total " TOTAL" with no "for", which is how it is
            // told apart from the data rows here.
            if (r.title == " TOTAL") {
                ++totals;
                EXPECT_EQ(r.amount, c.sum);
                EXPECT_EQ(r.count, c.count);
            } else {
                texts.push_back(r.text);
            }
        }
        EXPECT_EQ(totals, 1);
        EXPECT_EQ(texts, c.texts);
        EXPECT_TRUE(list().sorted());
    }
}

TEST_F(ListDisplay, IconsOnlyInTheAllSnipesFolder) {
    // The five snipes have statuses 1, 2, 3, 5 and "x". All are sold by A, so grouping adds one
    // total row as the sixth item.
    const Lines lines = {kHeader,
                         snipe(1, "A", "1", "1"),
                         snipe(2, "A", "1", "2"),
                         snipe(3, "A", "1", "3"),
                         snipe(5, "A", "1", "5"),
                         snipe(6, "A", "1", "x")};
    setCurrentStatus(0);
    fillAuctionList(list(), lines, 4, "Seller");
    std::vector<int> icons;
    for (const auto& item : list().items()) {
        EXPECT_EQ(item.icon, item.smallIcon);
        icons.push_back(item.icon);
    }
    // In folder 0, statuses 1, 2, 3 and 5 get icons 9, 15, 16 and 17, while the unknown status "x"
    // and the total row get 0. In folder 2 every icon is 0.
    EXPECT_EQ(icons, (std::vector<int>{9, 15, 16, 17, 0, 0}));
    setCurrentStatus(2);
    fillAuctionList(list(), lines, 4, "Seller");
    for (const auto& item : list().items())
        EXPECT_EQ(item.icon, 0);
}

TEST_F(ListDisplay, SortKeysRedCellAndHiddenColumns) {
    // The first line fills sort-key sources 10 and 11. The second has "n/a" in field 10, and the
    // third has no bar in field 0, so its whole value becomes the text.
    fillAuctionList(list(),
                    {kHeader, line({{0, "1|a"}, {2, "7.5"}, {3, "3"}, {10, "90"}, {11, "8"}}),
                     line({{0, "2|b"}, {2, "10"}, {3, "12"}, {10, "n/a"}}),
                     line({{0, "no-bar"}, {2, "9"}, {3, "9"}})},
                    0, "");
    const auto find = [&](const std::string& text) {
        for (int i = 0; i < list().itemCount(); ++i)
            if (list().item(i).text() == text) return i;
        return -1;
    };
    const int a = find("a"), b = find("b"), plain = find("no-bar");
    // Column 12 is keyed from the max bid (field 2) and column 13 from the price (field 3).
    // Numbers are zero-padded to 15 characters with two decimals, while a non-number such as "n/a"
    // is copied unchanged.
    EXPECT_EQ(list().text(a, 12), "000000000007.50");
    EXPECT_EQ(list().text(a, 13), "000000000003.00");
    EXPECT_EQ(list().text(a, 10), "000000000090.00");
    EXPECT_EQ(list().text(a, 11), "000000000008.00");
    EXPECT_EQ(list().text(b, 10), "n/a");
    // Only b has a fore colour on cell 2: its price 12 is above its max bid 10. a (7.5 over 3) and
    // the 9/9 row keep the default.
    EXPECT_FALSE(list().item(a).cells[2].foreColor);
    EXPECT_EQ(list().item(b).cells[2].foreColor, kv::ui::Color{255});
    EXPECT_FALSE(list().item(plain).cells[2].foreColor); // equal values
    EXPECT_EQ(list().item(plain).tag, "");
    EXPECT_EQ(list().item(plain).text(), "no-bar");

    // The key columns 10 to 13 and the status column 15 are hidden by giving them width 0.
    for (int i : {10, 11, 12, 13, 15})
        EXPECT_EQ(list().column(i).width, 0) << i;
    EXPECT_GE(list().column(0).width, 1600);
    EXPECT_GE(list().column(14).width, 1400);
    EXPECT_EQ(list().column(2).alignment, kv::ui::Alignment::Right);
    EXPECT_EQ(list().column(3).width, 850);

    // Sorting by the third column goes through its hidden key: 9 before 10.
    list().setSortKey(12);
    std::vector<std::string> order;
    // The total row has empty text, so skipping empty texts leaves only the three data rows.
    for (const auto& item : list().items())
        if (!item.text().empty()) order.push_back(item.text());
    // The padded keys compare as text: "000000000007.50" < "000000000009.00" < "000000000010.00".
    // Unpadded, "10" would sort before "9".
    EXPECT_EQ(order, (std::vector<std::string>{"a", "no-bar", "b"}));
}

// The sort-key text is printf's "%015.2f" of the magnitude behind the sign, halves and
// binary near-halves rounded the same way.
TEST(SortKeyText, MatchesPrintfFixedWithTwoDecimals) {
    // The values include -0.0, which gets no sign because v < 0 is false for it. They also include
    // numbers too large for 15 characters, a denormal, and values just below or around .xx5.
    for (double v : {0.0, -0.0, 7.5, -3.0, 0.125, 0.135, 1.005, 2.675, 999999999999.995,
                     123456789012345.0, 1e20, -1e300, 5e-324, 0.004999999}) {
        // 400 bytes hold the widest case: -1e300 printed in full has 301 integer digits plus the
        // sign, the point and two decimals.
        char expected[400];
        // The sign is printed apart and the magnitude zero-padded to width 15, so -3.0 becomes
        // "-000000000003.00".
        std::snprintf(expected, sizeof expected, "%s%015.2f", v < 0 ? "-" : "", std::fabs(v));
        EXPECT_EQ(sortKeyText(v), expected) << v;
    }
}

TEST_F(ListDisplay, ShortAndEmptyRepliesDoNotStopTheFill) {
    // The line "7|short\tline" has only two fields and must be skipped without stopping the fill,
    // which leaves snipe 2 and the total.
    fillAuctionList(list(), {kHeader, "7|short\tline", snipe(2, "B", "2")}, 0, "");
    ASSERT_EQ(list().itemCount(), 2); // the short line is left out
    // Concatenating the two tags gives "2" whichever order the list ends in, since the total row's
    // tag is empty.
    EXPECT_EQ(list().item(0).tag + list().item(1).tag, "2");
    // An empty reply is filled as a header-less list holding one total row with "(0 items)".
    fillAuctionList(list(), {}, 4, "Seller");
    EXPECT_EQ(list().columnCount(), 0);
    ASSERT_EQ(list().itemCount(), 1);
    EXPECT_EQ(list().text(0, 4), "(0 items)");
}

TEST_F(ListDisplay, RowsAreColouredRedAndBlueByTheirPlace) {
    fillAuctionList(list(), {kHeader, snipe(1, "A", "1"), snipe(2, "A", "1")}, 0, "");
    // Row 0 and row 1 are expected to get different backgrounds, and the text stays black.
    EXPECT_EQ(list().rowColors(0).background, kv::ui::Color{0x0000FF});
    EXPECT_EQ(list().rowColors(1).background, kv::ui::Color{0xFF0000});
    EXPECT_EQ(list().rowColors(1).text, kv::ui::kBlack);
}

TEST_F(ListDisplay, ReloadAsksTheServiceAndSelectsTheFolder) {
    // Stored sort settings, which the first refresh of the run is expected to apply as column 4,
    // descending.
    saveSetting("SortKey", "4");
    saveSetting("SortOrder", "1");
    std::int16_t status = 1, groupBy = 1;
    mainForm().refreshAuctionList(status, groupBy);
    EXPECT_EQ(list().sortKey(), 4);
    EXPECT_EQ(list().sortOrder(), kv::ui::SortOrder::Descending);
    EXPECT_TRUE(listJustRefreshed());
    EXPECT_EQ(main_->tvTreeView.node(main_->tvTreeView.selectedIndex()).key, "k1");

    // The saved sort is applied once a run.
    list().setSortKey(0);
    setListJustRefreshed(false);
    // A status of -1 keeps the current folder, and the call writes the status it used (1) back
    // into keep.
    std::int16_t keep = -1, ungrouped = 0;
    mainForm().refreshAuctionList(keep, ungrouped);
    EXPECT_EQ(keep, 1);
    // The saved sort is not applied again, so the key set by hand at 602 stays.
    EXPECT_EQ(list().sortKey(), 0);
    EXPECT_TRUE(listJustRefreshed());

    status = 0;
    std::int16_t byGroup = 2;
    mainForm().refreshAuctionList(status, byGroup);
    EXPECT_EQ(currentStatus(), 0);
    EXPECT_EQ(main_->tvTreeView.node(main_->tvTreeView.selectedIndex()).key, "k0");
    // Each refresh sends one textdump request. Group-by 1, 0 and 2 map to sort=seller,
    // auction%5Fid and bidgroup%5Fname, where %5F is an encoded underscore.
    EXPECT_EQ(sent(),
              (std::vector<std::string>{"0=0&cmd=textdump&status_id=1&sort=seller",
                                        "0=0&cmd=textdump&status_id=1&sort=auction%5Fid",
                                        "0=0&cmd=textdump&status_id=0&sort=bidgroup%5Fname"}));
    // Grouped by bid group, the service's order: "", Clocks x3, Watches.
    std::vector<std::string> titles;
    for (const Row& r : rows(list()))
        if (!r.title.empty()) titles.push_back(r.title + " " + r.count);
    EXPECT_EQ(titles, (std::vector<std::string>{" TOTAL (1 item)", " TOTAL for Clocks (3 items)",
                                                " TOTAL for Watches (1 item)"}));
}

// A list cut short, and a whole list whose length cannot be read: each no response.
TEST_F(ListDisplay, AListCutShortOrOfAnUnreadableLengthIsNoResponse) {
    // Two large, negative and non-numeric lengths are sent with the whole reply, next to a reply
    // closed early.
    for (const char* awkward : {"cut short", "99999999999999999999999", "-6", "six"}) {
        SCOPED_TRACE(awkward);
        kv::servicesim::Switches sw;
        if (awkward == std::string("cut short"))
            sw.closeEarly = true;
        else
            sw.badLength = awkward;
        sim_.setSwitches(sw);
        // The box is queued before the refresh that is expected to raise it.
        ui_->expectBox({.text = kNoResponseText, .style = kv::ui::mb::IconError});
        std::int16_t status = 0, groupBy = 0;
        mainForm().refreshAuctionList(status, groupBy);
        // Not the rows that arrived: the empty list of a failed reply.
        EXPECT_EQ(list().columnCount(), 0);
        ASSERT_EQ(list().itemCount(), 1);
        EXPECT_EQ(list().text(0, 4), "(0 items)");

        // The whole reply again: every snipe, no box.
        sim_.setSwitches({});
        mainForm().refreshAuctionList(status, groupBy);
        // Clearing the switches and refreshing the same folder must fill the list normally again,
        // without a box.
        EXPECT_EQ(list().itemCount(), 6);
    }
}

class HistoryWindow : public testing::AppFixture {};

TEST_F(HistoryWindow, ARowClickShowsItsResponse) {
    // The handler runs while frmHistory is shown modally; the checks inside happen before Cancel
    // closes it.
    ui_->onModal("frmHistory", [this](kv::ui::Form& f) {
        auto& h = static_cast<frmHistory&>(f);
        EXPECT_EQ(h.caption(), "Snipe History");
        EXPECT_EQ(h.lvListView.width(), h.Picture3.width());
        // The list fills Picture3's width, and its height is Picture3's minus 480 and 110.
        EXPECT_EQ(h.lvListView.height(), h.Picture3.height() - 480 - 110);
        EXPECT_EQ(h.Picture2.picture().bytes, bannerPicture().bytes); // bitmap 102
        ASSERT_EQ(h.lvListView.itemCount(), 2);
        EXPECT_TRUE(kv::ui::user::click(h.lvListView));       // nothing selected: no box
        // Row 0 carries no response text, so clicking it shows nothing. Row 1's "Outbid" is shown
        // in a box captioned "eBay Response".
        EXPECT_TRUE(kv::ui::user::clickRow(h.lvListView, 0)); // no response text: no box
        ui_->expectBox({.caption = "eBay Response", .text = "Outbid", .style = 0});
        EXPECT_TRUE(kv::ui::user::clickRow(h.lvListView, 1));
        // A double click is a click first: two boxes.
        for (int i = 0; i < 2; ++i)
            ui_->expectBox({.caption = "eBay Response", .text = "Outbid", .style = 0});
        // A double click is delivered as a click and then a double click, so the two boxes queued
        // above are both used.
        EXPECT_TRUE(kv::ui::user::doubleClickRow(h.lvListView, 1));
        EXPECT_TRUE(h.shown()); // the window stays open
        EXPECT_TRUE(kv::ui::user::click(h.CancelButton));
    });
    showBidHistory(101);
    // Once showBidHistory returns after Cancel, the form is no longer found.
    EXPECT_EQ(kv::ui::app().findForm("frmHistory"), nullptr);
}

} // namespace
} // namespace kv::app
