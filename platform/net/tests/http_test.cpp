/*
 * Tests the HTTP reading functions against a real loopback server that the httplib library runs on
 * its own thread. The helper fetch opens a session and a request and reads fixed-size pieces until
 * a read hands out zero bytes, recording each count and whether that last read failed. The tests
 * use this trace to check bodies, piece sizes, sent headers, redirects, and the failure cases: an
 * unreachable or malformed address, a body cut short, an unreadable length and a receive time-out.
 * A few tests drive requests by hand instead, to nest one inside another or to go through a
 * temporary machine's cookie jar. The timeouts are process-wide, so a test that changes them calls
 * resetForTests before its checks, and later tests start from the defaults.
 */
#include "platform/net/http.h"

#include "platform/cookies/cookie_jar.h"
#include "platform/system/testing/temp_machine.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kv::net {
namespace {

// A loopback server on a free port, running in its own thread for the test's lifetime.
class LoopbackServer {
public:
    // Binding to a free port happens before listening starts, so url can be built at once. The
    // loop waits until the server reports running, so a request made right after construction
    // finds it accepting.
    LoopbackServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop comes first because listen_after_bind blocks the thread until the server stops; joining
    // without it would hang.
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    httplib::Server& server() { return server_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The body of a URL read in pieces of `piece` bytes, with the size of each read and
// whether the last read failed.
struct Fetched {
    std::string body;
    std::vector<std::size_t> reads;
    bool failed = false;
};

// Because read waits until the piece is full or the transfer has ended, every count but the last
// two is the full piece. For example, 5000 bytes read in pieces of 2048 give 2048, 2048, 904, 0.
Fetched fetch(const std::string& url, std::size_t piece = 2048, unsigned flags = kFlagReload) {
    Fetched out;
    auto session = openSession("Kestrovane");
    auto request = openUrl(*session, url, flags);
    std::vector<char> buffer(piece);
    for (;;) {
        std::size_t got = 0;
        // read returns false only when it hands out nothing and the transfer failed, so failed can
        // only be true for the final, zero-byte read.
        out.failed = !read(*request, buffer.data(), piece, got);
        out.reads.push_back(got);
        out.body.append(buffer.data(), got);
        if (got == 0) break;
    }
    close(request);
    close(session);
    return out;
}

// A loopback port that nothing listens on: bound once to find it free, then closed.
int closedLoopbackPort() {
    // Binding with port 0 lets the kernel choose a free port, and getsockname reads it back. After
    // the close nothing listens there, so a connection to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// The bytes follow i*7 mod 256, and 7 shares no factor with 256, so every byte value appears and a
// piece placed at the wrong offset shows as a mismatch. For example, i = 37 gives 259 mod 256 = 3.
std::string pattern(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>(i * 7 % 256);
    return s;
}

TEST(HttpGet, BodiesArriveWholeInFullPieces) {
    LoopbackServer srv;
    struct Case {
        std::size_t size;
        std::vector<std::size_t> reads;
    };
    // An empty body is one zero read. Exactly one piece is 2048 then 0. 5000 is 2048 + 2048 + 904,
    // then 0. The 100000-byte case has no expected list, so only its body is compared.
    const std::vector<Case> cases = {
        {0, {0}},
        {2048, {2048, 0}},
        {5000, {2048, 2048, 904, 0}},
        {100000, {}},
    };
    for (const Case& c : cases) {
        const std::string body = pattern(c.size);
        // Every size gets its own path because all the handlers are added to the same running
        // server.
        const std::string path = "/b" + std::to_string(c.size);
        srv.server().Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
        const Fetched got = fetch(srv.url(path));
        EXPECT_EQ(got.body, body) << c.size;
        EXPECT_FALSE(got.failed) << c.size;
        if (!c.reads.empty()) {
            EXPECT_EQ(got.reads, c.reads) << c.size;
        }
    }
}

TEST(HttpGet, SendsAgentAndNoCacheOnReload) {
    LoopbackServer srv;
    srv.server().Get("/h", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("User-Agent") + "|" +
                            req.get_header_value("Cache-Control"),
                        "text/plain");
    });
    EXPECT_EQ(fetch(srv.url("/h")).body, "Kestrovane|no-cache");
    // With flags 0, no Cache-Control header is sent, so the server reads an empty value and the
    // body ends at the bar.
    EXPECT_EQ(fetch(srv.url("/h"), 2048, 0).body, "Kestrovane|");
}

TEST(HttpGet, ErrorPagesAreBodiesLikeAnyOther) {
    LoopbackServer srv;
    srv.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("Not here", "text/plain");
    });
    srv.server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("Server error", "text/plain");
    });
    EXPECT_EQ(fetch(srv.url("/missing")).body, "Not here");
    EXPECT_EQ(fetch(srv.url("/broken")).body, "Server error");
    // A 500 status is not a failed read: read fails only when the transfer itself reports an
    // error, not on the HTTP status.
    EXPECT_FALSE(fetch(srv.url("/broken")).failed);
}

