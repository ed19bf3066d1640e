/*
 * Plays a parsed UI script as the user of a program run on the headless backend. loadText or
 * loadFile parses the script and builds one Runner, kept in a process-wide slot. The Runner's
 * constructor hooks its blocks into the backend and controls: modal blocks run when their form is
 * shown modally, idle blocks when the program waits for the user, busy blocks after a set number
 * of busy turns, and pop-up answers when a menu pops up. Each block's actions are performed in
 * turn, and every mismatch is kept as a failure line. After the program ends, finish writes the
 * transcript, then either the failures or a success line, and turns any failure into exit code 1.
 */
#include "platform/ui/script/ui_script.h"

#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/end_program.h"
#include "platform/ui/headless/controls.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/script/internal/actions.h"
#include "platform/ui/script/internal/address.h"
#include "platform/ui/script/internal/script.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/user_controls.h"
#include "platform/ui/user_input.h"
#include "platform/ui/web_browser.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace kv::ui::script {
namespace {

using internal::Action;
using internal::Block;
using internal::integer;

// Only the exact lowercase words map, so "On" or "yes" give nullopt, which callers report as "say
// on or off".
std::optional<bool> onOff(const std::string& s) {
    if (s == "on") return true;
    if (s == "off") return false;
    return std::nullopt;
}

// How long the program's own timers run on after the script's idle blocks are used up.
constexpr std::uint32_t kNoActionGrace = 10 * 1000;

class Runner {
public:
    // Every handler registered here captures this, so the backend and controls call back into this
    // Runner for as long as they keep the handlers.
    Runner(internal::Script script, headless::HeadlessBackend& backend,
           headless::HeadlessControls& controls)
        : script_(std::move(script)), backend_(backend), controls_(controls) {
        // The used flags are sized before any handler is registered, so each handler's index i
        // lands inside them.
        modalUsed_.assign(script_.modal.size(), false);
        popupUsed_.assign(script_.popups.size(), false);
        // Each modal block is bound to its form's name and runs with the shown form as its
        // context, so its addresses resolve on that form.
        for (std::size_t i = 0; i < script_.modal.size(); ++i)
            backend_.onModal(script_.modal[i].form, [this, i](Form& f) {
                modalUsed_[i] = true;
                run(script_.modal[i], &f);
            });
        // A modal show that no block claims ends up here: it becomes a failure and the form is
        // hidden, so the program is not left waiting on it.
        backend_.setModalHandler([this](Form& f) {
            failures_.push_back("unexpected modal show of " + f.name() +
                                ": the script has no actions left for it (hidden)");
            f.hide();
        });
        // idle's result tells the backend whether the script gave the program something to do; it
        // is false once the idle blocks are used up or a modal form is still shown.
        backend_.setIdleHandler([this] { return idle(); });
        backend_.setBusyHandler([this] { busy(); });
        backend_.setNoActionGrace(kNoActionGrace);
        for (const auto& p : script_.pages)
            controls_.addPage(p.url, p.title, p.html);
        // Boxes are expected in script order; unlisted boxes get the script's other-box answer
        // only when the script gave one.
        for (const auto& b : script_.boxes)
            backend_.expectBox(b.expected);
        if (script_.otherBoxAnswer) backend_.answerUnlistedBoxes(*script_.otherBoxAnswer);
        // Each pop-up block is bound to its menu's name; the controls call it when that menu pops
        // up, and pick checks the form and chooses the item.
        for (std::size_t i = 0; i < script_.popups.size(); ++i)
            controls_.onPopup(script_.popups[i].menu, [this, i](Menu& m) {
                popupUsed_[i] = true;
                pick(script_.popups[i], m);
            });
    }

    // Failures come in a fixed order: those recorded during the run, then modal blocks never used
    // (optional ones left out), idle and busy blocks never reached, pop-ups never shown,
    // unexpected pop-ups, and last whatever the backend's finish returns. An empty result means
    // the run matched the script.
    std::string report() {
        std::string out;
        for (const auto& f : failures_)
            out += f + "\n";
        for (std::size_t i = 0; i < script_.modal.size(); ++i)
            if (!modalUsed_[i] && !script_.modal[i].optional)
                out += "line " + std::to_string(script_.modal[i].line) + ": modal show of " +
                       script_.modal[i].form + " never came\n";
        // Idle and busy blocks run strictly in order, so every block from the next index on never
        // ran.
        for (std::size_t i = idleNext_; i < script_.idle.size(); ++i)
            out += "line " + std::to_string(script_.idle[i].line) +
                   ": the program stopped waiting for the user before this idle block\n";
        for (std::size_t i = busyNext_; i < script_.busy.size(); ++i)
            out += "line " + std::to_string(script_.busy[i].line) +
                   ": the program's busy turns ended before this busy block's\n";
        for (std::size_t i = 0; i < script_.popups.size(); ++i)
            if (!popupUsed_[i])
                out += "line " + std::to_string(script_.popups[i].line) + ": pop-up menu " +
                       script_.popups[i].menu + " never shown\n";
        for (std::size_t i = 0; i < controls_.unexpectedPopups().size(); ++i)
            out += "unexpected pop-up menu " + controls_.unexpectedPopups()[i] + " (dismissed)\n";
        out += backend_.finish();
        return out;
    }

