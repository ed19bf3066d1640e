/*
 * Checks the installer's message helpers against a headless UI backend: how escapes in message
 * text are expanded and padded, the caption, style and answer of each kind of box, how paths put
 * into a message keep their backslashes, and how waits pump form timers. Each box test installs a
 * fresh backend and queues the expected box before making the call. It then ends with finish(),
 * whose report must be empty, so any box shown without an expectation, or expected and never
 * shown, makes the test fail.
 */
#include "installer/common/messages.h"

#include "platform/ui/headless/headless.h"
#include "platform/ui/timer.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv::installer {
namespace {

using ui::headless::ExpectedBox;
// Every wrapped line gets these 20 trailing spaces before its line break.
const std::string B(20, ' ');

TEST(MessagesText, EscapesAndIndent) {
    // Both \n and <P> or <p> become CRLF and \t becomes a tab, so the trailing <p> still gives a
    // final CRLF.
    EXPECT_EQ(ExpandEscapes("a\\nb<P>c\\td<p>"), "a\r\nb\r\nc\td\r\n");
    // The last line gets the padding and a CRLF even though the input had no line break after it.
    EXPECT_EQ(IndentLines("a\r\nb"), "a" + B + "\r\nb" + B + "\r\n");
    // WrapMessage is expansion followed by indenting: one\ntwo<p>x\ty becomes three lines, each
    // padded with B and ended by CRLF.
    EXPECT_EQ(WrapMessage("one\\ntwo<p>x\\ty"),
              "one" + B + "\r\ntwo" + B + "\r\nx\ty" + B + "\r\n");
}

// One row per kind of box: call shows the box and returns the routine's result, the backend
// answers with answer, and caption and style must match what the routine passed.
struct BoxCase {
    const char* name;
    std::function<bool()> call;
    std::string caption;
    unsigned style;
    int answer;
    bool result;
};

TEST(MessagesBoxes, CaptionsStylesAndResults) {
    std::vector<BoxCase> cases = {
        {"error",
         [] {
             ErrorMessage("x");
             return true;
         },
         "Error", 16, 1, true},
        {"caption",
         [] {
             CaptionMessage("Cap", "x", 0);
             return true;
         },
         "Cap", 16, 1, true},
        {"caption rtl",
         [] {
             // With a third argument of 177 or 178 the style is 0x180010 instead of the 16 given
             // with 0, while the caption stays the same.
             CaptionMessage("Cap", "x", 177);
             return true;
         },
         "Cap", 0x180010, 1, true},
        {"caption arabic",
         [] {
             CaptionMessage("Cap", "x", 178);
             return true;
         },
         "Cap", 0x180010, 1, true},
        {"attention",
         [] {
             AttentionMessage("x");
             return true;
         },
         "Attention", 48, 1, true},
        {"yes", [] { return AskYesNo("x"); }, "Confirm", 36, 6, true},
        {"no", [] { return AskYesNo("x"); }, "Confirm", 36, 7, false},
        {"ok", [] { return AskOkCancel("x"); }, "Confirm", 33, 1, true},
        {"cancel", [] { return AskOkCancel("x"); }, "Confirm", 33, 2, false},
        {"confirm yes", [] { return ConfirmMessage("x", 3); }, "Confirm", 3, 6, true},
        {"confirm cancel", [] { return ConfirmMessage("x", 3); }, "Confirm", 3, 2, false},
    };
    // A fresh backend per case keeps one case's expectation from being met by another case's box.
    for (auto& c : cases) {
        auto& ui = ui::headless::install();
        // Every box surrounds the padded message with a blank line above and below, so x becomes
        // CRLF CRLF, x, 20 spaces, CRLF CRLF.
        ui.expectBox(ExpectedBox{c.caption, "\r\n\r\nx" + B + "\r\n\r\n", {}, c.style, c.answer});
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(ui.finish(), "") << c.name;
    }
}

TEST(MessagesBoxes, ShowMessageBoxAddsStyleBitsAndWaits) {
    auto& ui = ui::headless::install();
    ui.expectBox(
        ExpectedBox{"Error", "\r\n\r\nline" + B + "\r\ntwo" + B + "\r\n\r\n", {}, 0x52010, 1});
    // The nullptr owner gives a box that belongs to no form, which is checked below as an empty
    // form name.
    ShowErrorBox(nullptr, "line\\ntwo");
    // The call must not return before at least 100 ticks have passed.
    EXPECT_GE(ui.tickCount(), 100u);
    EXPECT_EQ(ui.finish(), "");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].form, "");
}

