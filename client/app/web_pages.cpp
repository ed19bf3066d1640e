#include "client/app/web_pages.h"

#include "client/app/internal/page_title.h"
#include "client/protocol/base64.h"
#include "platform/cookies/cookie_jar.h"
#include "platform/net/http.h"
#include "platform/ui/application.h"
#include "platform/ui/picture.h"

#include <cctype>
#include <string>

namespace kv::app {

namespace {

// The media type of an encoded picture, from its first bytes.
std::string pictureType(std::string_view bytes) {
    if (bytes.starts_with("BM")) return "image/bmp";
    if (bytes.starts_with("GIF8")) return "image/gif";
    if (bytes.starts_with("\x89PNG")) return "image/png";
    return "image/jpeg";
}

} // namespace

namespace internal {

std::string pageTitle(const std::string& html) {
    std::string lower = html;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t open = lower.find("<title"); open != std::string::npos;
         open = lower.find("<title", open + 1)) {
        const char after = open + 6 < lower.size() ? lower[open + 6] : '\0';
        if (after != '>' && after != ' ' && after != '\t' && after != '\r' && after != '\n')
            continue;
        const std::size_t start = lower.find('>', open);
        if (start == std::string::npos) return {};
        const std::size_t close = lower.find("</title", start);
        if (close == std::string::npos) return {};
        return html.substr(start + 1, close - start - 1);
    }
    return {};
}

} // namespace internal

std::optional<kv::ui::WebPage> WebPages::fetchPage(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return std::nullopt;
    auto session = kv::net::openSession("Kestrovane");
    auto request = kv::net::openUrl(*session, url, kv::net::kFlagReload);
    kv::net::whileWaiting(*request, [] { kv::ui::app().backend().repaint(); });
    std::string html;
    char buffer[4096];
    std::size_t n = 0;
    bool whole = true;
    while ((whole = kv::net::read(*request, buffer, sizeof buffer, n)) && n > 0)
        html.append(buffer, n);
    // A page cut short is no page.
    if (!whole || html.empty()) return std::nullopt;
    // A picture (the security code's) is shown as one, alone on its page.
    if (const auto picture = kv::ui::decodePicture(html, url)) {
        return kv::ui::WebPage{
            url,
            {},
            "<html><body style=\"margin:0\"><img src=\"data:" + pictureType(html) + ";base64," +
                kv::protocol::Base64Encode(html) + "\" width=\"" + std::to_string(picture->width) +
                "\" height=\"" + std::to_string(picture->height) + "\"></body></html>"};
    }
    return kv::ui::WebPage{url, internal::pageTitle(html), html};
}

// Every cookie of the jar, each as a cookie of the session, as the HTTP client sends them: one
// the jar keeps past its expiry goes too.
std::vector<kv::ui::WebCookie> WebPages::pageCookies() {
    std::vector<kv::ui::WebCookie> out;
    for (const kv::cookies::Cookie& c : kv::cookies::allCookies())
        out.push_back({c.domain, c.path, c.name, c.value, c.secure, 0});
    return out;
}

void WebPages::keepPageCookie(const kv::ui::WebCookie& cookie) {
    kv::cookies::storeCookie({cookie.domain, cookie.domain.starts_with('.'), cookie.path,
                              cookie.secure, cookie.expires, cookie.name, cookie.value});
}

void WebPages::dropPageCookie(const kv::ui::WebCookie& cookie) {
    kv::cookies::removeCookie(cookie.domain, cookie.path, cookie.name);
}

} // namespace kv::app
