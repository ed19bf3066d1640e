/*
 * Drives the simulated service over real HTTP, with requests built the way the client builds them.
 * A plain "key=value" query is enciphered with RC4 under the request key and then base64-encoded.
 * A record reply is base64-decoded and deciphered under the reply key, while list replies such as
 * textdump or getbidgroups are read as plain body text. Each fixture test gets a freshly seeded
 * store. It steers failures and odd replies through Switches and inspects the store directly
 * through withStore to check what a command changed or left alone.
 */
#include "tools/service-sim/code_picture.h"
#include "tools/service-sim/server.h"
#include "tools/service-sim/wire.h"

#include "client/protocol/base64.h"
#include "client/protocol/keys.h"
#include "client/protocol/rc4.h"
#include "client/protocol/url_encoding.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace kv::servicesim {
namespace {

using kv::protocol::Base64Decode;
using kv::protocol::Base64Encode;
using kv::protocol::RC4Crypt;

// The stand-in on a free port and a client for it that sends requests as the client does.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(sim_.start(), 0);
        http_ = std::make_unique<httplib::Client>(sim_.baseUrl());
        // This sends the base64 query unchanged instead of letting httplib re-encode it.
        http_->set_url_encode(false); // the query goes out as it stands, like the client's
    }

    // alice's request for cmd with the given "&key=value" fields (values already encoded).
    static std::string query(const std::string& cmd, const std::string& fields = "") {
        const std::string plain = "0=0&cmd=" + cmd + fields +
                                  "&user_id=alice&plp=secret&password=" + passwordDigest("secret") +
                                  "&version=1%2E1%2E6";
        return Base64Encode(RC4Crypt(plain, kv::protocol::kRequestKey));
    }
    httplib::Result get(const std::string& raw) { return http_->Get("/tx.cgi?" + raw); }
    // A record reply's plain text.
    static std::string plain(const httplib::Result& r) {
        // A failed request yields an empty string, so the comparisons fail with a readable
        // difference rather than dereferencing a null result.
        return r ? RC4Crypt(Base64Decode(r->body), kv::protocol::kReplyKey) : "";
    }
    std::size_t snipeCount() {
        std::size_t n = 0;
        // The count is copied out inside the callback, because the store is reached only through
        // withStore.
        sim_.withStore([&](Store& s) { n = s.snipes.size(); });
        return n;
    }

    Server sim_;
    std::unique_ptr<httplib::Client> http_;
};

