/*
 * Turns a command and its fields into one enciphered request URL, fetches it and decodes the
 * reply, and runs the login exchange that fills the account fields every request carries.
 * getURLSecure appends user id, password, password hash and version to the caller's Hash. buildURL
 * joins them as cmd=…&key=value, and the query after the '?' is prefixed with 0=0&, RC4-enciphered
 * with the request key and Base64-encoded. doLogin fills the account fields before validateUser
 * sends "login", and validateUser keeps the picture address and token that the next attempt's
 * challengeArgs sends back. The challenge is drawn once, in the constructor, and reused by every
 * login and diagnose.
 */
#include "client/service/security.h"

#include "client/protocol/base64.h"
#include "client/protocol/keys.h"
#include "client/protocol/md5.h"
#include "client/protocol/rc4.h"
#include "client/protocol/url_encoding.h"
#include "client/service/reply.h"
#include "client/service/service_address.h"
#include "client/service/web.h"
#include "platform/registry/settings.h"
#include "platform/text/ansi.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <random>

namespace kv::service {

using protocol::Base64Encode;
using protocol::clsMD5;
using protocol::kLoginSalt;
using protocol::kRequestKey;
using protocol::RC4Crypt;
using protocol::urlEncode;

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 1;
constexpr int kVersionRevision = 6;
constexpr const char* kProgramTitle = "Kestrovane";
constexpr const char* kNoResponse =
    "No response from the server. You must be connected to the Internet to use Kestrovane.";

} // namespace

// Joins the three constants as "1.1.6"; in a request URL urlEncode writes the dots as %2E, as the
// tests check.
std::string versionText() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

// The seed is the clock's tick count cut to 32 bits, so two sessions made within the same tick
// draw the same challenge.
clsSecurity::clsSecurity() {
    std::mt19937 random(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // fraction lies in [0, 1), so the floor is a whole number from 0 to 239489873, written in
    // decimal with no leading zero; fraction 0.5, for example, gives "119744937".
    const double fraction = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    m_Challenge = std::to_string(static_cast<long>(std::floor(fraction * 239489874.0)));
}

void clsSecurity::setCredentialsPrompt(std::function<CredentialsPrompt&()> prompt) {
    prompt_ = std::move(prompt);
}

void clsSecurity::showMessage(const std::string& text, const std::string& title, bool error) const {
    if (host_) host_->showMessage(text, title, error);
}

// Hashes the two views joined end to end, so ("ab", "c") and ("a", "bc") give the same digest; the
// hex text is lower-cased before it is sent.
std::string clsSecurity::hashPair(std::string_view first, std::string_view second) const {
    clsMD5 md5;
    return kv::text::toLower(md5.DigestStrToHexStr(std::string(first) + std::string(second)));
}

// Keys() and Values() are read as parallel vectors in the Hash's order, so fields go out in the
// order they were added; only values are URL-encoded, while cmd and the keys go in as they stand,
// e.g. title "a b&c" becomes title=a%20b%26c.
std::string clsSecurity::buildURL(std::string_view cmd, Hash& args) const {
    std::string url = cgiUrl() + "?cmd=" + std::string(cmd);
    const std::vector<std::string> keys = args.Keys();
    const std::vector<Value> values = args.Values();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        url += "&" + keys[i] + "=" + urlEncode(values[i].text(), false);
    }
    return url;
}

// The account fields are added to the caller's Hash and stay there; as the tests show, adding them
// again to the same Hash leaves them in their first places.
std::string clsSecurity::getURLSecure(std::string_view cmd, Hash& args) {
    args.Add("user_id", m_UserId);
    args.Add("plp", m_Password);
    args.Add("password", m_PasswordHash);
    args.Add("version", versionText());
    const std::string plain = buildURL(cmd, args);
    // The first '?' is the one buildURL writes after cgiUrl(), provided that address holds none;
    // only the query after it is enciphered, and the address stays readable.
    const std::size_t q = plain.find('?');
    const std::string address = plain.substr(0, q);
    const std::string query = "0=0&" + plain.substr(q + 1);
    return address + "?" + Base64Encode(RC4Crypt(query, kRequestKey));
}

std::string clsSecurity::getURLSecure(std::string_view cmd) {
    Hash args;
    return getURLSecure(cmd, args);
}