    // The backend's records, then the optional blocks never used.
    std::string transcript() const {
        std::string out = backend_.transcript();
        // Optional modal blocks left unused are noted in the transcript rather than failed,
        // stamped with the backend's tick count at the time of the call.
        for (std::size_t i = 0; i < script_.modal.size(); ++i)
            if (!modalUsed_[i] && script_.modal[i].optional)
                out += "[" + std::to_string(backend_.tickCount()) + "] optional modal block of " +
                       script_.modal[i].form + " at line " + std::to_string(script_.modal[i].line) +
                       " not used\n";
        return out;
    }

private:
    // Returns true only when it ran the next idle block. A modal form still shown, or no idle
    // block left, gives false without running anything.
    bool idle() {
        for (Form* f : app().forms())
            if (f->modal() && f->shown()) return false; // a modal show left open: stuck
        if (idleNext_ >= script_.idle.size()) return false;
        run(script_.idle[idleNext_++], nullptr);
        return true;
    }

    // A turn while the program works: the next busy block runs once its turn has come.
    void busy() {
        if (busyNext_ >= script_.busy.size()) return;
        // busyTurns_ counts calls since the last block ran: a block with turns 3 is skipped on
        // calls 1 and 2 and runs on call 3, after which the count restarts at 0. A block with
        // turns 0 or 1 runs on the first call.
        if (++busyTurns_ < script_.busy[busyNext_].turns) return;
        busyTurns_ = 0;
        run(script_.busy[busyNext_++], nullptr);
    }

    // A failing action does not stop the block: its error is recorded with the action's line, verb
    // and first argument, and the next action still runs. form is null for idle and busy blocks.
    void run(const Block& block, Form* form) {
        for (const Action& a : block.actions) {
            std::string error = perform(a, form);
            if (!error.empty())
                failures_.push_back("line " + std::to_string(a.line) + ": " + a.verb + " " +
                                    (a.args.empty() ? std::string() : a.args[0]) + ": " + error);
        }
    }

    Control* control(const std::string& address, Form* form, std::string& error) {
        return internal::findControl(address, form, error);
    }

    // error is set only when c is non-null but of another kind; for a null c, the lookup's own
    // message is kept.
    template <class T> T* as(Control* c, std::string& error, const char* what) {
        auto* t = dynamic_cast<T*>(c);
        if (c && !t) error = std::string("not ") + what;
        return t;
    }

    // "#n" addresses row n by number, or -1 when n is not a number; other text picks the first row
    // whose text equals target exactly. Callers check the range, so "#99" on a three-row list
    // fails there.
    static int row(const ListView& lv, const std::string& target) {
        if (target.starts_with("#")) {
            auto i = integer(target.substr(1));
            return i ? *i : -1;
        }
        for (int i = 0; i < lv.itemCount(); ++i)
            if (lv.text(i) == target) return i;
        return -1;
    }

    // The same "#n" rule as row; names go through the tree's own find.
    static int node(const TreeView& tv, const std::string& target) {
        if (target.starts_with("#")) {
            auto i = integer(target.substr(1));
            return i ? *i : -1;
        }
        return tv.find(target);
    }

