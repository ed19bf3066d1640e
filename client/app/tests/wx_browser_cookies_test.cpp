// The browser pane on a real (virtual) screen shares the machine's cookie jar with the HTTP
// client: a picture the page's own fetch asks for goes with the login's session cookie, a
// cookie a page's script sets reaches the next request, one it sets with a past expiry is
// gone from it. With $KV_SCREENSHOT_DIR set, the pane with its picture is saved there as
// browser-cookies.png.

#include "client/app/frm_main.h"
#include "client/app/startup.h"
#include "client/app/tests/wx_fixture.h"
#include "client/app/web_pages.h"
#include "platform/cookies/cookie_jar.h"
#include "platform/ui/application.h"
#include "platform/ui/control_host.h"
#include "platform/ui/wx/wx_backend.h"

#include <wx/webview.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv::app {
namespace {

using testing::pump;

// A 24-bit bitmap of width x height pixels: blue to green from left to right.
std::string bitmap(int width, int height) {
    const int row = (width * 3 + 3) / 4 * 4;
    const int size = 54 + row * height;
    std::string out(static_cast<std::size_t>(size), '\0');
    auto put = [&out](int at, int value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int at = 54 + y * row + x * 3;
            put(at, 255 - 255 * x / width, 1);    // blue
            put(at + 1, 60 + 195 * x / width, 1); // green
            put(at + 2, 40, 1);                   // red
        }
    return out;
}

// The cookies of a request, sorted ("a=1 b=2").
std::string sortedCookies(const std::string& header) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < header.size();) {
        const std::size_t end = std::min(header.find("; ", at), header.size());
        parts.push_back(header.substr(at, end - at));
        at = end + 2;
    }
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : " ") + p;
    return out;
}

class WxBrowserCookies : public testing::WxFixture {
protected:
    void SetUp() override {
        testing::WxFixture::SetUp();
        if (!backend_) return;
        // The picture only for a request with the session cookie.
        server_.Get("/pic.bmp", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string cookies = sortedCookies(req.get_header_value("Cookie"));
            record("picture: " + cookies);
            if (cookies.find("s=ALICE") == std::string::npos) {
                res.status = 403;
                return;
            }
            res.set_content(bitmap(240, 90), "image/bmp");
        });
        server_.Get("/page", [this](const httplib::Request& req, httplib::Response& res) {
            record("page: " + sortedCookies(req.get_header_value("Cookie")));
            res.set_content(page("document.cookie = 'fromscript=7; path=/';"), "text/html");
        });
        server_.Get("/logout", [this](const httplib::Request& req, httplib::Response& res) {
            record("logout: " + sortedCookies(req.get_header_value("Cookie")));
            res.set_content(
                page("document.cookie = 'gone=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/';"),
                "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base_ = "http://127.0.0.1:" + std::to_string(port_);
        ui::setControlHost(std::make_unique<ui::wx::PopupHost>(std::make_unique<WebPages>()));
    }
    void TearDown() override {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
        testing::WxFixture::TearDown();
    }

    // A page with the picture (a new address each time, so no cache answers) and a script.
    std::string page(const std::string& script) {
        const std::string n = std::to_string(++pages_);
        return "<html><head><title>Cookies</title></head><body style='font-family:sans-serif'>"
               "<h2>Picture sent only with the session cookie</h2>"
               "<img id='pic' src='/pic.bmp?" +
               n + "' width='240' height='90'><script>" + script + "</script></body></html>";
    }
    void record(std::string line) {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(line));
    }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // The width of the page's picture as the view shows it (0 until it has loaded).
    static int pictureWidth(wxWebView& view) {
        wxString out;
        if (!view.RunScript("var p = document.getElementById('pic');"
                            " p && p.complete ? p.naturalWidth : 0",
                            &out))
            return 0;
        long width = 0;
        return out.ToLong(&width) ? static_cast<int>(width) : 0;
    }
    static bool jarHas(const std::string& name) {
        for (const cookies::Cookie& c : cookies::allCookies())
            if (c.name == name) return true;
        return false;
    }
    // Runs the message loop until `done` holds or `ms` have passed.
    template <class F> static bool pumpUntil(int ms, F done) {
        for (int waited = 0; waited < ms; waited += 50) {
            if (done()) return true;
            pump(50);
        }
        return done();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string base_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::atomic<int> pages_ = 0;
};

TEST_F(WxBrowserCookies, ThePanesOwnFetchesShareTheMachinesJar) {
    // The login's session cookie, stored as the start-up stores it (its expiry has passed).
    ASSERT_TRUE(
        cookies::setCookie(base_ + "/", "s", "ALICE; expires=Sat, 31-Dec-2009 11:59:59 GMT"));
    ASSERT_TRUE(cookies::setCookie(base_ + "/", "gone", "1"));
    frmMain& main = mainForm();
    main.setGeometry({0, 0, 800 * 15, 500 * 15}); // twips at 96 pixels per inch
    main.show();
    main.wb1.navigate(base_ + "/page");
    main.wb1Show(true);
    pump(300);
    auto* view = dynamic_cast<wxWebView*>(backend_->window(main.wb1));
    ASSERT_NE(view, nullptr);

    // The picture came: the view's own fetch carried the session cookie (and the one the
    // script set ahead of it).
    EXPECT_TRUE(pumpUntil(10000, [&] { return pictureWidth(*view) == 240; }));
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0], "page: gone=1 s=ALICE");
    EXPECT_EQ(requests()[1], "picture: fromscript=7 gone=1 s=ALICE");
    if (const char* dir = std::getenv("KV_SCREENSHOT_DIR")) {
        pump(500);
        const std::string command = "import -window root -crop 800x500+0+0 +repage " +
                                    std::string(dir) + "/browser-cookies.png";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // The cookie the page's script set reaches the jar and the client's next request.
    EXPECT_TRUE(pumpUntil(5000, [] { return jarHas("fromscript"); }));
    main.wb1.navigate(base_ + "/logout");
    EXPECT_TRUE(pumpUntil(10000, [&] { return requests().size() == 4; }));
    EXPECT_TRUE(pumpUntil(10000, [&] { return pictureWidth(*view) == 240; }));
    ASSERT_EQ(requests().size(), 4u);
    EXPECT_EQ(requests()[2], "logout: fromscript=7 gone=1 s=ALICE");

    // The log-out page's expired cookie takes "gone" away; the session cookie stays, and
    // still brings the pictures.
    EXPECT_TRUE(pumpUntil(5000, [] { return !jarHas("gone"); }));
    EXPECT_TRUE(jarHas("s"));
    main.wb1.navigate(base_ + "/page");
    EXPECT_TRUE(pumpUntil(10000, [&] { return requests().size() == 6; }));
    EXPECT_TRUE(pumpUntil(10000, [&] { return pictureWidth(*view) == 240; }));
    ASSERT_EQ(requests().size(), 6u);
    EXPECT_EQ(requests()[4], "page: fromscript=7 s=ALICE");
    EXPECT_EQ(requests()[5], "picture: fromscript=7 s=ALICE");
}

} // namespace
} // namespace kv::app
