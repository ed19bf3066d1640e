#pragma once
// What the menu and browser controls ask of the side that shows them, beyond the Backend:
// the user's turn with a pop-up menu and the pages of the web. One host per process; the
// default one shows nothing and finds no page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::ui {

class Menu;

// A page as a browser loads it.
struct WebPage {
    std::string url;
    std::string title;
    std::string html;
};

// A cookie of the pages: host-only for a domain without a leading dot, else for the domain
// and the hosts below it.
struct WebCookie {
    std::string domain;
    std::string path = "/";
    std::string name;
    std::string value;
    bool secure = false;
    std::int64_t expires = 0; // seconds since 1970; 0 for a cookie of the session
    bool operator==(const WebCookie&) const = default;
};

class ControlHost {
public:
    virtual ~ControlHost() = default;
    // The user's turn with a pop-up menu shown at the pointer: the item picked (if any) has
    // run its click before this returns.
    virtual void popupMenu(Menu&) {}
    // The page at an address; nullopt when it cannot be loaded.
    virtual std::optional<WebPage> fetchPage(const std::string&) { return std::nullopt; }
    // The cookies the pages' own fetches (pictures, frames, scripts) carry.
    virtual std::vector<WebCookie> pageCookies() { return {}; }
    // A cookie a page set or changed, and one it removed (an expiry that has passed).
    virtual void keepPageCookie(const WebCookie&) {}
    virtual void dropPageCookie(const WebCookie&) {}
};

ControlHost& controlHost();
void setControlHost(std::unique_ptr<ControlHost> host);
// Back to the default host.
void resetControlHost();

} // namespace kv::ui
