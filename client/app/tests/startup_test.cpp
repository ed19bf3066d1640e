/*
 * Drives the program's startup end to end against a local service simulator and the headless UI
 * backend. Each test queues scripted answers for modal dialogs and message boxes, runs Main
 * through runProgram, then checks forms, stored settings, cookies and the requests the simulator
 * saw. The Startup fixture gives every test a temporary machine and a fresh UI, and newRun lets
 * one test start the program again on the same machine to see what persists. Handlers and expected
 * boxes must be queued before runMain, because the dialogs run inside it. Two plain tests check
 * the fraction and cookie text helpers.
 */
#include "client/app/frm_login.h"
#include "client/app/frm_main.h"
#include "client/app/frm_splash.h"
#include "client/app/frm_terms.h"
#include "client/app/list_state.h"
#include "client/app/reset.h"
#include "client/app/settings_store.h"
#include "client/app/startup.h"
#include "client/service/security.h"
#include "client/service/service_address.h"
#include "platform/cookies/cookie_jar.h"
#include "platform/registry/registry.h"
#include "platform/system/testing/temp_machine.h"
#include "platform/ui/application.h"
#include "platform/ui/end_program.h"
#include "platform/ui/headless/controls.h"
#include "platform/ui/headless/headless.h"
#include "tools/service-sim/server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace kv::app {
namespace {

using kv::ui::app;
using kv::ui::headless::ExpectedBox;
using kv::ui::headless::Record;

// The import question's exact text, shared by importQuestion and the Timer1 test that matches the
// box by text.
constexpr const char* kImportQuestion = "Do you want to import your watch list and bids from eBay?";
// The suffix ebayCookieData appends after the cookie's data; the StartupCookie cases show an empty
// or too short cookie still yields it.
constexpr const char* kExpiry = "; expires=Sat, 31-Dec-2009 11:59:59 GMT";

// Members are built in declaration order, so the temporary machine exists before the simulator and
// before SetUp runs.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        // A start() result of zero or less fails the test at once; the address set next comes from
        // the running simulator.
        ASSERT_GT(sim_.start(), 0);
        setenv("KV_SERVICE_URL", sim_.baseUrl().c_str(), 1);
        // newRun also clears anything an earlier test left before installing the headless backend
        // and controls.
        newRun();
    }
    void TearDown() override {
        // Every request the client sent is one the service takes.
        EXPECT_EQ(sim_.refusals(), std::vector<std::string>{});
        // An empty string from finish() is the pass condition; it is checked before endRun resets
        // the UI, which would discard the backend.
        EXPECT_EQ(ui_->finish(), "");
        endRun();
        unsetenv("KV_SERVICE_URL");
    }
    // Application state is reset first and the UI layer second; both TearDown and newRun go
    // through here.
    void endRun() {
        resetForTests();
        kv::ui::resetForTests();
    }
    // A fresh start of the program on the same machine.
    void newRun() {
        endRun();
        // The second run in FirstStartShowsTermsOpensNewsAndAsksImportOnce expects no terms window
        // after this reset, so accepted settings survive it on the machine.
        kv::registry::resetForTests();
        // ui_ and web_ are re-pointed at what the new install returns, so the helpers always reach
        // the current run's backend.
        ui_ = &kv::ui::headless::install();
        web_ = &kv::ui::headless::installControls();
    }
    // The user's next turn at the login dialog.
    void login(const std::string& user, const std::string& password = "secret",
               const std::string& token = "", std::uint32_t takesMs = 0) {
        // Each call covers one showing of the dialog, so a refused login needs a second login()
        // call for the dialog's second appearance.
        ui_->onModal("frmLogin", [=, this](kv::ui::Form& f) {
            auto& d = static_cast<frmLogin&>(f);
            d.txtUserName.setText(user);
            d.txtPassword.setText(password);
            // An empty token leaves the security-code box as it is.
            if (!token.empty()) d.txtToken.setText(token);
            // Advancing the headless clock before OK makes the login take takesMs; the splash
            // timing test measures against it.
            ui_->advance(takesMs);
            d.cmdOK.click();
        });
    }
    void terms(bool accept) {
        // Both buttons must already be enabled by the time the dialog is modal, meaning the terms
        // page has loaded before the user answers.
        ui_->onModal("frmTerms", [accept](kv::ui::Form& f) {
            auto& t = static_cast<frmTerms&>(f);
            EXPECT_TRUE(t.cmdAccept.enabled());
            EXPECT_TRUE(t.cmdDecline.enabled());
            (accept ? t.cmdAccept : t.cmdDecline).click();
        });
    }
    // Defaults to No; the first-start test still finds importmyebay stored as "1" afterwards, so
    // declining also records the question as asked.
    void importQuestion(int answer = kv::ui::id::No) {
        ui_->expectBox({.caption = "Kestrovane", .text = kImportQuestion, .answer = answer});
    }
    // Runs Main as the program does; the exit code when the program ended inside it.
    std::optional<int> runMain() {
        // runProgram yields an exit code when something ends the program inside Main; if Main
        // returns normally the flag is set and the lambda's 0 is ignored.
        bool returned = false;
        int code = kv::ui::runProgram([&] {
            Main();
            returned = true;
            return 0;
        });
        // nullopt means Main came back with the program still running; a value means it ended,
        // such as 0 after a cancelled login.
        if (returned) return std::nullopt;
        return code;
    }
    // The tick of the first record of that kind for the form.
    std::optional<std::uint32_t> tickOf(Record::Kind kind, const std::string& form) const {
        // Records are scanned in order, so this is the earliest matching event.
        for (const Record& r : ui_->records())
            if (r.kind == kind && r.form == form) return r.tick;
        return std::nullopt;
    }
    bool shown(const std::string& form) const {
        // Either a modal or a modeless show counts.
        return tickOf(Record::Kind::ShownModal, form) || tickOf(Record::Kind::Shown, form);
    }
    kv::ui::WebBrowser& mainWb1() { return mainForm().wb1; }

    kv::machine::testing::TempMachine machine_;
    kv::servicesim::Server sim_;
    kv::ui::headless::HeadlessBackend* ui_ = nullptr;
    kv::ui::headless::HeadlessControls* web_ = nullptr;
};