    // Verbs that need no control are handled first. Every later verb resolves args[0] as a control
    // address on form, and fails with the lookup's message when nothing matches.
    std::string perform(const Action& a, Form* form) {
        const std::string& v = a.verb;
        std::string error;
        // refused turns a false from the user layer into this action's error; true gives the empty
        // string that means success.
        auto refused = [&](bool ok) { return ok ? std::string() : "the user could not do it"; };
        if (v == "wait") {
            auto ms = integer(a.args[0]);
            // Negative waits are rejected before the cast to unsigned, where -1 would become a
            // very long wait.
            if (!ms || *ms < 0) return "not a number of milliseconds";
            app().waitPumping(static_cast<std::uint32_t>(*ms));
            return {};
        }
        if (v == "expect") return internal::expect(a, form);
        if (v == "clipboard") {
            backend_.putClipboardText(a.args[0]);
            return {};
        }
        if (v == "press" || v == "move" || v == "release")
            return internal::mouseAction(a, form, heldButtons_);
        if (v == "resize") return internal::resizeForm(a);
        if (v == "state") return internal::setWindowState(a);
        if (v == "dump") {
            const Form* f = app().findForm(a.args[0]);
            if (!f) return "no form " + a.args[0] + " is loaded";
            for (std::string& line : internal::dump(*f))
                backend_.note(std::move(line));
            return {};
        }
        if (v == "close") {
            Form* f = app().findForm(a.args[0]);
            if (!f) return "no form " + a.args[0] + " is loaded";
            return refused(user::close(*f));
        }
        // From here on, args[0] is always a control address.
        Control* c = control(a.args[0], form, error);
        if (!c) return error;
        if (v == "set") {
            if (auto* t = dynamic_cast<TextBox*>(c)) return refused(user::typeText(*t, a.args[1]));
            if (auto* b = dynamic_cast<ComboBox*>(c)) return refused(user::typeText(*b, a.args[1]));
            return "not a text box or combo box";
        }
        if (v == "tick") {
            auto on = onOff(a.args[1]);
            if (!on) return "say on or off";
            if (auto* b = dynamic_cast<CheckBox*>(c)) return refused(user::setChecked(*b, *on));
            if (auto* o = dynamic_cast<OptionButton*>(c)) {
                // An option button can only be ticked on; asking for off is an error, not a no-op.
                if (!*on) return "an option button is cleared by choosing another";
                return refused(user::click(*o));
            }
            return "not a check box or option button";
        }
        if (v == "choose") {
            auto* l = as<ListControl>(c, error, "a combo or list box");
            if (!l) return error;
            // "#2" picks entry 2 by number, and other text is looked up with findText. Either way
            // the range check below rejects a non-number or not-found -1 and any index past the
            // end.
            int i = a.args[1].starts_with("#") ? integer(a.args[1].substr(1)).value_or(-1)
                                               : l->findText(a.args[1]);
            if (i < 0 || i >= l->listCount()) return "no entry " + a.args[1];
            return refused(user::choose(*l, i));
        }
        if (v == "click") return refused(user::click(*c));
        if (v == "dblclick") return refused(user::doubleClick(*c));
        if (v == "key") {
            auto code = integer(a.args[1]);
            // Shift defaults to 0 when only a key code is given; a third argument that is not a
            // number fails like a bad code.
            auto shift = a.args.size() > 2 ? integer(a.args[2]) : std::optional<int>(0);
            if (!code || !shift) return "key code and shift are numbers";
            return refused(user::pressKey(*c, *code, *shift));
        }
        if (v == "mouse") {
            MouseEvent e;
            if (a.args[1] == "left")
                e.button = kLeftButton;
            else if (a.args[1] == "right")
                e.button = kRightButton;
            else if (a.args[1] == "middle")
                e.button = kMiddleButton;
            else
                return "say left, right or middle";
            // A right click on a browser's page raises the page's context-menu event.
            if (auto* page = dynamic_cast<WebBrowser*>(c); page && e.button == kRightButton)
                return refused(user::rightClickPage(*page));
            return refused(user::mouseClick(*c, e));
        }
        if (v == "row" || v == "dblrow" || v == "check" || v == "column") {
            auto* lv = as<ListView>(c, error, "a list view");
            if (!lv) return error;
            if (v == "column") {
                auto i = integer(a.args[1]);
                // The column number is not range-checked here; the user layer decides whether the
                // click is taken.
                return i ? refused(user::clickColumn(*lv, *i)) : "not a column number";
            }
            int r = row(*lv, a.args[1]);
            if (r < 0 || r >= lv->itemCount()) return "no row " + a.args[1];
            if (v == "row") return refused(user::clickRow(*lv, r));
            if (v == "dblrow") return refused(user::doubleClickRow(*lv, r));
            // Only the "check" verb reaches this point, and it reads on or off from the third
            // argument.
            auto on = onOff(a.args[2]);
            if (!on) return "say on or off";
            return refused(user::checkRow(*lv, r, *on));
        }
        if (v == "menu") {
            auto* m = as<Menu>(c, error, "a menu");
            return m ? refused(user::pickMenu(*m)) : error;
        }
        if (v == "button") {
            auto* bar = as<Toolbar>(c, error, "a toolbar");
            if (!bar) return error;
            int i = bar->find(a.args[1]);
            // find returns 0 for a caption that no button has, so 0 is the not-found value here.
            if (i == 0) return "no button " + a.args[1];
            return refused(user::clickButton(*bar, i));
        }
        if (v == "node" || v == "dblnode") {
            auto* tv = as<TreeView>(c, error, "a tree view");
            if (!tv) return error;
            int n = node(*tv, a.args[1]);
            if (n < 0 || n >= tv->nodeCount()) return "no node " + a.args[1];
            return refused(v == "node" ? user::clickNode(*tv, n) : user::doubleClickNode(*tv, n));
        }
        if (v == "tab") {
            auto* ts = as<TabStrip>(c, error, "a tab strip");
            if (!ts) return error;
            auto i = integer(a.args[1]);
            return i ? refused(user::selectTab(*ts, *i)) : "not a tab number";
        }
        return "unknown action";
    }