// decodeReply gives nothing for a body it rejects; that body then becomes the box text, and the
// caller gets a Hash whose only key is invalid.
Hash clsSecurity::queryKestrovane(std::string_view cmd, Hash& args) {
    const std::string body = httpGet(getURLSecure(cmd, args), host_);
    if (std::optional<Hash> reply = decodeReply(body)) return *reply;
    showMessage(body, "Received invalid response from server.", true);
    Hash invalid;
    invalid.Add("invalid", 1);
    return invalid;
}

std::vector<std::string> clsSecurity::queryKestrovaneMulti(std::string_view cmd, Hash& args,
                                                           bool* noResponse) {
    // httpFetch gives no value when no whole reply came; that is reported through noResponse and
    // then read as an empty body, giving no lines.
    const std::optional<std::string> fetched = httpFetch(getURLSecure(cmd, args), host_);
    if (noResponse) *noResponse = !fetched;
    const std::string body = fetched.value_or(std::string());
    std::vector<std::string> lines;
    if (body.empty()) return lines;
    // Splits only at '\n': a '\r' before it stays on the line, empty lines are kept, and a
    // trailing line feed leaves a last empty string, e.g. "a\r\nb\n" gives "a\r", "b", "".
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = body.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(body.substr(start));
            return lines;
        }
        lines.push_back(body.substr(start, lf - start));
        start = lf + 1;
    }
}

void clsSecurity::saveCredentials() {
    if (!prompt_) return;
    const CredentialsPrompt& prompt = prompt_();
    m_UserId = prompt.userId();
    m_Password = prompt.password();
}

// Clears the picture address and token left by an earlier login, so the first attempt asks for no
// security code, and seeds the dialog with the user name kept under Settings/UserName.
void clsSecurity::doLogin() {
    if (!prompt_) return; // no dialog to ask with
    CredentialsPrompt& prompt = prompt_();
    m_ImageUrl.clear();
    m_TokenString.clear();
    prompt.startLogin(kv::registry::getSetting(kProgramTitle, "Settings", "UserName", ""));
    // An attempt shows the picture only when the previous validateUser stored one; the password is
    // hashed with the login salt before each send, and after three refusals the method returns
    // without asking again.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (!m_ImageUrl.empty()) prompt.askSecurityCode(m_ImageUrl);
        const bool accepted = prompt.askCredentials();
        saveCredentials();
        if (!accepted && host_) host_->endProgram();
        kv::registry::saveSetting(kProgramTitle, "Settings", "UserName", m_UserId);
        m_PasswordHash = hashPair(m_Password, kLoginSalt);
        if (validateUser()) return;
    }
}

// The token pair goes out only after validateUser has stored a token; tokentext is the code typed
// in the dialog, or empty when there is no dialog.
Hash clsSecurity::challengeArgs() const {
    Hash args;
    args.Add("chal", m_Challenge);
    if (!m_TokenString.empty()) {
        args.Add("tokentext", prompt_ ? prompt_().securityCode() : "");
        args.Add("tokenstring", m_TokenString);
    }
    return args;
}

// A nonzero return with any message but GOT_IMAGE is success; a nonzero return with GOT_IMAGE asks
// for a security code; zero shows the service's message, or kNoResponse when it sent none.
bool clsSecurity::validateUser() {
    m_Level = 0;
    Hash args = challengeArgs();
    Hash reply = queryKestrovane("login", args);
    // atol gives 0 for missing or non-numeric text, so the invalid Hash from queryKestrovane,
    // which has no return key, counts as a refusal.
    m_Level = static_cast<std::int32_t>(std::atol(reply.Retrieve("return", 0).text().c_str()));
    const std::string message = reply.Retrieve("message", "").text();
    if (m_Level != 0 && message != "GOT_IMAGE") {
        m_Upgrade = reply.Retrieve("upgrade", "").text();
        m_Cookie = reply.Retrieve("cookie", "").text();
        return true;
    }
    if (m_Level != 0) {
        // The service agreed with us on the names of the picture's address and its token.
        m_ImageUrl = reply.Retrieve("image", "").text();
        m_TokenString = reply.Retrieve("tokenstring", "").text();
        return false;
    }
    showMessage(reply.Retrieve("message", kNoResponse).text(), "Login", true);
    return false;
}

// Sends the same challenge fields as a login; the reply is not read, and the confirmation box
// appears whatever came back.
void clsSecurity::diagnose() {
    m_Level = 0;
    Hash args = challengeArgs();
    queryKestrovane("diagnose", args);
    showMessage("Diagnostics complete.", kProgramTitle, false);
}

} // namespace kv::service