// Every expected text is a plain decimal with no exponent, and strtof must read it back as the
// same float. For 1e-45f that is "0." followed by 44 zeros and a 1, so 45 places after the point.
TEST(FractionText, PlainDecimalWithoutExponent) {
    struct Case {
        float value;
        std::string text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {0.5f, "0.5"},
        {0.25f, "0.25"},
        {3e-05f, "0.00003"},
        {1.2345e-4f, "0.00012345"},
        {2.3283064e-10f, "0.00000000023283064"},     // 2^-32, the sequence's smallest step
        {0.99999994f, "0.99999994"},                 // the largest single below 1
        {1e-45f, "0." + std::string(44, '0') + "1"}, // the smallest single
    };
    for (const Case& c : cases) {
        const std::string text = fractionText(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
    }
}

// A first start with no stored settings: login, terms accepted, import declined; then a second run
// on the same machine.
TEST_F(Startup, FirstStartShowsTermsOpensNewsAndAsksImportOnce) {
    login("alice");
    terms(true);
    importQuestion();
    EXPECT_EQ(runMain(), std::nullopt);

    frmMain& main = mainForm();
    EXPECT_EQ(main.caption(), "Kestrovane (eBay: alice)");
    EXPECT_TRUE(main.shown());
    EXPECT_EQ(main.mousePointer(), kv::ui::MousePointer::Default);
    // Accepting stores "1"; DeclinedTerms shows declining stores "0".
    EXPECT_EQ(getSetting("AcceptedTerms", ""), "1");
    EXPECT_EQ(getSetting("importmyebay", ""), "1");
    EXPECT_TRUE(showPaid());
    EXPECT_EQ(app().loadedForm<frmSplash>(), nullptr);
    EXPECT_EQ(app().loadedForm<frmLogin>(), nullptr);
    EXPECT_TRUE(mainWb1().visible());
    // The favourites menu: element 0 and one element per favourite of alice's.
    auto favorites = main.controlArray("mnuWatchedItem");
    // Element 0 plus one per favourite, so alice has two favourites in the simulator; element 1 is
    // checked by caption, element 2 by the item number in its tag.
    ASSERT_EQ(favorites.size(), 3u);
    EXPECT_EQ(favorites[1]->caption(), "Carriage clock");
    EXPECT_EQ(favorites[2]->tag(), "3009988772");

    // The terms page is the plain CGI address; the news page the enciphered one with a
    // fresh random fraction.
    EXPECT_EQ(mainWb1().navigations().front().url, "about:blank");
    bool termsFetched = false;
    for (const auto& url : web_->fetched())
        termsFetched |= url == kv::service::cgiUrl() + "?cmd=terms";
    EXPECT_TRUE(termsFetched);
    // The news address is the secured URL plus "&r=" and a random fraction, so only the prefix and
    // the fraction's range [0, 1) can be checked.
    const std::string news = security().getURLSecure("news") + "&r=";
    const std::string url = mainWb1().navigations().back().url;
    ASSERT_EQ(url.substr(0, news.size()), news);
    const double r = std::strtod(url.c_str() + news.size(), nullptr);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);

    // The eBay session cookie, without the cookie text's first two characters.
    bool found = false;
    for (const auto& c : kv::cookies::allCookies())
        if (c.name == "s" && c.domain == "www.ebay.com") found = c.value == "ALICE0123456789";
    EXPECT_TRUE(found);

    // The next start: no terms window and no import question.
    EXPECT_EQ(ui_->finish(), "");
    // finish() is checked just above so the first run's queued answers are settled before newRun
    // replaces the backend.
    newRun();
    login("alice");
    EXPECT_EQ(runMain(), std::nullopt);
    EXPECT_FALSE(shown("frmTerms"));
    // The second run shows no message box at all, the import question included.
    EXPECT_EQ(ui_->boxes().size(), 0u);
}