// A path put into a message is shown as written: its "\n" and "\t" are no escapes, while the
// message's own are expanded; every kind of box shows it so.
TEST(MessagesBoxes, PathsInAMessageKeepTheirBackslashes) {
    // Both paths contain backslash-n sequences that would turn into line breaks if they were
    // expanded.
    const std::string path = "C:\\Zeta\\more\\nope.txt", folder = "C:\\tools\\new";
    EXPECT_EQ(formatBoxText("%s<p>File not found!\\tx", {path}).expanded(),
              path + "\r\nFile not found!\tx");
    EXPECT_EQ(formatBoxText("%s and %s<p>%s", {path, folder}).expanded(),
              path + " and " + folder + "\r\n");
    // literal adds text that is kept as it is, while message adds text whose escapes are expanded.
    EXPECT_EQ(BoxText().literal(folder).message("\\n\\nGone").expanded(), folder + "\r\n\r\nGone");
    const std::function<void(const BoxText&)> kinds[] = {
        [](const BoxText& t) { ShowErrorBox(nullptr, t); },
        [](const BoxText& t) { ErrorMessage(t); },
        [](const BoxText& t) { CaptionMessage("Error", t, 0); },
    };
    for (const auto& show : kinds) {
        auto& ui = ui::headless::install();
        // plainText states the text with single line feeds and without the padding or the
        // surrounding blank lines.
        ui.expectBox(ExpectedBox{.caption = "Error", .plainText = path + "\nFile not found!"});
        show(formatBoxText("%s<p>File not found!", {path}));
        EXPECT_EQ(ui.finish(), "");
    }
}

TEST(MessagesBoxes, SurpriseAndMissingBoxesAreReported) {
    auto& ui = ui::headless::install();
    AttentionMessage("surprise");
    // The expectation is set only after the box was shown, so it is never met, and the earlier box
    // had no expectation of its own.
    ui.expectBox(ExpectedBox{"Never"});
    std::string report = ui.finish();
    EXPECT_NE(report.find("unexpected message box #1"), std::string::npos) << report;
    EXPECT_NE(report.find("never shown: caption \"Never\""), std::string::npos) << report;
}

// A form with two timers, set to 30 and 50 ticks, that log 1 or 2 each time they fire.
struct Ticker : ui::Form {
    Ticker() : ui::Form("frmTicker", ui::Units::Pixels) {
        t1.setInterval(30);
        t1.onTimer = [this] { log.push_back(1); };
        t2.setInterval(50);
        t2.onTimer = [this] { log.push_back(2); };
    }
    ui::Timer& t1 = add<ui::Timer>("Timer1");
    ui::Timer& t2 = add<ui::Timer>("Timer2");
    std::vector<int> log;
};

TEST(MessagesWaits, TimersTickInOrderDuringWaits) {
    auto& ui = ui::headless::install();
    auto& f = ui::app().form<Ticker>();
    WaitPumping(100);
    // Firing times 30, 50, 60, 90 and 100 give this order, and the wait ends one tick past 100.
    EXPECT_EQ(f.log, (std::vector<int>{1, 2, 1, 1, 2}));
    EXPECT_EQ(ui.tickCount(), 101u);
    f.log.clear();
    WaitProcessing(60); // from 101: Timer1 at 120, both at 150 (Timer2 armed first)
    EXPECT_EQ(f.log, (std::vector<int>{1, 2, 1}));
    EXPECT_FALSE(PumpMessage());
}

TEST(MessagesWaits, WaitSurvivesTickCountWrap) {
    auto& ui = ui::headless::install();
    // This starts sixteen ticks before the 32-bit count wraps.
    ui.setTickCount(0xFFFFFFF0u);
    WaitPumping(100);
    // The expected value wraps in unsigned arithmetic to 85, so the wait still lasts 101 ticks
    // across the wrap.
    EXPECT_EQ(ui.tickCount(), 0xFFFFFFF0u + 101u);
}

} // namespace
} // namespace kv::installer
