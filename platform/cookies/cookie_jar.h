#pragma once
// The machine's cookie store: one Netscape cookie file per user in the machine's run-time
// folder, which libcurl and the browser panes both read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cookies {

struct Cookie {
    std::string domain; // host name, or ".example.com" for a domain and its subdomains
    bool includeSubdomains = false;
    std::string path = "/";
    bool secure = false;
    std::int64_t expires = 0; // seconds since 1970; 0 for a cookie of the session
    std::string name;
    std::string value;
};

// The host file of the current machine's user's cookie jar.
std::string jarFile();

// Sets a cookie for a URL as the platform's cookie call does: `data` is the value followed
// by optional "; expires=...", "; path=...", "; domain=..." and "; secure" attributes.
// An expiry date that has passed keeps the cookie as a cookie of the session. Replaces a
// cookie of the same domain, path and name. False for a URL without a host or when the jar
// cannot be written.
bool setCookie(std::string_view url, std::string_view name, std::string_view data);

// Keeps a cookie a page at the URL sets (a Set-Cookie header's value, "name=value" and its
// attributes) as setCookie does, except that an expiry date that has passed removes the
// stored cookie of that domain, path and name (a log-out). False, and nothing changed, for a
// value without a name or a domain attribute the URL's host does not belong to (a bare
// top-level name belongs to none).
bool storeResponseCookie(std::string_view url, std::string_view header);

// Keeps a cookie as it stands (the domain lower-cased, "/" for an empty path), replacing one
// of the same domain, path and name. False for an empty domain or name, a domain holding a
// tab or a line break, or when the jar cannot be written.
bool storeCookie(const Cookie& cookie);
// Removes the cookie of that domain, path and name, if kept. False when the jar cannot be
// written.
bool removeCookie(std::string_view domain, std::string_view path, std::string_view name);

// Every cookie in the jar, in file order.
std::vector<Cookie> allCookies();

// The Netscape cookie-file text of cookies and back (unreadable lines are skipped).
std::string formatJar(const std::vector<Cookie>& cookies);
std::vector<Cookie> parseJar(std::string_view text);

} // namespace kv::cookies