// With terms already accepted, Yes sends a cmd=myebay request and a plain box with style 0
// confirms the import.
TEST_F(Startup, ImportAcceptedAtFirstStart) {
    saveSetting("AcceptedTerms", "1");
    login("alice");
    importQuestion(kv::ui::id::Yes);
    ui_->expectBox({.caption = "Kestrovane", .text = "\"myEbay\" imported", .style = 0});
    EXPECT_EQ(runMain(), std::nullopt);
    bool imported = false;
    for (const auto& q : sim_.requests())
        imported |= q.find("cmd=myebay") != std::string::npos;
    EXPECT_TRUE(imported);
    // The pointer is back to Default once the import is over.
    EXPECT_EQ(mainForm().mousePointer(), kv::ui::MousePointer::Default);
}

// A wrong password brings the Login box and the dialog shows again; the second login() handler
// serves that second showing.
TEST_F(Startup, RefusedLoginThenGoodOne) {
    saveSetting("AcceptedTerms", "1");
    saveSetting("importmyebay", "1");
    login("alice", "wrong");
    ui_->expectBox({.caption = "Login", .text = "Invalid user id or password."});
    login("alice");
    EXPECT_EQ(runMain(), std::nullopt);
    EXPECT_EQ(mainForm().caption(), "Kestrovane (eBay: alice)");
    EXPECT_EQ(security().m_Level, 1);
}

// carol's account needs a security code: the first handler submits the password, then the dialog's
// second showing must reveal the token box and its label, hide inst, and accept the code.
TEST_F(Startup, SecurityCodeLogin) {
    saveSetting("AcceptedTerms", "1");
    saveSetting("importmyebay", "1");
    login("carol");
    ui_->onModal("frmLogin", [](kv::ui::Form& f) {
        auto& d = static_cast<frmLogin&>(f);
        EXPECT_TRUE(d.txtToken.visible());
        EXPECT_TRUE(d.lblSecurityCode.visible());
        EXPECT_FALSE(d.inst.visible());
        d.txtToken.setText("7Q4K");
        d.cmdOK.click();
    });
    EXPECT_EQ(runMain(), std::nullopt);
    EXPECT_EQ(mainForm().caption(), "Kestrovane (eBay: carol)");
    EXPECT_EQ(security().m_Level, 1);
}

