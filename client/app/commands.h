#pragma once
// The plain service commands: each builds its request, sends it through the session object,
// reports a failed reply in a message box and returns what it got. The main window applies
// the results (frmMain::loadFavorites, changeFavorite, importMyEbay); the commands never
// reach it. Those marked so show the hourglass of the application's main window.

#include "client/app/session.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::ui {
class ListView;
}

namespace kv::app {

// Sends "history" for the snipe and shows its lines in the history window, modally.
void showBidHistory(std::int32_t bidId);
// Sends command ("addfavorite" or "rmfavorite") for the auction; true on success (the
// caller then rebuilds the favourites menu).
bool sendFavoriteChange(const std::string& auctionNumber, const std::string& command);
// Sends "myebay"; on success switches to "Items I'm Watching" unless a My eBay folder is
// shown and returns true (the caller then reloads the list and hides its browser pane).
bool syncMyEbay();
// Sends "refresh" for the folder shown, with the hourglass.
void refreshAuctions();
// One entry of the favourites menu.
struct FavoriteEntry {
    std::string number; // the auction number, the element's tag
    std::string caption;
};
// Sends "favorites": the entries of the favourites menu, in reply order.
std::vector<FavoriteEntry> fetchFavorites();
// The entries of "favorites" lines "<number>\t<caption>[\t...]"; a line without a tab or
// whose number is not a number is left out.
std::vector<FavoriteEntry> favoriteEntries(const std::vector<std::string>& lines);
// Sends command ("setdeleted", "dofeedback", "setpaid", "setreceived") for the snipes of
// the list's checked rows; nothing is sent when no snipe row is checked.
void applyToSelection(kv::ui::ListView& list, const std::string& command);
// Sends "delete" for the snipe and the folder shown.
void cancelSnipe(std::int32_t bidId);

} // namespace kv::app
