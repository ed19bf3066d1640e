/*
 * Runs the exchange that adds or edits a snipe. snipeDialog chooses the request by mode, fetches
 * with "g" plus the mode number, replaces any loaded editor with a new frmSnipe, and fills it
 * through showSnipe and loadBidGroups. It then shows the editor modally in a loop. After OK the
 * entries are read at once, a newly typed bid group is created, and the record is stored with "m"
 * plus the mode number; a failed store shows its message and reopens the editor. The loop ends on
 * cancel, on success, when group creation fails, or when the editor is no longer the loaded one.
 */
#include "client/app/snipe_commands.h"

#include "client/app/commands.h"
#include "client/app/frm_snipe.h"
#include "client/app/internal/command_support.h"
#include "client/app/session.h"
#include "client/app/setting_conversions.h"
#include "client/app/time_controls.h"
#include "platform/text/ansi.h"
#include "platform/ui/application.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace kv::app {
namespace {

using kv::protocol::Hash;
using kv::ui::CheckState;

constexpr const char* kNoGroup = "<none>";

// A check box's value from a reply's 0, 1 or 2; other texts leave it as it is.
void setCheck(kv::ui::CheckBox& box, const std::string& text) {
    const std::optional<double> v = toNumber(text);
    // Only exactly 0, 1 or 2 is accepted: "1" sets that state, while "1.5" or "x" leaves the box
    // unchanged.
    if (v && (*v == 0 || *v == 1 || *v == 2))
        box.setValue(static_cast<CheckState>(static_cast<int>(*v)));
}

std::int64_t checkValue(const kv::ui::CheckBox& box) {
    return static_cast<std::int64_t>(box.value());
}

std::string field(Hash& reply, const char* key, const char* fallback) {
    return reply.Retrieve(key, fallback).text();
}

// Applies the fetch reply to a freshly loaded editor, in the reply table's order. Returns
// the group to preselect.
std::int32_t showSnipe(frmSnipe& editor, Hash& reply, std::int16_t mode, std::int32_t bidId,
                       std::int16_t& auctionHouseId) {
    editor.auctionName.setCaption(field(reply, "title", ""));
    // A missing, non-numeric or non-positive house id leaves both the caller's auctionHouseId and
    // the two house images untouched.
    if (const auto house = toInteger(field(reply, "auction_house_id", "0")); house && *house > 0) {
        auctionHouseId = *house;
        editor.imgAuctionHouse1.setVisible(*house == 1);
        editor.imgAuctionHouse2.setVisible(*house == 2);
    }
    const std::string auctionId = field(reply, "auction_id", "");
    if (!auctionId.empty()) editor.txtAuctionId.setText(auctionId);
    editor.txtAuctionId.setEnabled(auctionId.empty());
    // Delete is offered only for an existing bid, that is, when bidId is greater than 0.
    editor.cmdDelete.setVisible(bidId > 0);
    const bool closed = toBoolean(field(reply, "closed", "False")).value_or(false);
    editor.txtBidAmount.setText(field(reply, "bid_amount", ""));
    if (const auto v = toNumber(field(reply, "max_bid", "0"))) editor.maxBid = *v;
    if (const auto v = toNumber(field(reply, "min_bid", "0"))) editor.minBid = *v;
    if (const auto v = toNumber(field(reply, "max_qty", "1"))) editor.maxQty = *v;
    editor.txtQty.setText(field(reply, "qty", "1"));
    // The quantity can be changed when maxQty is not 1, or when the reply carries no auction id.
    editor.txtQty.setEnabled(editor.maxQty != 1 || auctionId.empty());
    // An offset that toLong rejects leaves the time controls as they were loaded.
    if (const auto offset = toLong(field(reply, "bid_offset", "0")))
        setTimeControls(editor, *offset);
    const std::int32_t group = toLong(field(reply, "bidgroup_id", "0")).value_or(0);
    setCheck(editor.isFriendly, field(reply, "friendly_bid", "0"));
    editor.txtCurrency.setCaption(field(reply, "currency", ""));
    editor.placeBidAmount();
    setCheck(editor.ckPaid, field(reply, "paid", "0"));
    setCheck(editor.ckReceived, field(reply, "received", "0"));
    // A missing or non-numeric status gives an empty optional, which never equals 2.0, so it
    // counts as not successful.
    const bool successful = toNumber(field(reply, "status_id", "0")) == 2.0;
    editor.bidAttributes.setEnabled(successful);
    editor.ckPaid.setEnabled(successful);
    editor.ckReceived.setEnabled(successful);
    // The friendly box can be changed only in add mode.
    editor.isFriendly.setEnabled(mode == kAddMode);
    editor.bidId = bidId;
    // A closed auction locks the bid fields; the Delete, paid and received controls keep the
    // states set above.
    if (closed) {
        for (kv::ui::Control* c : std::initializer_list<kv::ui::Control*>{
                 &editor.txtBidAmount, &editor.txtQty, &editor.txtTime, &editor.txtTimeType,
                 &editor.cboBidGroup, &editor.isFriendly})
            c->setEnabled(false);
    }
    return group;
}

// What the user left in the editor after OK, read at once: a service call may let another
// exchange replace the editor.
struct Entries {
    std::string auctionId, bidAmount, qty, groupText;
    // groupEntryId below is read only when groupIndex is 0 or more.
    int groupIndex = -1; // the entry the group text names; -1 for a typed name
    std::int32_t groupEntryId = 0;
    std::int32_t time = 0;
    std::int64_t friendly = 0, paid = 0, received = 0;
};

Entries readEntries(const frmSnipe& editor) {
    Entries e;
    e.auctionId = std::string(kv::text::trimBlanks(editor.txtAuctionId.text()));
    e.bidAmount = editor.txtBidAmount.text();
    e.qty = editor.txtQty.text();
    e.time = editor.time;
    e.friendly = checkValue(editor.isFriendly);
    e.paid = checkValue(editor.ckPaid);
    e.received = checkValue(editor.ckReceived);
    const kv::ui::ComboBox& box = editor.cboBidGroup;
    e.groupText = box.text();
    // The selected entry when it shows the text, else the first entry of that name.
    const int selected = box.listIndex();
    e.groupIndex =
        selected >= 0 && box.list(selected) == e.groupText ? selected : box.findText(e.groupText);
    if (e.groupIndex >= 0) e.groupEntryId = box.itemData(e.groupIndex);
    return e;
}

// The group the user chose, creating a newly typed one once per exchange; nullopt when the
// creation failed (after its box).
std::optional<std::int32_t> chosenGroup(const Entries& e, std::string& createdName,
                                        std::int32_t& createdId, const std::string& title) {
    // Empty text or entry 0 means no group, which is sent as id 0.
    if (e.groupText.empty() || e.groupIndex == 0) return 0; // "<none>"
    if (e.groupIndex > 0) return e.groupEntryId;
    // When a store fails and the editor reopens, the same typed name reuses the group created on
    // the earlier pass instead of adding it again.
    if (createdId != 0 && e.groupText == createdName) return createdId;
    Hash args;
    args.Add("bidgroup_name", e.groupText);
    Hash reply = security().queryKestrovane("addbidgroup", args);
    // The reply's return field is the new id; 0 or a value toLong rejects means the creation
    // failed.
    const std::optional<std::int32_t> id = toLong(reply.Retrieve("return", 0).text());
    if (!id || *id == 0) {
        internal::showFailure(reply, title);
        return std::nullopt;
    }
    createdName = e.groupText;
    createdId = *id;
    return *id;
}

} // namespace