// Cancel ends the program with code 0 before the terms step and leaves no cookie.
TEST_F(Startup, CancelledLoginEndsTheProgram) {
    ui_->onModal("frmLogin", [](kv::ui::Form& f) { static_cast<frmLogin&>(f).cmdCancel.click(); });
    EXPECT_EQ(runMain(), 0);
    EXPECT_FALSE(shown("frmTerms"));
    EXPECT_TRUE(kv::cookies::allCookies().empty());
}

// Declining ends with code 0, stores "0", leaves importmyebay unset because the question is never
// reached, and wb1 never goes past about:blank.
TEST_F(Startup, DeclinedTermsEndTheProgram) {
    login("alice");
    terms(false);
    EXPECT_EQ(runMain(), 0);
    EXPECT_EQ(getSetting("AcceptedTerms", ""), "0");
    EXPECT_EQ(getSetting("importmyebay", "unset"), "unset");
    for (const auto& n : mainWb1().navigations())
        EXPECT_EQ(n.url, "about:blank");
}

// A stored non-numeric value is not taken as accepted; accepting again overwrites it with "1".
TEST_F(Startup, NonNumericAcceptedTermsShowsTheTerms) {
    saveSetting("AcceptedTerms", "yes");
    saveSetting("importmyebay", "1");
    login("alice");
    terms(true);
    EXPECT_EQ(runMain(), std::nullopt);
    EXPECT_EQ(getSetting("AcceptedTerms", ""), "1");
}

// The terms window waits for both the splash's two-second timer and the login: a 300 ms login
// still waits until tick 2000, a 5000 ms login moves it to tick 5000, and the splash unloads at
// that same tick.
TEST_F(Startup, SplashStaysTwoSecondsOrUntilTheLoginIsOver) {
    struct Case {
        std::uint32_t loginMs;
        std::uint32_t termsAt;
    };
    for (const Case c : {Case{300, 2000}, Case{5000, 5000}}) {
        SCOPED_TRACE(c.loginMs);
        // Both cases expect absolute ticks, so each fresh run counts ticks from zero again.
        newRun();
        saveSetting("AcceptedTerms", "0");
        saveSetting("importmyebay", "1");
        login("alice", "secret", "", c.loginMs);
        terms(true);
        EXPECT_EQ(runMain(), std::nullopt);
        // The terms window follows the wait for the splash window's timer.
        EXPECT_EQ(tickOf(Record::Kind::ShownModal, "frmTerms"), c.termsAt);
        EXPECT_EQ(tickOf(Record::Kind::Unloaded, "frmSplash"), c.termsAt);
        EXPECT_EQ(ui_->finish(), "");
    }
}

