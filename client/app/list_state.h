#pragma once
// The snipe list's module-wide state, one copy per process: the folder shown, the filters
// and the grouping, shared by the main window and the list display.

#include <cstdint>

namespace kv::app {

// The folder codes, with the numbers the service's status_id and the tree's keys ("k10")
// carry.
namespace folder {
enum Code : std::int16_t {
    All = 0,
    Active = 1,
    Successful = 2,
    Failed = 3,
    Cancelled = 5, // Successful to Cancelled: the ended snipes
    Watching = 10, // Watching and Bidding: the eBay lists, which hold no snipes
    Bidding = 11,
};
} // namespace folder

// The folder listed (a folder code). All at start.
std::int16_t currentStatus();
void setCurrentStatus(std::int16_t status);
// Paid snipes listed (True at start) and received snipes listed (False at start).
bool showPaid();
void setShowPaid(bool on);
bool showReceived();
void setShowReceived(bool on);
// Grouping: 0 none, 1 by seller, 2 by bid group. 0 at start.
std::int16_t currentGroupBy();
void setCurrentGroupBy(std::int16_t groupBy);

} // namespace kv::app