void addSnipe(const std::string& auctionNumber, std::int16_t auctionHouseId) {
    // The hourglass lasts until snipeDialog returns, so it covers the modal editor as well.
    internal::WaitCursor wait(true);
    std::int16_t mode = kAddMode;
    std::string text = auctionNumber;
    // Locals are used because snipeDialog takes all three arguments by reference.
    snipeDialog(mode, text, auctionHouseId);
}

void editSnipe(std::int32_t snipeId) {
    internal::WaitCursor wait(true);
    std::int16_t mode = kEditMode;
    // The id travels as text, and snipeDialog parses it back with toLong.
    std::string text = std::to_string(snipeId);
    std::int16_t house = 0;
    snipeDialog(mode, text, house);
}

void snipeDialog(std::int16_t& mode, std::string& auctionText, std::int16_t& auctionHouseId) {
    Hash request;
    std::int32_t bidId = 0;
    std::string title;
    if (mode == kAddMode) {
        request.Add("auction_id", auctionText);
        request.Add("auction_house_id", static_cast<std::int64_t>(auctionHouseId));
        title = "Add a new snipe";
    } else if (mode == kEditMode) {
        // Text that toLong rejects gives bid id 0.
        bidId = toLong(auctionText).value_or(0);
        request.Add("bid_id", static_cast<std::int64_t>(bidId));
        title = "Edit a snipe";
    } else {
        kv::ui::app().messageBox("Unknown mode", kv::ui::mb::OkOnly | kv::ui::mb::IconError,
                                 "Internal failure");
        kv::ui::app().end();
    }
    // The mode's number names both commands: fetch is "g" followed by it and store is "m" followed
    // by it.
    const std::string digit = std::to_string(mode);
    Hash fetched = security().queryKestrovane("g" + digit, request);
    if (internal::replyReturn(fetched) == 0) {
        internal::showFailure(fetched, title);
        return;
    }

    // Any loaded editor is unloaded first, so the editor filled below comes from a new load.
    if (frmSnipe* old = kv::ui::app().loadedForm<frmSnipe>()) old->unload();
    frmSnipe& editor = kv::ui::app().form<frmSnipe>();
    const std::int32_t group = showSnipe(editor, fetched, mode, bidId, auctionHouseId);
    // Bid groups are loaded after showSnipe so that the reply's group id can be preselected.
    loadBidGroups(editor.cboBidGroup, "getbidgroups", group);

    std::string createdName;
    std::int32_t createdId = 0;
    for (;;) {
        // The flag is reset on each pass, so a close without OK ends the loop.
        editor.addSucceeded = false;
        editor.show(kv::ui::ShowMode::Modal, kv::ui::app().mainForm());
        // Another exchange may have unloaded this editor meanwhile: nothing more to store.
        if (!editor.addSucceeded || kv::ui::app().loadedForm<frmSnipe>() != &editor) return;
        const Entries entries = readEntries(editor);
        const std::optional<std::int32_t> groupId =
            chosenGroup(entries, createdName, createdId, title);
        // The group creation failed and its box has been shown; the exchange ends without storing
        // the snipe.
        if (!groupId) return;

        Hash store;
        if (mode == kAddMode) {
            store.Add("auction_id", entries.auctionId);
            store.Add("auction_house_id", static_cast<std::int64_t>(auctionHouseId));
        } else {
            store.Add("bid_id", static_cast<std::int64_t>(bidId));
        }
        store.Add("bid_amount", entries.bidAmount);
        store.Add("qty", entries.qty);
        store.Add("delay", static_cast<std::int64_t>(entries.time));
        store.Add("friendly", entries.friendly);
        store.Add("paid", entries.paid);
        store.Add("received", entries.received);
        store.Add("bidgroup_id", static_cast<std::int64_t>(*groupId));
        Hash stored = security().queryKestrovane("m" + digit, store);
        // Success ends the exchange. On failure the box is shown and the same editor reopens with
        // the user's entries.
        if (internal::replyReturn(stored) != 0) return;
        internal::showFailure(stored, title);
        // If the box let another exchange unload or replace the editor, the loop stops.
        if (kv::ui::app().loadedForm<frmSnipe>() != &editor) return;
    }
}

