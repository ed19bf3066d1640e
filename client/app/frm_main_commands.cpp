// frmMain: the results of the service commands applied to the window: the snipe list with
// its folder, the favourites menu, the import.

#include "client/app/commands.h"
#include "client/app/frm_main.h"
#include "client/app/internal/command_support.h"
#include "client/app/list_display.h"
#include "client/app/list_state.h"
#include "client/app/setting_conversions.h"
#include "platform/ui/application.h"

#include <vector>

namespace kv::app {

void frmMain::refreshAuctionList(std::int16_t& status, std::int16_t& groupBy) {
    const AuctionListReply reply = fetchAuctionList(status, groupBy);
    applySavedSortOnce(lvListView);
    fillAuctionList(lvListView, reply.lines, reply.groupField, reply.groupTitle);
    // A list that did not come whole is shown empty and said to have failed.
    if (reply.noResponse)
        kv::ui::app().messageBox(kNoResponseText, kv::ui::mb::OkOnly | kv::ui::mb::IconError);

    for (int i = 0; i < tvTreeView.nodeCount(); ++i) {
        const std::string& key = tvTreeView.node(i).key;
        if (key.size() < 2) continue;
        const auto number = toNumber(key.substr(1));
        if (number && *number == status) tvTreeView.setSelectedIndex(i);
    }
    setListJustRefreshed(true);
}

void frmMain::reloadAuctionList() {
    std::int16_t status = -1;
    std::int16_t groupBy = -1;
    refreshAuctionList(status, groupBy);
}

void frmMain::loadFavorites() {
    internal::WaitCursor wait(true);
    const std::vector<FavoriteEntry> entries = fetchFavorites();

    const int count = static_cast<int>(controlArray("mnuWatchedItem").size());
    for (int i = 1; i < count; ++i) {
        if (kv::ui::Control* element = find("mnuWatchedItem", i)) remove(*element);
    }
    auto* first = find<kv::ui::Menu>("mnuWatchedItem", 0);
    if (!first) return; // a window without the favourites menu

    int n = 1;
    for (const FavoriteEntry& entry : entries) {
        kv::ui::Menu& element = first->loadElement(n);
        element.setCaption(entry.caption);
        element.setTag(entry.number);
        element.setVisible(true);
        ++n;
    }
}

void frmMain::changeFavorite(const std::string& auctionNumber, const std::string& command) {
    internal::WaitCursor wait(true);
    if (sendFavoriteChange(auctionNumber, command)) loadFavorites();
}

void frmMain::importMyEbay() {
    internal::WaitCursor wait(true);
    if (!syncMyEbay()) return;
    std::int16_t status = currentStatus();
    std::int16_t groupBy = -1;
    refreshAuctionList(status, groupBy);
    wb1Show(false);
}

} // namespace kv::app
