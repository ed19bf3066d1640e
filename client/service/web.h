#pragma once
// Module Web: the client's one HTTP client.

#include "client/service/session_host.h"

#include <optional>
#include <string>
#include <string_view>

namespace kv::service {

// The body of a GET of Url (scheme included), cache bypassed, read 2048 bytes at a time
// with host's message loop run three times per read (and its windows repainted while the
// answer is awaited). Each byte becomes one character. Nothing when a read failed: no
// connection, or a body cut short before its end (part of a reply is no reply).
std::optional<std::string> httpFetch(std::string_view Url, SessionHost* host = nullptr);

// httpFetch's body, or empty text when nothing came whole. No failure is reported.
std::string httpGet(std::string_view Url, SessionHost* host = nullptr);

} // namespace kv::service