TEST(HttpGet, FollowsRedirects) {
    LoopbackServer srv;
    srv.server().Get(
        "/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
    srv.server().Get("/new", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("moved", "text/plain");
    });
    // The redirect is followed inside the transfer, so the body read is that of /new.
    EXPECT_EQ(fetch(srv.url("/old")).body, "moved");
}

TEST(HttpGet, UnreachableOrMalformedGivesEmptyBodyAndAFailedRead) {
    const int closedPort = closedLoopbackPort();
    // The three addresses are a refused connection, text that is no URL at all, and an empty
    // string. Each must give one zero-byte read that fails.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/tx.cgi",
                                   std::string("not a url"), std::string()}) {
        const Fetched got = fetch(url);
        EXPECT_EQ(got.body, "") << url;
        EXPECT_EQ(got.reads, std::vector<std::size_t>{0}) << url;
        EXPECT_TRUE(got.failed) << url;
    }
}

TEST(HttpGet, BodyCutShortHandsOutItsBytesThenFails) {
    LoopbackServer srv;
    const std::string part = pattern(3000);
    // Drops the connection after the first piece of a longer announced body.
    srv.server().Get("/cut", [part](const httplib::Request&, httplib::Response& res) {
        // The provider announces 10000 bytes but writes 3000, and returning false on the next call
        // drops the connection, so the transfer ends short.
        res.set_content_provider(10000, "application/octet-stream",
                                 [part](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write(part.data(), part.size());
                                     return true;
                                 });
    });
    // A chunked body that stops before its last chunk.
    srv.server().Get("/chunks", [part](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain",
                                         [part](std::size_t offset, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             sink.write(part.data(), part.size());
                                             return true;
                                         });
    });
    // The same body chunked and ended properly is whole.
    srv.server().Get("/whole", [part](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain",
                                         [part](std::size_t offset, httplib::DataSink& sink) {
                                             if (offset > 0) {
                                                 // done sends the closing chunk, which is what makes
                                                 // this body whole where the one for /chunks is not.
                                                 sink.done();
                                                 return true;
                                             }
                                             sink.write(part.data(), part.size());
                                             return true;
                                         });
    });
    for (const std::string path : {"/cut", "/chunks"}) {
        const Fetched got = fetch(srv.url(path));
        EXPECT_EQ(got.body, part) << path;
        // The 3000 bytes arrive as 2048 + 952 before the zero-byte read reports the failure.
        EXPECT_EQ(got.reads, (std::vector<std::size_t>{2048, 952, 0})) << path;
        EXPECT_TRUE(got.failed) << path;
    }
    const Fetched whole = fetch(srv.url("/whole"));
    EXPECT_EQ(whole.body, part);
    EXPECT_FALSE(whole.failed);
}