TEST_F(ServerTest, RefusalIsLoggedAndAnsweredWithAFailure) {
    // An unenciphered query is refused with status 400 but still answered with an enciphered
    // failure record. It is logged as a refusal and never recorded as a request.
    const auto r = get("cmd=myebay");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(plain(r), "all=well&return=0&message=Bad%20request%3A%20an%20unenciphered%20query");
    EXPECT_EQ(sim_.refusals(), std::vector<std::string>{"an unenciphered query"});
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(ServerTest, AFailureChangesNothingInTheStore) {
    const std::size_t before = snipeCount();
    Switches sw;
    sw.failMessage = "Down for maintenance";
    sim_.setSwitches(sw);
    EXPECT_EQ(plain(get(query("myebay"))), "all=well&return=0&message=Down%20for%20maintenance");
    EXPECT_EQ(snipeCount(), before);
    // Resetting the switches first stops the maintenance message from carrying over into the
    // command-failure case.
    sw = {};
    sw.failCommand = "myebay";
    sim_.setSwitches(sw);
    EXPECT_EQ(plain(get(query("myebay"))), "all=well&return=0");
    EXPECT_EQ(snipeCount(), before);

    sim_.setSwitches({});
    // With the switches cleared, myebay imports alice's two seeded eBay items, so the count grows
    // by exactly 2.
    EXPECT_EQ(plain(get(query("myebay"))), "all=well&return=1&message=2%20items%20imported%2E");
    EXPECT_EQ(snipeCount(), before + 2);
}

// --many-snipes: dave's list holds as many snipes as asked, each a whole line of 16 fields.
TEST(ServerMany, ServesAUserWithManySnipes) {
    Store store = seededStore();
    addManySnipes(store, 2500);
    Server sim(std::move(store));
    ASSERT_GT(sim.start(), 0);
    httplib::Client http(sim.baseUrl());
    http.set_url_encode(false);
    const std::string plainQuery = "0=0&cmd=textdump&status_id=1&sort=auction%5Fid"
                                   "&user_id=dave&plp=secret&password=" +
                                   passwordDigest("secret") + "&version=1%2E1%2E6";
    const auto r =
        http.Get("/tx.cgi?" + Base64Encode(RC4Crypt(plainQuery, kv::protocol::kRequestKey)));
    ASSERT_TRUE(r);
    std::size_t lines = 0;
    // Only lines ended by '\n' are counted and checked.
    for (std::size_t start = 0, lf; (lf = r->body.find('\n', start)) != std::string::npos;
         start = lf + 1) {
        EXPECT_EQ(std::count(r->body.begin() + long(start), r->body.begin() + long(lf), '\t'), 15);
        ++lines;
    }
    // 2500 snipes plus the title line give 2501, and this holds only if status_id=1 shows every
    // one of dave's active snipes.
    EXPECT_EQ(lines, 2501u); // the titles and the snipes
}

TEST_F(ServerTest, TimeLeftAgreesWithEnds) {
    const auto r = get(query("textdump", "&status_id=0&sort=auction%5Fid"));
    ASSERT_TRUE(r);
    const std::time_t now = std::time(nullptr);
    int active = 0;
    // Fields used below: 5 is the end time, 6 the time-left text, 10 the seconds left and 15 the
    // status.
    std::size_t start = r->body.find('\n') + 1; // below the titles
    for (std::size_t lf; (lf = r->body.find('\n', start)) != std::string::npos; start = lf + 1) {
        std::vector<std::string> f;
        const std::string line = r->body.substr(start, lf - start);
        for (std::size_t a = 0, t;; a = t + 1) {
            t = line.find('\t', a);
            // When there is no further tab, substr with npos takes the rest of the line as the
            // last field.
            f.push_back(line.substr(a, t == std::string::npos ? t : t - a));
            if (t == std::string::npos) break;
        }
        ASSERT_EQ(f.size(), 16u) << line;
        std::tm ends{};
        ASSERT_TRUE(strptime(f[5].c_str(), "%Y-%m-%d %H:%M:%S", &ends)) << f[5];
        // A value of -1 lets mktime decide daylight saving for the local end time.
        ends.tm_isdst = -1;
        const long untilEnds = static_cast<long>(std::mktime(&ends) - now);
        const long left = std::stol(f[10]);
        if (f[15] == "1") {
            ++active;
            // The 5-second tolerance covers the time between seeding and this check, plus the
            // whole-second end times.
            EXPECT_NEAR(static_cast<double>(left), static_cast<double>(untilEnds), 5) << line;
            EXPECT_GT(left, 0) << line;
            // For bid 101, about 12300 seconds remain: 12300 % 86400 / 3600 = 3 and 12300 % 3600 /
            // 60 = 25, so the text must contain "3h 25m".
            const long h = left % 86400 / 3600, m = left % 3600 / 60;
            EXPECT_NE(f[6].find(std::to_string(h) + "h " + std::to_string(m) + "m"),
                      std::string::npos)
                << line;
        } else {
            EXPECT_LT(untilEnds, 0) << line; // ended auctions ended before now
            EXPECT_EQ(left, 0) << line;
            EXPECT_EQ(f[6], "Ended") << line;
        }
    }
    // Only bids 101 and 102 are seeded active.
    EXPECT_EQ(active, 2);
}

TEST_F(ServerTest, AwkwardRepliesCarryTheSameRecord) {
    const std::string usual = plain(get(query("diagnose", "&chal=5")));
    EXPECT_EQ(usual, "all=well&return=1&message=Connection%20OK");

    Switches sw;
    sw.repeatKeys = true;
    sim_.setSwitches(sw);
    // With repeatKeys, empty return and message keys come before the real ones, and the record is
    // otherwise unchanged.
    EXPECT_EQ(plain(get(query("diagnose", "&chal=5"))),
              "all=well&return=&message=&return=1&message=Connection%20OK");

    sw = {};
    sw.status500 = true;
    sim_.setSwitches(sw);
    const auto failed = get(query("diagnose", "&chal=5"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    // Status 500 still carries the usual record.
    EXPECT_EQ(plain(failed), usual);

    sw = {};
    sw.paceMs = 2;
    sim_.setSwitches(sw);
    int pieces = 0;
    std::string body;
    const auto paced =
        http_->Get("/tx.cgi?" + query("diagnose", "&chal=5"), [&](const char* data, std::size_t n) {
            ++pieces;
            body.append(data, n);
            return true;
        });
    ASSERT_TRUE(paced);
    EXPECT_EQ(RC4Crypt(Base64Decode(body), kv::protocol::kReplyKey), usual);
    // Pacing must split the reply into several pieces that still join into the usual record.
    EXPECT_GT(pieces, 3);
}

// "&key=value" for each field, the value encoded as the client encodes it.
std::string fields(const std::vector<std::pair<std::string, std::string>>& f) {
    // An empty list gives an empty string, so the result can always be appended to a query.
    std::string out;
    for (const auto& [k, v] : f)
        out += "&" + k + "=" + kv::protocol::urlEncode(v, false);
    return out;
}

std::string storeFields(const std::string& amount, const std::string& qty,
                        const std::string& group) {
    // The fixed delay of 300 comes back as bid_offset=300 from g2 below.
    return fields({{"bid_amount", amount},
                   {"qty", qty},
                   {"delay", "300"},
                   {"friendly", "0"},
                   {"paid", "0"},
                   {"received", "0"},
                   {"bidgroup_id", group}});
}

TEST_F(ServerTest, SnipesAreFetchedAndStoredAgainstTheCatalogue) {
    // A new snipe: the auction's record, then the store checked against its limits.
    EXPECT_EQ(
        plain(get(query("g1", fields({{"auction_id", "3007770001"}, {"auction_house_id", "1"}})))),
        "all=well&return=1&message=&title=Carriage%20clock&auction_house_id=1&"
        "auction_id=3007770001&closed=False&bid_amount=&max_bid=25%2E00&"
        "min_bid=10%2E00&max_qty=2&qty=1&bid_offset=8&bidgroup_id=0&"
        "friendly_bid=0&currency=GBP&paid=0&received=0&status_id=0");
    const std::string add = fields({{"auction_id", "3007770001"}, {"auction_house_id", "1"}});
    struct Case {
        std::string amount, qty, group, reply;
    };
    // Against the limits of 3007770001 (minimum 10, maximum 25, 2 on offer): 9.99 is below the
    // minimum, 25.01 is above the maximum, "12a" is not a number, 3 exceeds 2 items, and group 4
    // is none of alice's (3 and 9).
    const Case refused[] = {
        {"9.99", "1", "0", "Bid%20out%20of%20range%2E"},
        {"25.01", "1", "0", "Bid%20out%20of%20range%2E"},
        {"12a", "1", "0", "Invalid%20bid%20amount%2E"},
        {"12", "3", "0", "Invalid%20quantity%2E"},
        {"12", "1", "4", "No%20such%20bid%20group%2E"},
    };
    const std::size_t before = snipeCount();
    for (const Case& c : refused) {
        EXPECT_EQ(plain(get(query("m1", add + storeFields(c.amount, c.qty, c.group)))),
                  "all=well&return=0&message=" + c.reply)
            << c.amount << " " << c.qty << " " << c.group;
    }
    EXPECT_EQ(snipeCount(), before);
    // "25,00" is accepted as 25.00. Quantity 2 equals the maximum on offer, and group 9 is alice's
    // "Clocks".
    EXPECT_EQ(plain(get(query("m1", add + storeFields("25,00", "2", "9")))),
              "all=well&return=1&message=");
    ASSERT_EQ(snipeCount(), before + 1);
    const auto dump = get(query("textdump", "&status_id=1&sort=auction%5Fid"));
    ASSERT_TRUE(dump);
    // The new snipe takes bid id 200, the store's initial nextBidId.
    EXPECT_NE(dump->body.find("200|3007770001\tCarriage clock\t25.00\t"), std::string::npos)
        << dump->body;
    EXPECT_NE(dump->body.find("\tClocks\t1\n"), std::string::npos) << dump->body;

    // The stored snipe comes back with its own values; an ended auction keeps its bid.
    const std::string g2 = plain(get(query("g2", "&bid_id=200")));
    EXPECT_NE(g2.find("&bid_amount=25%2E00&"), std::string::npos) << g2;
    EXPECT_NE(g2.find("&qty=2&bid_offset=300&bidgroup_id=9&"), std::string::npos) << g2;
    EXPECT_NE(
        plain(get(query("g1", fields({{"auction_id", "3007770003"}, {"auction_house_id", "1"}}))))
            .find("&closed=True&"),
        std::string::npos);
    EXPECT_EQ(
        plain(get(query("m1", fields({{"auction_id", "3007770003"}, {"auction_house_id", "1"}}) +
                                  storeFields("5", "1", "0")))),
        "all=well&return=0&message=This%20auction%20has%20ended%2E");
    // Bid 103's auction is closed, so m2 reports success, yet the stored bid stays at its seeded
    // 80.
    EXPECT_EQ(plain(get(query("m2", "&bid_id=103" + storeFields("1", "1", "0")))),
              "all=well&return=1&message=");
    sim_.withStore([](Store& s) { EXPECT_EQ(s.findSnipe("alice", 103)->maxBid, 80.0); });
}

TEST_F(ServerTest, BidGroupsAreListedAndAddedOncePerName) {
    EXPECT_EQ(get(query("getbidgroups"))->body, "3\tWatches\n9\tClocks\n");
    // The new group gets id 50, the store's initial nextGroupId, and the reply carries it in
    // return.
    EXPECT_EQ(plain(get(query("addbidgroup", "&bidgroup_name=Pocket%20watches"))),
              "all=well&return=50&message=");
    // "clocks" is refused as the same name as the existing "Clocks", which shows that names are
    // compared without regard to case.
    EXPECT_EQ(plain(get(query("addbidgroup", "&bidgroup_name=clocks"))),
              "all=well&return=0&message=You%20already%20have%20a%20bid%20group%20of%20that%20"
              "name%2E");
    EXPECT_EQ(get(query("getbidgroups"))->body, "3\tWatches\n9\tClocks\n50\tPocket watches\n");
}

TEST_F(ServerTest, SwitchesGiveOneCommandChosenFieldsOrListText) {
    Switches sw;
    sw.failCommand = "g2";
    // These fields replace g2's whole record.
    sw.failCommandFields = {{"return", "1"}, {"title", "Chosen"}};
    sw.listBody = "7\tChosen group\n";
    sw.listCommand = "getbidgroups";
    sim_.setSwitches(sw);
    EXPECT_EQ(plain(get(query("g2", "&bid_id=101"))), "all=well&return=1&title=Chosen");
    EXPECT_EQ(get(query("getbidgroups"))->body, "7\tChosen group\n");
    // Switches aimed at getbidgroups leave the favorites list untouched, and it still starts with
    // alice's first seeded favourite.
    EXPECT_EQ(get(query("favorites"))->body.substr(0, 11), "3009988771\t");
}

TEST_F(ServerTest, OptionsAreKeptPerUserWithDefaults) {
    const std::string defaults =
        "all=well&return=1&message=&default_offset=8&friendly_pct=6&friendly_offset=5&"
        "feedback1=Great%20buyer%2C%20prompt%20payment%2E&"
        "feedback2=Smooth%20transaction%2C%20thank%20you%2E&"
        "feedback3=Item%20as%20described%2E&feedback4=";
    EXPECT_EQ(plain(get(query("getoptions"))), defaults);
    auto set = [&](const std::string& offset, const std::string& pct, const std::string& delay,
                   const std::string& first) {
        return plain(get(query("setoptions", fields({{"friendly_offset", offset},
                                                     {"friendly_pct", pct},
                                                     {"default_offset", delay},
                                                     {"feedback1", first},
                                                     {"feedback2", ""},
                                                     {"feedback3", ""},
                                                     {"feedback4", "Thanks"}}))));
    };
    // The refused cases are friendly offset 6 (above 5), percentage 31 (above 30), delay 0, and an
    // 81-character feedback text.
    EXPECT_EQ(set("6", "10", "60", ""),
              "all=well&return=0&message=Invalid%20friendly%20bidding%20limits%2E");
    EXPECT_EQ(set("2", "31", "60", ""),
              "all=well&return=0&message=Invalid%20friendly%20bidding%20limits%2E");
    EXPECT_EQ(set("2", "10", "0", ""), "all=well&return=0&message=Invalid%20time%2E");
    EXPECT_EQ(set("2", "10", "60", std::string(81, 'x')),
              "all=well&return=0&message=A%20feedback%20message%20is%20too%20long%2E");
    EXPECT_EQ(plain(get(query("getoptions"))), defaults); // refused: nothing changed
    // Offset 0 means that none is chosen and is accepted, as is a 36000-second delay.
    EXPECT_EQ(set("0", "10", "36000", "Fast"), "all=well&return=1&message=");
    EXPECT_EQ(plain(get(query("getoptions"))),
              "all=well&return=1&message=&default_offset=36000&friendly_pct=10&"
              "friendly_offset=0&feedback1=Fast&feedback2=&feedback3=&feedback4=Thanks");
    sim_.withStore([](Store& s) {
        // Only alice has an entry, since getoptions and refused setoptions calls add none. Asking
        // for bob then adds his entry with the defaults.
        ASSERT_EQ(s.options.size(), 1u);
        EXPECT_EQ(s.options[0].userId, "alice");
        EXPECT_EQ(s.optionsOf("bob").defaultOffset, 8);
    });
}

// The picture's dots, read back row by row from the top: '#' where it is not white.
std::vector<std::string> dots(const std::string& bmp) {
    // Reads a little-endian 32-bit value at the given offset, building it from byte 3 down to byte
    // 0.
    auto le = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bmp[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // BMP header fields: offset 10 holds the pixel data start, 18 the width and 22 the height.
    const int width = static_cast<int>(le(18)), height = static_cast<int>(le(22));
    // Each pixel row is padded to a multiple of 4 bytes. For example, a width of 5 gives 15 bytes,
    // padded to 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        // Rows are stored from the bottom up, so the top row y=0 is the last one in the file.
        const std::size_t row = le(10) + rowBytes * static_cast<std::size_t>(height - 1 - y);
        std::string line;
        for (int x = 0; x < width; ++x)
            line += static_cast<unsigned char>(bmp[row + static_cast<std::size_t>(x) * 3]) == 0xFF
                        ? '.'
                        : '#';
        rows.push_back(line);
    }
    return rows;
}

TEST_F(ServerTest, SecurityCodePictureShowsTheCodesText) {
    // carol has a security code, so her picture is served.
    const auto r = http_->Get("/code.bmp?t=TK-carol");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Type"), "image/bmp");
    const std::vector<std::string> rows = dots(r->body);
    ASSERT_EQ(rows.size(), 33u);
    ASSERT_EQ(rows[0].size(), 84u);
    // Each character's cell holds its glyph upright, three pixels a dot.
    const std::string code = "7Q4K";
    for (std::size_t c = 0; c < code.size(); ++c) {
        for (int y = 0; y < 7; ++y) {
            std::string seen;
            // Each glyph dot is 3 by 3 pixels, and the check samples its centre pixel at 3*x+1 and
            // 3*y+1.
            for (int x = 0; x < 5; ++x)
                seen += rows[static_cast<std::size_t>(kCodeMargin + 3 * y + 1)]
                            [static_cast<std::size_t>(kCodeMargin) + c * kCodeCellWidth +
                             static_cast<std::size_t>(3 * x + 1)];
            EXPECT_EQ(seen, glyphOf(code[c])[y]) << code[c] << " row " << y;
        }
    }
    EXPECT_EQ(std::string(glyphOf('7')[0]), "#####");
    EXPECT_EQ(rows[0], std::string(84, '.')); // the margin stays white
    // Changing only the last character must change the picture.
    EXPECT_NE(codePicture("7Q4K"), codePicture("7Q4L"));

    // alice has no security code, so there is no picture for her.
    const auto none = http_->Get("/code.bmp?t=TK-alice");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
}

} // namespace
} // namespace kv::servicesim
