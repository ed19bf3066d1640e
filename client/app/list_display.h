#pragma once
// The snipe list of the main window and the history list: fetching the "textdump" reply,
// loading it into rows, hidden sort-key columns, group total rows, icons, colours and column
// layout.

#include <cstdint>
#include <string>
#include <vector>

namespace kv::ui {
class ListView;
struct RowColors;
} // namespace kv::ui

namespace kv::app {

// What "textdump" gave for a folder and grouping, for the main window to show
// (frmMain::refreshAuctionList).
struct AuctionListReply {
    std::vector<std::string> lines;
    bool noResponse = false; // the list did not come whole
    int groupField = 0;      // the field of the group value (0: no grouping)
    std::string groupTitle;  // "Seller", "Bid Group" or empty
};
// Sends "textdump" for status and grouping and makes status the folder shown; -1 keeps
// currentStatus / currentGroupBy (and is replaced in the caller's variable).
AuctionListReply fetchAuctionList(std::int16_t& status, std::int16_t& groupBy);
// Gives list the stored sort column and order, the first time only in a run (until
// setSortSettingsLoaded(false)).
void applySavedSortOnce(kv::ui::ListView& list);
// Fills list from "textdump" lines; groupField is the field of the group value (0: no
// grouping), groupTitle the grouping's title ("Seller", "Bid Group" or empty). A data line
// with fewer than 16 fields is left out.
void fillAuctionList(kv::ui::ListView& list, const std::vector<std::string>& lines, int groupField,
                     const std::string& groupTitle);
// Appends one total row: " TOTAL for <value>" (or " TOTAL"), the sum and the item count.
void addGroupTotalRow(kv::ui::ListView& list, const std::string& groupValue, double total,
                      int count);
// Fills the history list from "history" lines.
void fillHistoryList(kv::ui::ListView& list, const std::vector<std::string>& lines);
// The snipe list's row colours: black text on red (even rows) or blue (odd rows).
void listViewWndProc(int row, kv::ui::RowColors& colors);

// The sort-key text of a number: twelve integer digits with leading zeros, two decimals.
std::string sortKeyText(double value);

// The saved sort has been applied (or overridden by a column click).
bool sortSettingsLoaded();
void setSortSettingsLoaded(bool loaded);
// True after every reload; cleared by a row click and by opening the auction's page.
bool listJustRefreshed();
void setListJustRefreshed(bool on);

} // namespace kv::app