// A length that cannot be read is no reply: the read fails as for a body cut short, though
// the connection then closes after a body that looks whole.
TEST(HttpGet, AnUnreadableLengthFailsTheRead) {
    // 9223372036854775808 is one more than the largest signed 64-bit value. The others are a sign,
    // letters, blanks or a comma inside, a hex prefix, or nothing at all.
    const std::vector<std::string> unreadable = {"99999999999999999999999",
                                                 "9223372036854775808",
                                                 "-6",
                                                 "six",
                                                 "6 6",
                                                 "6,6",
                                                 "+6",
                                                 "0x6",
                                                 ""};
    // Leading zeros are dropped before the digits are read, so 006 counts as 6 and matches the six
    // bytes written.
    const std::vector<std::string> readable = {"6", "006"};
    LoopbackServer srv;
    auto serve = [&srv](const std::string& path, const std::string& length) {
        srv.server().Get(path, [length](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Length", length);
            res.set_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                sink.write("whole!", 6);
                sink.done();
                return true;
            });
        });
    };
    for (std::size_t i = 0; i < unreadable.size(); ++i)
        serve("/bad" + std::to_string(i), unreadable[i]);
    for (std::size_t i = 0; i < readable.size(); ++i)
        serve("/good" + std::to_string(i), readable[i]);
    for (std::size_t i = 0; i < unreadable.size(); ++i) {
        const Fetched got = fetch(srv.url("/bad" + std::to_string(i)));
        EXPECT_TRUE(got.failed) << unreadable[i];
        // The header callback ends the transfer before any body byte is kept, so nothing at all is
        // handed out.
        EXPECT_EQ(got.body, "") << unreadable[i];
    }
    for (std::size_t i = 0; i < readable.size(); ++i) {
        const Fetched got = fetch(srv.url("/good" + std::to_string(i)));
        EXPECT_FALSE(got.failed) << readable[i];
        EXPECT_EQ(got.body, "whole!") << readable[i];
    }
}

TEST(HttpGet, ReceiveTimeOutEndsTheBody) {
    LoopbackServer srv;
    srv.server().Get("/stall", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset > 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
                    return false;
                }
                sink.write("first", 5);
                return true;
            });
    });
    // Connecting may take 5 seconds, but a second without a byte ends the receive. The server's
    // 2-second stall after "first" therefore fails the transfer.
    setTimeouts({5000, 1});
    const Fetched got = fetch(srv.url("/stall"));
    // The reset comes before the checks, so a failing expectation cannot leave the short time-out
    // for the tests that follow.
    resetForTests();
    EXPECT_EQ(got.body, "first");
    EXPECT_TRUE(got.failed);
    EXPECT_EQ(defaultTimeouts().connectMs, 60000);
    EXPECT_EQ(defaultTimeouts().receiveSeconds, 30);
}

TEST(HttpGet, NestedRequestsKeepTheirOwnBodies) {
    LoopbackServer srv;
    srv.server().Get("/a", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'a'), "text/plain");
    });
    srv.server().Get("/b", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(3000, 'b'), "text/plain");
    });
    auto session = openSession("Kestrovane");
    auto outer = openUrl(*session, srv.url("/a"), kFlagReload);
    char buffer[2048];
    std::size_t got = 0;
    // This read takes the first 2048 of the 5000 bytes, and the rest stays with the outer
    // transfer.
    EXPECT_TRUE(read(*outer, buffer, sizeof buffer, got));
    std::string a(buffer, got);
    // A second request starts and finishes between two reads of the first.
    const Fetched inner = fetch(srv.url("/b"));
    // The loop stops on a zero-byte read or a failed one, and the comparison below then shows
    // whether all 5000 bytes came.
    while (read(*outer, buffer, sizeof buffer, got) && got > 0)
        a.append(buffer, got);
    EXPECT_EQ(a, std::string(5000, 'a'));
    EXPECT_EQ(inner.body, std::string(3000, 'b'));
}