// bob's login brings an upgrade offer; Yes opens the setup address in the upgradeframe target, and
// Timer1 then ends the program with code 0 rather than the lambda's 7.
TEST_F(Startup, UpgradeAcceptedOpensThePageAndEndsOnTimer1) {
    saveSetting("AcceptedTerms", "1");
    saveSetting("importmyebay", "1");
    login("bob");
    ui_->expectBox({.caption = "Upgrade",
                    .text = "There is a more recent version of Kestrovane available for "
                            "installation. Do you wish to upgrade?",
                    .style = kv::ui::mb::YesNo,
                    .answer = kv::ui::id::Yes});
    std::uint32_t mainReturned = 0;
    const int code = kv::ui::runProgram([&] {
        Main();
        // Recording the tick here lets the test see the program end exactly 2000 ms after Main
        // returns.
        mainReturned = app().tickCount();
        app().run();
        return 7;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app().tickCount(), mainReturned + 2000);
    bool upgradeOpened = false;
    for (const auto& n : mainWb1().navigations())
        upgradeOpened |= n.url == kv::service::serviceUrl() + "/upgrade/setup.exe" &&
                         n.targetFrame == "upgradeframe";
    EXPECT_TRUE(upgradeOpened);
}

// The import question stays open 5000 ms, longer than Timer1's 2000 ms, so the timer ends the
// program with the box unanswered and no import request is sent.
TEST_F(Startup, Timer1EndsTheProgramWhileTheImportQuestionIsOpen) {
    saveSetting("AcceptedTerms", "1");
    login("bob");
    ui_->expectBox({.caption = "Upgrade", .answer = kv::ui::id::Yes});
    // The user leaves the question open longer than Timer1 waits.
    ui_->expectBox({.text = kImportQuestion, .answer = kv::ui::id::Yes, .after = 5000});
    EXPECT_EQ(runMain(), 0);
    const std::vector<std::string> sent = sim_.requests();
    const auto imports = std::count_if(sent.begin(), sent.end(), [](const std::string& r) {
        return r.find("&cmd=myebay&") != std::string::npos;
    });
    EXPECT_EQ(imports, 0);
    ASSERT_EQ(ui_->boxes().size(), 2u);
    // The queued Yes is never used, so the recorded answer stays 0 and the transcript shows the
    // box's result as none.
    EXPECT_EQ(ui_->boxes()[1].answer, 0); // never answered
    EXPECT_NE(ui_->transcript().find("eBay?\", style MB_YESNOCANCEL|MB_ICONQUESTION -> none"),
              std::string::npos)
        << ui_->transcript();
}

// Declining the upgrade leaves Timer1 disabled and Main returns normally.
TEST_F(Startup, UpgradeDeclinedGoesOn) {
    saveSetting("AcceptedTerms", "1");
    saveSetting("importmyebay", "1");
    login("bob");
    ui_->expectBox({.caption = "Upgrade", .answer = kv::ui::id::No});
    EXPECT_EQ(runMain(), std::nullopt);
    EXPECT_FALSE(mainForm().Timer1.enabled());
}

// Logout keeps the same main form and security object, logs in bob through the login dialog again,
// and resets per-user view state: the list empties, the paid filter is on again and its menu mark
// follows.
TEST_F(Startup, LogoutAndLoginAsAnotherUser) {
    saveSetting("AcceptedTerms", "1");
    login("alice");
    importQuestion();
    EXPECT_EQ(runMain(), std::nullopt);
    frmMain* first = &mainForm();
    kv::service::clsSecurity* session = &security();
    first->lvListView.addItem("row");
    setShowPaid(false);
    first->mnuViewPaid.setChecked(false);

    login("bob");
    ui_->expectBox({.caption = "Upgrade", .answer = kv::ui::id::No});
    // The click runs inside runProgram like Main; its exit code is not checked.
    kv::ui::runProgram([] {
        mainForm().mnuLogout.click();
        return 0;
    });
    EXPECT_EQ(&mainForm(), first);
    EXPECT_EQ(&security(), session);
    EXPECT_EQ(first->caption(), "Kestrovane (eBay: bob)");
    EXPECT_EQ(first->lvListView.itemCount(), 0);
    EXPECT_TRUE(showPaid());
    EXPECT_TRUE(first->mnuViewPaid.checked()); // the mark follows the filter
    bool bobCookie = false;
    for (const auto& c : kv::cookies::allCookies())
        if (c.name == "s") bobCookie = c.value == "BOB9876543210";
    EXPECT_TRUE(bobCookie);
}

// The cookie text loses its first two characters and the suffix is appended, so "s=ABC" gives
// "ABC" plus the suffix, while "", "s" and "s=" give the suffix alone.
TEST(StartupCookie, DataDropsTheFirstTwoCharacters) {
    struct Case {
        const char* cookie;
        std::string data;
    };
    for (const Case& c :
         {Case{"", kExpiry}, Case{"s", kExpiry}, Case{"s=", kExpiry},
          Case{"s=X", std::string("X") + kExpiry}, Case{"s=ABC", std::string("ABC") + kExpiry}}) {
        EXPECT_EQ(ebayCookieData(c.cookie), c.data) << c.cookie;
    }
}

} // namespace
} // namespace kv::app
