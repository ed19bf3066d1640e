/*
 * Tests clsSecurity's login, diagnose and textdump calls against the service simulator through a
 * headless UI. Each test gets a registry hive folder named after the process and test, and a
 * started simulator whose URL is put in KV_SERVICE_URL. The login dialog is driven by handlers
 * queued with answer() before doLogin runs. expectedDigest recomputes the password digest on its
 * own, so whole request strings can be compared. TearDown requires that the simulator refused
 * nothing and that the UI backend's finish reports an empty string.
 */
#include "client/app/frm_login.h"
#include "client/app/session.h"
#include "client/protocol/keys.h"
#include "client/protocol/tests/reference_md5.h"
#include "client/service/security.h"
#include "platform/registry/registry.h"
#include "platform/registry/settings.h"
#include "platform/ui/end_program.h"
#include "platform/ui/headless/headless.h"
#include "tools/service-sim/server.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace kv::app {
namespace {

using kv::service::clsSecurity;

constexpr const char* kNoResponse =
    "No response from the server. You must be connected to the Internet to use Kestrovane.";

// The login digest as the service expects it, from an independent MD5 with the client's
// padding rule: for L mod 64 = 56, or L >= 64 with L mod 64 from 57 to 63, the last block
// is the first 56 waiting bytes and the length, without the 0x80 byte.
std::string expectedDigest(const std::string& password) {
    const std::string m = password + std::string(kv::protocol::kLoginSalt);
    const std::size_t L = m.size(), r = L % 64;
    std::string hex;
    // For r = 56, or r from 57 to 63 once L >= 64, the last block takes at most 56 of the r
    // waiting bytes. For L = 124 (r = 60), that is bytes 64 to 119, with the last 4 left out. All
    // other lengths use standard MD5.
    if (r == 56 || (L >= 64 && r > 56)) {
        auto state = kv::protocol::testing::kMd5Initial;
        const std::size_t full = L / 64;
        for (std::size_t b = 0; b < full; ++b) {
            kv::protocol::testing::md5Compress(state, std::string_view(m).substr(b * 64, 64));
        }
        std::string last = m.substr(full * 64, 56);
        // The bit length is kept to 32 bits and written little-endian, followed by four zero bytes
        // to fill the 64-byte block.
        const std::uint32_t bits = static_cast<std::uint32_t>(L * 8);
        for (int i = 0; i < 4; ++i)
            last += static_cast<char>((bits >> (8 * i)) & 0xFF);
        last += std::string(4, '\0');
        kv::protocol::testing::md5Compress(state, last);
        hex = kv::protocol::testing::md5Hex(state);
    } else {
        hex = kv::protocol::testing::rfcMd5(m);
    }
    // The digest is compared in lower-case hex, as it appears in the request.
    for (char& c : hex)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = &kv::ui::headless::install();
        // The pid and the test name keep hive folders apart across parallel processes and tests.
        // TearDown removes the folder.
        hives_ = std::filesystem::temp_directory_path() /
                 ("kv-login-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(hives_);
        kv::registry::resetForTests();
        kv::registry::setHiveFolder(hives_.string());
        // The simulator must start, returning a positive value, before its base URL is published
        // to the client.
        ASSERT_GT(sim_.start(), 0);
        setenv("KV_SERVICE_URL", sim_.baseUrl().c_str(), 1);
        security_.setHost(&windowSessionHost());
        security_.setCredentialsPrompt(
            []() -> kv::service::CredentialsPrompt& { return kv::ui::app().form<frmLogin>(); });
    }
    void TearDown() override {
        // Every request the client sent is one the service takes.
        EXPECT_EQ(sim_.refusals(), std::vector<std::string>{});
        EXPECT_EQ(ui_->finish(), "");
        unsetenv("KV_SERVICE_URL");
        kv::registry::resetForTests();
        std::filesystem::remove_all(hives_);
    }
    // The user's next turn at the login dialog: types and clicks OK.
    void answer(const std::string& user, const std::string& password,
                const std::string& token = "") {
        // The handler runs later, when the dialog is shown, so the strings are captured by value.
        // The token is typed only when one is given.
        ui_->onModal("frmLogin", [=](kv::ui::Form& f) {
            auto& d = static_cast<frmLogin&>(f);
            d.txtUserName.setText(user);
            d.txtPassword.setText(password);
            if (!token.empty()) d.txtToken.setText(token);
            d.cmdOK.click();
        });
    }
    std::string account(const std::string& user, const std::string& password) const {
        // The expected request tail, in the order the client sends it. The version's dots are sent
        // as %2E.
        return "&user_id=" + user + "&plp=" + password + "&password=" + expectedDigest(password) +
               "&version=1%2E1%2E6";
    }

    kv::ui::headless::HeadlessBackend* ui_ = nullptr;
    std::filesystem::path hives_;
    kv::servicesim::Server sim_;
    clsSecurity security_;
};

TEST_F(LoginTest, AcceptedLoginTakesOverReplyValues) {
    answer("bob", "secret");
    security_.doLogin();
    // bob's accepted reply sets level 2, an upgrade path and the session cookie. Exactly one login
    // request is sent, carrying the challenge.
    EXPECT_EQ(security_.m_Level, 2);
    EXPECT_EQ(security_.m_UserId, "bob");
    EXPECT_EQ(security_.m_Upgrade, "upgrade/setup.exe");
    EXPECT_EQ(security_.m_Cookie, "s=BOB9876543210");
    EXPECT_EQ(sim_.requests(),
              std::vector<std::string>{"0=0&cmd=login&chal=" + security_.challenge() +
                                       account("bob", "secret")});
    EXPECT_EQ(kv::registry::getSetting("Kestrovane", "Settings", "UserName", ""), "bob");

    // The next login starts with the stored user id in the dialog.
    ui_->onModal("frmLogin", [](kv::ui::Form& f) {
        auto& d = static_cast<frmLogin&>(f);
        EXPECT_EQ(d.txtUserName.text(), "bob");
        d.txtUserName.setText("alice");
        d.cmdOK.click();
    });
    security_.doLogin();
    EXPECT_EQ(security_.m_Level, 1);
    EXPECT_EQ(security_.m_Upgrade, "");
}

TEST_F(LoginTest, SecurityCodeChallengeIsAnsweredOnTheNextAttempt) {
    answer("carol", "secret");
    // The second dialog must show the code picture fetched with carol's token and the token field,
    // and hide both instruction labels.
    ui_->onModal("frmLogin", [this](kv::ui::Form& f) {
        auto& d = static_cast<frmLogin&>(f);
        EXPECT_TRUE(d.wb1.visible());
        ASSERT_FALSE(d.wb1.navigations().empty());
        EXPECT_EQ(d.wb1.navigations().back().url, sim_.baseUrl() + "/code.bmp?t=TK-carol");
        EXPECT_TRUE(d.txtToken.visible());
        EXPECT_TRUE(d.lblSecurityCode.visible());
        EXPECT_FALSE(d.inst.visible());
        EXPECT_FALSE(d.inst2.visible());
        d.txtToken.setText("7Q4K");
        d.cmdOK.click();
    });
    security_.doLogin();
    EXPECT_EQ(security_.m_Level, 1);
    EXPECT_EQ(security_.m_Cookie, "s=CAROL555");
    const std::string chal = "0=0&cmd=login&chal=" + security_.challenge();
    // Both attempts use the same challenge. The retry adds the typed text and the token, with its
    // hyphen encoded as %2D.
    EXPECT_EQ(sim_.requests(),
              (std::vector<std::string>{chal + account("carol", "secret"),
                                        chal + "&tokentext=7Q4K&tokenstring=TK%2Dcarol" +
                                            account("carol", "secret")}));
}

TEST_F(LoginTest, RefusalsShowTheServiceMessageAndThreeReturn) {
    kv::servicesim::Switches sw;
    sw.refuseLogin = true;
    sim_.setSwitches(sw);
    // Each of the three refused attempts queues one dialog answer and one error box with the
    // service's message. After the third, doLogin returns with level 0.
    for (int i = 0; i < 3; ++i) {
        answer("alice", "secret");
        ui_->expectBox({.caption = "Login",
                        .text = "Your account is suspended.",
                        .style = kv::ui::mb::IconError});
    }
    security_.doLogin();
    EXPECT_EQ(security_.m_Level, 0);
    EXPECT_EQ(sim_.requests().size(), 3u);
}

// A reply cut short, one whose length cannot be read (the whole reply follows it, which
// alone would read as accepted) and no service at all: each the same refusal.
TEST_F(LoginTest, NoServiceOrAReplyCutShortOrOfAnUnreadableLengthCountsAsRefused) {
    // For each failure mode, including no service at all, three attempts each show two boxes: an
    // invalid-response box, then the no-response message. After them, level and cookie stay empty.
    for (const char* awkward :
         {"cut short", "99999999999999999999999", "-6", "six", "no service"}) {
        kv::servicesim::Switches sw;
        if (awkward == std::string("cut short"))
            sw.closeEarly = true; // half the reply, which alone would still read as accepted
        else if (awkward != std::string("no service"))
            sw.badLength = awkward;
        sim_.setSwitches(sw);
        // The simulator is stopped only for "no service", the last case, so the earlier cases
        // still reach it.
        if (awkward == std::string("no service")) sim_.stop();
        for (int i = 0; i < 3; ++i) {
            answer("alice", "secret");
            ui_->expectBox({.caption = "Received invalid response from server.", .text = ""});
            ui_->expectBox({.caption = "Login", .text = kNoResponse});
        }
        security_.doLogin();
        EXPECT_EQ(security_.m_Level, 0) << awkward;
        EXPECT_EQ(security_.m_Cookie, "") << awkward;
    }
}

TEST_F(LoginTest, CancelEndsTheProgram) {
    ui_->onModal("frmLogin", [](kv::ui::Form& f) { static_cast<frmLogin&>(f).cmdCancel.click(); });
    // Cancel ends the program through EndProgram before any request is sent.
    EXPECT_THROW(security_.doLogin(), kv::ui::EndProgram);
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(LoginTest, PasswordDigestFollowsThePaddingRule) {
    std::vector<std::size_t> lengths = {1, 65, 129};
    for (std::size_t n = 58; n <= 65; ++n)
        lengths.push_back(n);
    for (std::size_t n : lengths) {
        std::string password;
        for (std::size_t i = 0; i < n; ++i)
            password += static_cast<char>('a' + i % 26);
        // The simulator's first user gets the new password, so each login must be accepted only if
        // the sent digest matches.
        sim_.withStore([&](kv::servicesim::Store& s) { s.users[0].password = password; });
        sim_.clearRequests();
        answer("alice", password);
        security_.doLogin();
        EXPECT_EQ(security_.m_Level, 1) << n;
        ASSERT_EQ(sim_.requests().size(), 1u) << n;
        // The digest is searched for between delimiters, so a digest that is only a prefix of the
        // sent one does not match.
        EXPECT_NE(sim_.requests()[0].find("&password=" + expectedDigest(password) + "&"),
                  std::string::npos)
            << n;
    }
}

TEST_F(LoginTest, DiagnoseSendsAndConfirms) {
    ui_->expectBox({.caption = "Kestrovane", .text = "Diagnostics complete.", .style = 0});
    // Diagnose sends one request starting with cmd=diagnose&chal= and confirms with a box, without
    // logging in.
    security_.diagnose();
    EXPECT_EQ(security_.m_Level, 0);
    ASSERT_EQ(sim_.requests().size(), 1u);
    EXPECT_EQ(sim_.requests()[0].rfind("0=0&cmd=diagnose&chal=", 0), 0u);
}

TEST_F(LoginTest, TextdumpListsTheUsersSnipes) {
    answer("alice", "secret");
    security_.doLogin();
    kv::protocol::Hash args;
    args.Add("status_id", 0);
    args.Add("sort", "seller");
    const auto lines = security_.queryKestrovaneMulti("textdump", args);
    // textdump returns the title line, five snipes and a trailing empty line. Every line but that
    // last one has 15 tabs, that is 16 fields.
    ASSERT_EQ(lines.size(), 7u); // titles, five snipes, the empty line after the last
    EXPECT_EQ(lines.back(), "");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 15) << lines[i];
    }
    // With sort=seller, the first snipe line is expected to be id 105.
    EXPECT_EQ(lines[1].substr(0, 15), "105|3001122338\t"); // seller blackforest first
}

} // namespace
} // namespace kv::app
