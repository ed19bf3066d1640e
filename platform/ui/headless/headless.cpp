/*
 * Runs the UI without a screen for tests. Forms, message boxes and the event loop report to a
 * HeadlessBackend, which answers them from what the test queued and records each event. Boxes are
 * matched in order against the expected-box queue. Modal shows go to per-form callbacks or a
 * fallback. idle() moves a virtual clock straight to the deadline it is given instead of waiting,
 * and window-state changes reshape the form, saving its normal geometry while it is maximised.
 * Mismatches collect in failures_, which finish() turns into one report together with expected
 * boxes that never came.
 */
#include "platform/ui/headless/headless.h"

#include "platform/ui/control_host.h"

#include "platform/text/ansi.h"
#include "platform/text/line_escape.h"
#include "platform/ui/control_properties.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/web_browser.h"

#include <cstdio>
#include <sstream>

namespace kv::ui::headless {
namespace {

// Used both for the box that came and, with "*" for unset fields, for the one expected, so both
// halves of a mismatch message read alike; only the text has its line breaks escaped.
std::string describe(const std::string& caption, const std::string& text, unsigned style) {
    return "caption \"" + caption + "\", text \"" + text::escapeBreaks(text) + "\", style " +
           styleName(style);
}

// Whether a box of this style has a button giving that answer.
bool offers(unsigned style, int answer) {
    // When the style has no button for the answer, callers keep the style's default answer
    // instead.
    for (int i = 0; i < buttonCount(style); ++i)
        if (buttonAnswer(style, i) == answer) return true;
    return false;
}

// Modal callbacks are filed and looked up under the upper-cased name, so "frmSplash" and
// "FRMSPLASH" reach the same queue.
std::string key(const std::string& name) {
    return text::toUpper(name);
}

// "frmMain, frmSplash": the forms shown now, in load order.
std::string shownForms() {
    std::string out;
    for (const Form* f : app().forms())
        if (f->shown()) out += (out.empty() ? "" : ", ") + f->name();
    return out.empty() ? "no window" : out;
}

} // namespace

// Lines break at each CR or LF, so "\r\n" makes an empty line in between, which the trim drops;
// e.g. "  Continue?  \r\n\r\n" becomes "Continue?".
std::string plainText(const std::string& text) {
    std::string out, line;
    auto flush = [&] {
        if (const std::string_view kept = text::trimBlanks(line); !kept.empty()) {
            if (!out.empty()) out += '\n';
            out += kept;
        }
        line.clear();
    };
    for (char c : text) {
        if (c == '\r' || c == '\n')
            flush();
        else
            line += c;
    }
    // The last line has no break after it and would be lost without this flush.
    flush();
    return out;
}

void HeadlessBackend::onModal(const std::string& formName, std::function<void(Form&)> turn) {
    modal_[key(formName)].push_back(std::move(turn));
}

// Returns true when the wait may go on, because something ran or the clock moved to the deadline.
// Returns false when there is no deadline, the no-action grace is spent or the run limit has
// passed.
bool HeadlessBackend::idle(const IdleRequest& request) {
    // A thread's hand-over comes before the clock moves on (as it would in real time).
    if (app().threadCallsPending()) return true;
    if (app().threadCallsExpected()) {
        // Waits, with the argument 10000, for a thread call that is expected but not yet posted,
        // leaving the virtual clock where it is.
        app().waitForThreadCalls(10000);
        return true;
    }
    if (request.openEnded && idleHandler_ && idleHandler_()) {
        // The user acted, so the no-action grace starts again when actions next run out.
        noActionSince_.reset();
        return true;
    }
    // With no deadline to jump to there is nothing to wait for.
    if (!request.until) return false;
    if (request.openEnded && !request.modal && noActionGrace_) {
        // The grace counts from the first idle step without a user action; e.g. a grace of 5000
        // with actions out at tick 1000 ends the wait once a deadline lies past 6000.
        if (!noActionSince_) noActionSince_ = now_;
        if (*request.until - *noActionSince_ > *noActionGrace_) return false;
    }
    // Measured from request.since rather than the current tick, so the limit bounds the whole wait
    // instead of each step.
    if (request.openEnded && *request.until - request.since > runLimit_) return false;
    // The signed difference keeps the clock from going back when the deadline has passed, across
    // 32-bit wrap too; e.g. now 5000 and until 4000 give -1000 and leave now_ as it is.
    if (static_cast<std::int32_t>(*request.until - now_) > 0) now_ = *request.until;
    return true;
}

void HeadlessBackend::record(Record::Kind kind, Form& form) {
    records_.push_back(
        Record{kind, now_, form.name(), form.caption(), {}, 0, 0, false, form.geometry()});
}

// Minimised changes nothing, so a form minimised from maximised keeps the work area, and its saved
// entry still restores it when it returns to Normal.
void HeadlessBackend::applyWindowState(Form& form) {
    auto normal = normalGeometry_.find(&form);
    // The work area is in pixels and is scaled for twips forms, so the geometry is in the form's
    // own units.
    if (form.windowState() == WindowState::Maximized) {
        Rect area = app().workArea();
        if (form.units() == Units::Twips)
            area = {area.left * kTwipsPerPixel, area.top * kTwipsPerPixel,
                    area.width * kTwipsPerPixel, area.height * kTwipsPerPixel};
        // Only the first maximise saves the normal geometry; maximising again must not overwrite
        // it with the work area.
        if (normal == normalGeometry_.end()) normalGeometry_[&form] = form.geometry();
        form.setGeometry(area);
    } else if (form.windowState() == WindowState::Normal && normal != normalGeometry_.end()) {
        const Rect rect = normal->second;
        normalGeometry_.erase(normal);
        form.setGeometry(rect);
    }
}

void HeadlessBackend::propertyChanged(Widget& widget, Property property) {
    if (property == Property::WindowState) {
        // Only forms have window states; other widgets are ignored.
        if (auto* form = dynamic_cast<Form*>(&widget)) applyWindowState(*form);
        return;
    }
    if (property == Property::Caret) {
        // Hidden or shown in the box that has the focus; a caret that goes with the focus is
        // no change to record.
        auto* box = dynamic_cast<TextBox*>(&widget);
        if (box && box->hasFocus())
            note(std::string(box->caretHidden() ? "caret hidden " : "caret shown ") +
                 box->form()->name() + "." + box->displayName());
        return;
    }
    // Only a browser's navigations and commands are recorded; every other change (a list
    // fill makes one per cell) returns before the type test.
    if (property != prop::Navigate && property != prop::Command) return;
    auto* browser = dynamic_cast<WebBrowser*>(&widget);
    if (!browser) return;
    const std::string name = browser->form()->name() + "." + browser->displayName();
    // The lists are checked for entries, so a change with none records nothing.
    if (property == prop::Navigate && !browser->navigations().empty()) {
        const Navigation& n = browser->navigations().back();
        note("navigate " + name + " \"" + text::escapeBreaks(n.url) + "\" flags " +
             std::to_string(n.flags) + " frame \"" + text::escapeBreaks(n.targetFrame) + "\"");
    } else if (property == prop::Command && !browser->executed().empty()) {
        note("command " + name + " " + std::to_string(browser->executed().back()));
    }
}

void HeadlessBackend::setClipboardText(const std::string& text) {
    clipboard_ = text;
    note("clipboard \"" + text::escapeBreaks(text) + "\"");
}

void HeadlessBackend::note(std::string text) {
    Record r;
    r.kind = Record::Kind::Note;
    r.tick = now_;
    r.text = std::move(text);
    records_.push_back(std::move(r));
}

void HeadlessBackend::formShown(Form& form, ShowMode mode) {
    // Applied first, so a form maximised before it shows is recorded with its work-area geometry.
    applyWindowState(form);
    record(mode == ShowMode::Modal ? Record::Kind::ShownModal : Record::Kind::Shown, form);
}

void HeadlessBackend::formHidden(Form& form) {
    record(Record::Kind::Hidden, form);
}

void HeadlessBackend::formUnloaded(Form& form) {
    // The saved normal geometry is keyed by the form's address and is dropped with the form.
    normalGeometry_.erase(&form);
    record(Record::Kind::Unloaded, form);
}

void HeadlessBackend::modalTurn(Form& form) {
    auto it = modal_.find(key(form.name()));
    // A named queue that has run empty falls through to the fallback; with neither, the turn does
    // nothing and the form stays shown.
    if (it != modal_.end() && !it->second.empty()) {
        auto turn = std::move(it->second.front());
        it->second.pop_front();
        turn(form);
    } else if (modalFallback_) {
        modalFallback_(form);
    }
}

int HeadlessBackend::messageBox(const MessageBoxRequest& request) {
    // Numbers boxes from 1 for failure messages, counting unlisted and unexpected ones too.
    ++boxCount_;
    // The style's default button, kept whenever no expectation supplies an answer.
    int answer = defaultAnswer(request.style);
    std::uint32_t after = 0;
    std::string got = describe(request.caption, request.text, request.style);
    auto matches = [&](const ExpectedBox& e) {
        return (!e.caption || *e.caption == request.caption) &&
               (!e.text || *e.text == request.text) &&
               (!e.plainText || *e.plainText == plainText(request.text)) &&
               (!e.style || *e.style == request.style);
    };
    bool unlisted = false;
    // Tested before the queue is popped, so in this mode a box that does not match never uses up
    // an expectation.
    if (unlistedAnswer_ && (expected_.empty() || !matches(expected_.front()))) {
        unlisted = true;
        if (offers(request.style, *unlistedAnswer_)) answer = *unlistedAnswer_;
    } else if (expected_.empty()) {
        failures_.push_back("unexpected message box #" + std::to_string(boxCount_) + ": " + got +
                            " (answered " + answerName(answer) + ")");
    } else {
        // Popped even on a mismatch: in the test, the "Wrong" box uses up the "Other" expectation
        // and the third box is checked against the third.
        ExpectedBox e = std::move(expected_.front());
        expected_.pop_front();
        after = e.after;
        const bool match = matches(e);
        if (match && offers(request.style, e.answer)) {
            answer = e.answer;
        } else if (match) {
            failures_.push_back("message box #" + std::to_string(boxCount_) + " (" + got +
                                ") has no button " + answerName(e.answer) + "; answered " +
                                answerName(answer));
        } else {
            failures_.push_back("message box #" + std::to_string(boxCount_) +
                                " is not the one expected: got " + got + "; expected " +
                                describe(e.caption.value_or("*"),
                                         e.text ? *e.text : e.plainText.value_or("*"),
                                         e.style.value_or(0)));
        }
    }
    // Recorded before the user's think time, so events that the box's loop causes follow it in the
    // transcript.
    records_.push_back(Record{Record::Kind::Box, now_,
                              request.owner ? request.owner->name() : std::string(),
                              request.caption, request.text, request.style, answer, unlisted});
    if (after > 0) {
        // The user thinks: the box's own message loop runs meanwhile.
        const std::size_t at = records_.size() - 1;
        try {
            app().waitPumping(after);
        } catch (const EndProgram&) {
            // A box still open when the program ends has no answer: 0, shown as none in the
            // transcript.
            records_[at].answer = 0;
            throw;
        }
    }
    return answer;
}

void HeadlessBackend::loopStuck(const IdleRequest& request) {
    if (request.modal)
        failures_.push_back("modal show of " + request.modal->name() +
                            ": still shown, nothing pending and no user action left");
    else
        failures_.push_back("no action left: the program waits for the user with " + shownForms() +
                            " shown");
}

std::vector<Record> HeadlessBackend::boxes() const {
    std::vector<Record> out;
    for (const auto& r : records_)
        if (r.kind == Record::Kind::Box) out.push_back(r);
    return out;
}

std::string HeadlessBackend::transcript() const {
    std::ostringstream out;
    for (const auto& r : records_) {
        out << "[" << r.tick << "] ";
        const Rect& g = r.geometry;
        const auto place = [&] {
            out << " at " << g.left << "," << g.top << " size " << g.width << "x" << g.height;
        };
        switch (r.kind) {
        case Record::Kind::Shown:
            out << "show " << r.form << " \"" << r.caption << "\"";
            place();
            break;
        case Record::Kind::ShownModal:
            out << "show modal " << r.form << " \"" << r.caption << "\"";
            place();
            break;
        case Record::Kind::Hidden:
            out << "hide " << r.form;
            break;
        case Record::Kind::Unloaded:
            out << "unload " << r.form;
            break;
        case Record::Kind::Box:
            out << "box " << describe(r.caption, r.text, r.style) << " -> " << answerName(r.answer)
                << (r.unlisted ? " (not listed)" : "");
            break;
        case Record::Kind::Note:
            out << r.text;
            break;
        }
        out << "\n";
    }
    return out.str();
}

std::string HeadlessBackend::finish() {
    // Each expectation left in the queue is a box the program never showed.
    for (const auto& e : expected_)
        failures_.push_back("expected message box never shown: caption \"" +
                            e.caption.value_or("*") + "\", text \"" +
                            text::escapeBreaks(e.text ? *e.text : e.plainText.value_or("*")) +
                            "\"");
    // Cleared so a second finish() does not report them again; failures_ is kept, so earlier
    // failures do repeat.
    expected_.clear();
    std::string report;
    for (const auto& f : failures_)
        report += f + "\n";
    return report;
}

HeadlessBackend& install() {
    resetApplication();
    resetControlHost(); // no pop-up answers or pages left from an earlier run
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& ref = *backend;
    app().setBackend(std::move(backend));
    // The application owns the backend; the reference stays usable while it keeps this one.
    return ref;
}

} // namespace kv::ui::headless
