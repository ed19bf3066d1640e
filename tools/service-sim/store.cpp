/*
 * Keeps the simulated service's data in flat vectors and looks records up by linear scan. The
 * lookups return pointers or references into those vectors, so a result stays valid only until its
 * vector grows. seededStore builds a fixed data set whose end times are counted from the given
 * `now`. addManySnipes appends a bulk user and their snipes to an existing store.
 */
#include "tools/service-sim/store.h"

#include <algorithm>

#include "platform/text/ansi.h"

namespace kv::servicesim {

// The user id is compared without regard to case, so "ALICE" finds alice. A null result means no
// user matched.
User* Store::findUser(const std::string& userId) {
    for (User& u : users) {
        if (kv::text::equalsNoCase(u.userId, userId)) return &u;
    }
    return nullptr;
}

// Both keys must match, and userId is compared exactly, unlike findUser, so "Alice" finds none of
// alice's snipes.
Snipe* Store::findSnipe(const std::string& userId, int bidId) {
    for (Snipe& s : snipes) {
        if (s.userId == userId && s.bidId == bidId) return &s;
    }
    return nullptr;
}

const Auction* Store::findAuction(const std::string& auctionId) const {
    for (const Auction& a : auctions) {
        if (a.auctionId == auctionId) return &a;
    }
    return nullptr;
}

// Appending a new user's entry can reallocate `options`, so a reference from an earlier call must
// not be held across a call for a user who has no entry yet.
AccountOptions& Store::optionsOf(const std::string& userId) {
    for (AccountOptions& o : options)
        if (o.userId == userId) return o;
    options.push_back({});
    options.back().userId = userId;
    return options.back();
}

Store seededStore(std::time_t now) {
    Store s;
    s.users = {
        {"alice", "secret", 1, "", "s=ALICE0123456789", ""},
        {"bob", "secret", 2, "upgrade/setup.exe", "s=BOB9876543210", ""},
        {"carol", "secret", 1, "", "s=CAROL555", "7Q4K"},
    };
    // Every seeded snipe belongs to alice, and its end time is derived from its id and status.
    auto add = [&](int id, const char* item, const char* title, double maxBid, double price,
                   const char* seller, const char* group, int status) {
        Snipe n;
        n.userId = "alice";
        n.bidId = id;
        n.itemNumber = item;
        n.title = title;
        n.maxBid = maxBid;
        n.price = price;
        n.seller = seller;
        n.bidGroup = group;
        n.status = status;
        const long hours = 5L * (id - 100) - 2; // 3, 8, 13, ... hours
        // Active snipes end after now and the others before it. Bid 101 ends now + 3*3600 + 1500
        // s, that is 3h 25m ahead. Bid 103 (status 2) ended 13h 25m ago.
        n.endsAt = now + (status == 1 ? 1 : -1) * (hours * 3600 + 25 * 60);
        n.delaySeconds = 8;
        s.snipes.push_back(n);
    };
    add(101, "3001122334", "Brass pocket watch", 45.00, 30.50, "tickers", "Watches", 1);
    add(102, "3001122335", "Silver fob chain", 12.00, 14.25, "tickers", "", 1);
    add(103, "3001122336", "Mantel clock", 80.00, 75.00, "oldtime", "Clocks", 2);
    add(104, "3001122337", "Wall clock", 20.00, 26.00, "oldtime", "Clocks", 3);
    add(105, "3001122338", "Cuckoo clock", 60.00, 10.00, "blackforest", "Clocks", 5);
    s.groups = {{"alice", 3, "Watches"}, {"alice", 9, "Clocks"}};
    for (Snipe& n : s.snipes) {
        // The ids match the entries of `groups` above. A snipe with no group name gets 0.
        n.bidGroupId = n.bidGroup == "Watches" ? 3 : n.bidGroup == "Clocks" ? 9 : 0;
        // Each snipe gets a catalogue auction that is closed unless the snipe is active, with
        // minimum 1.00, no maximum and one item on offer.
        s.auctions.push_back(
            {n.itemNumber, n.title, "USD", n.seller, 1, 1.00, 0, 1, n.status != 1, n.endsAt});
    }
    s.auctions.push_back({"3007770001", "Carriage clock", "GBP", "oldtime", 1, 10.00, 25.00, 2,
                          false, now + 2 * 86400});
    s.auctions.push_back(
        {"3007770002", "Station clock", "USD", "tickers", 2, 0, 0, 5, false, now + 3 * 86400});
    s.auctions.push_back(
        {"3007770003", "Sundial", "USD", "oldtime", 1, 1.00, 0, 1, true, now - 86400});
    // These indices rely on the push order above: 0 is bid 101, 1 is bid 102 and 2 is bid 103.
    s.snipes[2].paid = true;
    s.snipes[0].watched = true;
    s.snipes[1].bidOn = true;
    s.history = {
        {101, "2026-12-10 18:29:52", "Bid placed", "45.00", ""},
        {101, "2026-12-10 18:29:54", "Result", "45.00", "Outbid"},
        {103, "2026-12-13 18:29:52", "Bid placed", "80.00", "You are the high bidder"},
    };
    s.favorites = {
        {"alice", "3009988771", "Carriage clock"},
        {"alice", "3009988772", "Pocket watch key"},
    };
    s.ebay = {
        {"alice", "3005550001", "Railway watch", "tickers", now + 5 * 86400 + 1800, 55.00, false},
        {"alice", "3005550002", "Clock hands set", "oldtime", now + 4 * 86400 + 4500, 4.50, true},
    };
    return s;
}

void addManySnipes(Store& store, int count, std::time_t now) {
    store.users.push_back({"dave", "secret", 1, "", "s=DAVE0246813579", ""});
    // Clamping to zero keeps a negative count from becoming a huge reserve. The loop then adds
    // nothing.
    store.snipes.reserve(store.snipes.size() + std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Snipe n;
        n.userId = "dave";
        n.bidId = 1000000 + i;
        n.itemNumber = std::to_string(4000000000LL + i);
        n.title = "Lot " + std::to_string(i) + " of the long list";
        // maxBid cycles through 5..504 and price through 1..520. For example, i=14 gives 5 +
        // 518%500 = 23.
        n.maxBid = 5 + (i * 37) % 500;
        n.price = 1 + (i * 53) % 520;
        // The seller changes every 7 snipes and wraps after 900 runs.
        n.seller = "seller" + std::to_string(i / 7 % 900);
        // Only every third snipe has a group, and the group number steps every 30 snipes. For
        // example, i=30 gets "Group 1" and i=31 gets none.
        n.bidGroup = i % 3 ? "" : "Group " + std::to_string(i / 30 % 40);
        // The end times are spread one minute apart, starting an hour ahead, and repeat after 5000
        // snipes.
        n.endsAt = now + 3600 + 60L * (i % 5000);
        n.delaySeconds = 8;
        store.snipes.push_back(std::move(n));
    }
}

} // namespace kv::servicesim
