/*
 * Each command fills a Hash of named arguments and then does one of two things: it hands the Hash
 * to sendRecord with a command name and a message-box caption, or it asks the session's
 * queryKestrovaneMulti for a multi-line reply that is then shown or parsed. Wherever the service
 * acts on a folder, the folder shown, from currentStatus, goes along as "status_id". Fetching and
 * parsing are split between fetchFavorites and favoriteEntries, so the parsing can also run on
 * lines got elsewhere.
 */
#include "client/app/commands.h"

#include "client/app/frm_history.h"
#include "client/app/internal/command_support.h"
#include "client/app/list_display.h"
#include "client/app/list_state.h"
#include "client/app/numeric_text.h"
#include "client/app/session.h"
#include "platform/ui/application.h"
#include "platform/ui/list_view.h"

#include <vector>

namespace kv::app {
namespace {

using internal::sendRecord;
using internal::WaitCursor;
using kv::protocol::Hash;

} // namespace

void showBidHistory(std::int32_t bidId) {
    Hash args;
    args.Add("bid_id", static_cast<std::int64_t>(bidId));
    // The lines are fetched first, so the window is created only once the reply is in.
    const std::vector<std::string> lines = security().queryKestrovaneMulti("history", args);
    // Every history request fills a freshly loaded window.
    frmHistory& window = kv::ui::app().create<frmHistory>();
    fillHistoryList(window.lvListView, lines);
    window.show(kv::ui::ShowMode::Modal);
}

bool sendFavoriteChange(const std::string& auctionNumber, const std::string& command) {
    Hash args;
    args.Add("auction_id", auctionNumber);
    return sendRecord(command, args, "Add Favorites");
}

bool syncMyEbay() {
    Hash args;
    if (!sendRecord("myebay", args, "Sync with eBay")) return false;
    // Any folder other than these two is swapped for Watching, so the caller's reload lists what
    // was imported.
    if (currentStatus() != folder::Watching && currentStatus() != folder::Bidding)
        setCurrentStatus(folder::Watching);
    return true;
}

void refreshAuctions() {
    // The hourglass stays up until wait leaves scope, so it covers the whole send.
    WaitCursor wait(true);
    Hash args;
    args.Add("status_id", static_cast<std::int64_t>(currentStatus()));
    sendRecord("refresh", args, "Refresh Auctions");
}

std::vector<FavoriteEntry> fetchFavorites() {
    Hash args;
    return favoriteEntries(security().queryKestrovaneMulti("favorites", args));
}

std::vector<FavoriteEntry> favoriteEntries(const std::vector<std::string>& lines) {
    std::vector<FavoriteEntry> entries;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string number = line.substr(0, tab);
        if (!isNumeric(number)) continue;
        std::string caption = line.substr(tab + 1);
        // For "123\tCamera\tx" the number is "123" and the caption "Camera". With no second tab,
        // find gives npos and the whole rest is kept as the caption.
        caption = caption.substr(0, caption.find('\t'));
        entries.push_back({std::move(number), std::move(caption)});
    }
    return entries;
}

void applyToSelection(kv::ui::ListView& list, const std::string& command) {
    std::string ids;
    // Every row counts, however long the list (a 16-bit count would overflow).
    for (int row = 0; row < list.itemCount(); ++row) {
        if (!list.checked(row)) continue;
        const std::string& tag = list.item(row).tag;
        // Checked rows tagged 12 and 34 give "12|34|", with the trailing bar included.
        if (isNumeric(tag)) ids += tag + "|"; // a group total row has no tag
    }
    if (ids.empty()) return;
    Hash args;
    args.Add("status_id", static_cast<std::int64_t>(currentStatus()));
    args.Add("bidlist", ids);
    sendRecord(command, args, "Processing selection");
}

void cancelSnipe(std::int32_t bidId) {
    Hash args;
    args.Add("bid_id", static_cast<std::int64_t>(bidId));
    args.Add("status_id", static_cast<std::int64_t>(currentStatus()));
    sendRecord("delete", args, "Cancel Snipe");
}

} // namespace kv::app