void loadBidGroups(kv::ui::ComboBox& box, const std::string& command, std::int32_t preselect) {
    Hash args;
    // The command is sent with no arguments.
    fillBidGroups(box, security().queryKestrovaneMulti(command, args), preselect);
}

void fillBidGroups(kv::ui::ComboBox& box, const std::vector<std::string>& lines,
                   std::int32_t preselect) {
    box.clear();
    box.addItem(kNoGroup);
    box.setListIndex(0);
    for (const std::string& line : lines) {
        // An empty line ends the list, so any lines after it are ignored.
        if (line.empty()) break;
        const std::size_t tab = line.find('\t');
        // A line without a tab has no id and is skipped.
        if (tab == std::string::npos) continue;
        // An id that is no whole number would stand for no group: the line is skipped.
        const std::optional<double> id = toNumber(line.substr(0, tab));
        // For example, "12\tHome" adds "Home" with item data 12, while "1.5\tX" and "abc\tX" are
        // skipped.
        if (!id || *id != std::floor(*id) || *id < std::numeric_limits<std::int32_t>::min() ||
            *id > std::numeric_limits<std::int32_t>::max())
            continue;
        box.addItem(line.substr(tab + 1));
        const int added = box.newIndex();
        box.setItemData(added, static_cast<std::int32_t>(*id));
        // If several entries carry the preselected id, the last one added ends up selected.
        if (static_cast<std::int32_t>(*id) == preselect) box.setListIndex(added);
    }
}

} // namespace kv::app