    // The pop-up must have appeared on the script's form, compared ignoring case; otherwise that
    // is a failure and nothing is picked.
    void pick(const internal::Popup& p, Menu& menu) {
        if (!text::equalsNoCase(menu.form()->name(), p.form)) {
            failures_.push_back("line " + std::to_string(p.line) + ": pop-up menu " + p.menu +
                                " shown on " + menu.form()->name() + ", not on " + p.form);
            return;
        }
        if (p.item.empty()) return; // dismissed
        // The item is looked up by name on the pop-up's form and picked with the pop-up menu
        // passed along. A missing item and a refused pick give the same failure.
        auto* item = menu.form()->find<Menu>(p.item);
        if (!item || !user::pickMenu(*item, &menu))
            failures_.push_back("line " + std::to_string(p.line) + ": pop-up item " + p.item +
                                " could not be picked");
    }

    internal::Script script_;
    headless::HeadlessBackend& backend_;
    headless::HeadlessControls& controls_;
    // modalUsed_ and popupUsed_ line up index for index with script_.modal and script_.popups.
    std::vector<bool> modalUsed_;
    std::vector<bool> popupUsed_;
    // Indexes of the next idle and busy block to run; they only grow, so a block runs at most
    // once.
    std::size_t idleNext_ = 0;
    std::size_t busyNext_ = 0;
    int busyTurns_ = 0; // the busy turns passed since the last busy block ran
    // Shared with mouseAction across press, move and release actions, so a button pressed in one
    // action is still held in the next.
    int heldButtons_ = 0;
    std::vector<std::string> failures_;
};

// One runner per process, held in a function-local static; it is null until a script is loaded.
std::unique_ptr<Runner>& current() {
    static std::unique_ptr<Runner> runner;
    return runner;
}

} // namespace

// A parse failure leaves any current runner in place; only a parsed script replaces it.
bool loadText(std::string_view text, std::string* error) {
    std::string why;
    auto parsed = internal::parse(text, why);
    if (!parsed) {
        if (error) *error = why;
        return false;
    }
    // The previous runner is destroyed before the backend and controls are installed and the new
    // Runner registers its handlers on them.
    current().reset();
    auto& backend = headless::install();
    auto& controls = headless::installControls();
    current() = std::make_unique<Runner>(std::move(*parsed), backend, controls);
    return true;
}

bool loadFile(const std::string& path, std::string* error) {
    // The whole file is read in binary; a parse error from loadText is returned prefixed with the
    // path.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (loadText(text.str(), &why)) return true;
    if (error) *error = path + ": " + why;
    return false;
}

bool active() {
    return current() != nullptr;
}

std::string report() {
    return current() ? current()->report() : std::string();
}

std::string transcript() {
    return current() ? current()->transcript() : std::string();
}

int finish(int exitCode, std::FILE* out) {
    // Without a loaded script, the exit code passes through untouched and nothing is written.
    if (!current()) return exitCode;
    // Texts are bytes and may hold a NUL: written whole, never as C strings.
    auto write = [out](const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); };
    // report runs before transcript, so the backend's finish has already been called when the
    // transcript is taken.
    std::string failures = report();
    write("--- ui script transcript ---\n" + transcript());
    if (failures.empty()) {
        write("--- ui script: all as expected ---\n");
        return exitCode;
    }
    write("--- ui script FAILED ---\n" + failures);
    // A failed script overrides the program's own exit code with 1.
    return 1;
}

// The runner is dropped first, then the application is reset.
void resetForTests() {
    current().reset();
    kv::ui::resetForTests();
}

int runScripted(const std::function<int()>& body) {
    const char* path = std::getenv(kScriptVariable);
    // When the script variable is unset or empty, the body runs plainly. A script that cannot be
    // read or parsed stops with 1 before the body runs.
    if (!path || !*path) return runProgram(body);
    std::string error;
    if (!loadFile(path, &error)) {
        std::fprintf(stderr, "ui script: %s\n", error.c_str());
        return 1;
    }
    return finish(runProgram(body));
}

} // namespace kv::ui::script