// The machine's jar: its cookies for the address go with the request (a session cookie and
// one kept past its expiry too, none of another host), and the cookies the page sets are
// kept, also along a redirect; one for a domain the page is not in is refused; one set with an
// expiry that has passed takes the kept cookie away, and the next request goes without it.
TEST(HttpGet, SendsTheJarsCookiesAndKeepsThoseThePageSets) {
    // The temporary machine is open for the whole test, so openUrl loads its jar into each request
    // and keeps the cookies that pages set.
    machine::testing::TempMachine machine;
    LoopbackServer srv;
    // Each request's cookies, sorted (the order on the wire is the library's).
    std::vector<std::string> received;
    // This splits a Cookie header at "; " and joins the sorted parts with a blank. For example,
    // "s=SESSION; old=KEPT" becomes "old=KEPT s=SESSION", and an empty header gives an empty text.
    auto sorted = [](const std::string& header) {
        std::vector<std::string> parts;
        for (std::size_t at = 0; at < header.size();) {
            // For the last part, find returns npos, and min clamps it to the header's end.
            const std::size_t end = std::min(header.find("; ", at), header.size());
            parts.push_back(header.substr(at, end - at));
            at = end + 2;
        }
        std::sort(parts.begin(), parts.end());
        std::string out;
        for (const std::string& p : parts)
            out += (out.empty() ? "" : " ") + p;
        return out;
    };
    srv.server().Get("/old", [&](const httplib::Request& req, httplib::Response& res) {
        received.push_back("old: " + sorted(req.get_header_value("Cookie")));
        res.set_header("Set-Cookie", "moved=1; path=/");
        res.set_redirect("/page");
    });
    srv.server().Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
        received.push_back("page: " + sorted(req.get_header_value("Cookie")));
        res.set_header("Set-Cookie", "fresh=new value; path=/");
        res.set_content("page", "text/html");
    });
    srv.server().Get("/evil", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "stolen=1; domain=ebay.com; path=/");
        res.set_content("evil", "text/html");
    });
    srv.server().Get("/logout", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "old=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/");
        res.set_content("bye", "text/html");
    });
    // The second cookie's expiry has passed, yet it is still sent because loadJar hands every
    // cookie over as a session cookie. The third is for another host and must not go.
    std::vector<cookies::Cookie> jar = {
        {"127.0.0.1", false, "/", false, 0, "s", "SESSION"},
        {"127.0.0.1", false, "/", false, 1000000000, "old", "KEPT"}, // expired in 2001
        {"www.ebay.com", false, "/", false, 0, "other", "NOT SENT"},
    };
    // The jar file is written before any request, so the first transfer already loads these three
    // cookies.
    std::ofstream(cookies::jarFile()) << cookies::formatJar(jar);

    EXPECT_EQ(fetch(srv.url("/old")).body, "page");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], "old: old=KEPT s=SESSION");
    // moved was set by the redirecting reply of /old and is sent on the very next hop, so a cookie
    // set along a redirect is stored at once.
    EXPECT_EQ(received[1], "page: moved=1 old=KEPT s=SESSION");
    EXPECT_EQ(fetch(srv.url("/evil")).body, "evil");

    std::vector<std::string> kept;
    for (const cookies::Cookie& c : cookies::allCookies())
        kept.push_back(c.domain + " " + c.path + " " + c.name + "=" + c.value);
    // The cookie for a foreign domain is missing. The kept ones list the loaded cookies first,
    // then the new ones in the order they were set.
    EXPECT_EQ(kept,
              (std::vector<std::string>{"127.0.0.1 / s=SESSION", "127.0.0.1 / old=KEPT",
                                        "www.ebay.com / other=NOT SENT", "127.0.0.1 / moved=1",
                                        "127.0.0.1 / fresh=new value"}));

    EXPECT_EQ(fetch(srv.url("/logout")).body, "bye");
    EXPECT_EQ(fetch(srv.url("/page")).body, "page");
    // The logout reply set old again with an expiry in 1970, which removed the kept cookie, so
    // this request carries only the other three.
    EXPECT_EQ(received.back(), "page: fresh=new value moved=1 s=SESSION");
    kept.clear();
    for (const cookies::Cookie& c : cookies::allCookies())
        kept.push_back(c.name);
    EXPECT_EQ(kept, (std::vector<std::string>{"s", "other", "moved", "fresh"}));
}

} // namespace
} // namespace kv::net
