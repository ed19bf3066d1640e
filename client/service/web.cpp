/*
 * Reads a URL's body through the platform network session while pumping and repainting the
 * optional host's windows; httpGet turns a failed fetch into empty text.
 */
#include "client/service/web.h"

#include "platform/net/http.h"

namespace kv::service {

std::optional<std::string> httpFetch(std::string_view Url, SessionHost* host) {
    const auto pumpMessages = [host] {
        if (host) host->pumpMessages();
    };
    auto session = kv::net::openSession("Kestrovane");
    auto request = kv::net::openUrl(*session, Url, kv::net::kFlagReload);
    kv::net::whileWaiting(*request, [host] {
        if (host) host->repaintWindows();
    });
    std::string body;
    char buffer[2048];
    // Each read overwrites this, so only the last read, the one returning zero bytes, decides
    // whether the body counts as whole.
    bool whole = true;
    for (;;) {
        pumpMessages();
        std::size_t got = 0;
        whole = kv::net::read(*request, buffer, sizeof buffer, got);
        pumpMessages();
        body.append(buffer, got);
        pumpMessages();
        if (got == 0) break;
    }
    // Both handles are closed before the failure check, so a failed read still releases them.
    if (request) kv::net::close(request);
    if (session) kv::net::close(session);
    if (!whole) return std::nullopt;
    return body;
}

std::string httpGet(std::string_view Url, SessionHost* host) {
    return httpFetch(Url, host).value_or(std::string());
}

} // namespace kv::service
