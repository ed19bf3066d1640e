/*
 * Runs the window model's single message loop over a replaceable backend. Loaded forms are owned
 * in load order, and shown forms sit in a front-first z-order list. Each pumped message is one
 * posted call (thread calls included), else one paint, else backend input, else one due timer.
 * run, modal shows, waitPumping and waitForUser all loop on pumpMessage and, with nothing pending,
 * ask the backend to idle until the next timer or deadline; a false from idle ends the loop. app()
 * builds the process's instance on first use.
 */
#include "platform/ui/application.h"

#include "platform/text/ansi.h"
#include "platform/ui/control_host.h"
#include "platform/ui/end_program.h"
#include "platform/ui/internal/current.h"
#include "platform/ui/internal/null_backend.h"
#include "platform/ui/pictures.h"
#include "platform/ui/placement.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kv::ui {
namespace {

// g_app owns the instance app() hands out; g_current points to the most recently constructed live
// Application, which need not be the one g_app owns.
std::unique_ptr<Application> g_app;
Application* g_current = nullptr;

// Tick counts wrap after 2^32 ms: compare them by their signed distance.
bool reached(std::uint32_t now, std::uint32_t due) {
    // Example: now 5 and due 0xFFFFFFF0 give a distance of 21, so the due tick counts as reached;
    // swapped, the distance is -21 and it does not.
    return static_cast<std::int32_t>(now - due) >= 0;
}

// Counts a nesting level of message handling while alive.
struct Depth {
    // Restores the count on every exit from the scope, including the unwinding that end() starts.
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    int& depth;
};

} // namespace

Application* internal::currentApplication() {
    return g_current;
}

Application& app() {
    if (!g_app) g_app = std::make_unique<Application>();
    return *g_app;
}

// The old application is destroyed before the new one is built, so its forms die first and the new
// one becomes current.
void resetApplication() {
    g_app.reset();
    g_app = std::make_unique<Application>();
}

void resetForTests() {
    resetApplication();
    resetControlHost();
}

// State shared with other threads, read and written only under mutex; expected counts announced
// calls not handed over yet.
struct Application::ThreadCalls {
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::function<void()>> calls;
    int expected = 0;
};

Application::Application()
    : backend_(std::make_unique<internal::NullBackend>()),
      threadCalls_(std::make_unique<ThreadCalls>()) {
    g_current = this;
}

Application::~Application() {
    timers_.clear();
    // Cleared only while it still points here, so a newer application stays current.
    if (g_current == this) g_current = nullptr;
    // Forms die with their timers; nothing may call back into a dying application.
    loaded_.clear();
    unloaded_.clear();
}

void Application::setBackend(std::unique_ptr<Backend> backend) {
    // A null backend is ignored and the current one kept.
    if (backend) backend_ = std::move(backend);
}

Form* Application::defaultInstance(std::type_index type) const {
    // Only forms loaded through form<T>() carry a type, so forms from create() or load() are never
    // taken as default instances.
    for (const auto& l : loaded_)
        if (l.type && *l.type == type) return l.form.get();
    return nullptr;
}

Form& Application::load(std::unique_ptr<Form> form) {
    // The reference is taken before the pointer is moved away.
    Form& ref = *form;
    load(std::move(form), std::nullopt);
    return ref;
}

void Application::load(std::unique_ptr<Form> form, std::optional<std::type_index> type) {
    Form& ref = *form;
    // Stored before the load event runs, so a load handler already finds its form through forms()
    // and findForm.
    loaded_.push_back(Loaded{std::move(form), type});
    ref.markLoaded({}, true);
    backend_->formLoaded(ref);
    ref.raiseLoad({});
}

std::vector<Form*> Application::forms() const {
    std::vector<Form*> out;
    for (const auto& l : loaded_)
        out.push_back(l.form.get());
    return out;
}

Form* Application::findForm(std::string_view name) const {
    // With repeated names, the first in load order wins.
    for (const auto& l : loaded_)
        if (text::equalsNoCase(l.form->name(), name)) return l.form.get();
    return nullptr;
}

// Two passes keep the front-to-back order inside each group; example: [A, B top-most, C] gives [B,
// A, C].
std::vector<Form*> Application::zOrder() const {
    std::vector<Form*> out;
    for (Form* f : zOrder_)
        if (f->topMost()) out.push_back(f);
    for (Form* f : zOrder_)
        if (!f->topMost()) out.push_back(f);
    return out;
}

void Application::bringToFront(ModelKey, Form& form) {
    auto it = std::find(zOrder_.begin(), zOrder_.end(), &form);
    // Hidden forms are not in zOrder_, so this does nothing for them.
    if (it == zOrder_.end()) return;
    zOrder_.erase(it);
    zOrder_.insert(zOrder_.begin(), &form);
    backend_->propertyChanged(form, Property::ZOrder);
}

void Application::placeBelow(ModelKey, Form& form, Form& above) {
    if (&form == &above) return;
    auto self = std::find(zOrder_.begin(), zOrder_.end(), &form);
    auto other = std::find(zOrder_.begin(), zOrder_.end(), &above);
    // self == other + 1 means the form already sits directly below, so nothing changes. After the
    // erase, the iterator to above may be stale, so it is found again.
    if (self == zOrder_.end() || other == zOrder_.end() || self == other + 1) return;
    zOrder_.erase(self);
    zOrder_.insert(std::find(zOrder_.begin(), zOrder_.end(), &above) + 1, &form);
    backend_->propertyChanged(form, Property::ZOrder);
}

void Application::showForm(ModelKey, Form& form, ShowMode mode, Form* owner) {
    // An unloaded form is never shown; the owner is set even when the form is already visible.
    if (!form.loaded()) return;
    if (owner) form.setOwner(owner);
    if (!form.visible()) {
        if (form.centredOnScreen() && !form.shownBefore()) centreOnScreen(form);
        form.markVisible({}, true);
        // A newly shown form goes to the front, and the backend hears of it before the resize and
        // activate events run.
        zOrder_.insert(zOrder_.begin(), &form);
        backend_->formShown(form, mode);
        if (form.firstShow({})) form.raiseResize({});
        form.raiseActivate({});
        requestPaint({}, form);
        // Only picture boxes with a paint handler are queued; the form's own paint is queued just
        // above.
        for (Control* c : form.controls())
            if (auto* pic = dynamic_cast<PictureBox*>(c); pic && pic->onPaint)
                requestPaint({}, *pic);
    } else {
        bringToFront({}, form);
    }
    // A modal show loops whether the form was just shown or only brought to front.
    if (mode == ShowMode::Modal) modalLoop(form);
}

void Application::modalLoop(Form& form) {
    Depth depth(depth_);
    // Cleared however the show ends, also when the program ends from inside it.
    struct ModalFlag {
        explicit ModalFlag(Form& f) : form(f) { form.markModal({}, true); }
        ~ModalFlag() { form.markModal({}, false); }
        ModalFlag(const ModalFlag&) = delete;
        ModalFlag& operator=(const ModalFlag&) = delete;
        Form& form;
    } flag(form);
    // Messages already pending are handled before the backend gets the user's turn, and the turn
    // is skipped if they hid the form.
    processMessages();
    if (form.shown()) backend_->modalTurn(form);
    const std::uint32_t since = tickCount();
    while (form.shown()) {
        if (pumpMessage()) continue;
        IdleRequest request{nextTimerDue(), true, since, &form};
        // When nothing can arrive, the form is hidden, so the modal show ends instead of hanging.
        if (!backend_->idle(request)) {
            backend_->loopStuck(request);
            hideForm({}, form);
            break;
        }
    }
}

void Application::hideForm(ModelKey, Form& form) {
    if (!form.visible()) return;
    form.markVisible({}, false);
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &form), zOrder_.end());
    // The backend hears of the hide only while the form is loaded; unloadForm hides before
    // unloading, so it is told then too.
    if (form.loaded()) backend_->formHidden(form);
}

bool Application::unloadForm(ModelKey, Form& form, UnloadMode mode) {
    // An already unloaded form counts as a successful unload.
    if (!form.loaded()) return true;
    int cancel = 0;
    if (form.onQueryUnload) form.onQueryUnload(cancel, mode);
    if (cancel != 0) return false;
    if (form.onUnload) form.onUnload(cancel);
    if (cancel != 0) return false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const Loaded& l) { return l.form.get() == &form; });
    if (it == loaded_.end()) return true; // unloaded by its own unload event
    hideForm({}, form);
    // Its timers and paint requests are dropped, so none of them runs for the unloaded form.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Scheduled& s) { return s.timer->form() == &form; }),
                  timers_.end());
    paints_.erase(std::remove_if(paints_.begin(), paints_.end(),
                                 [&](Widget* w) { return w->form() == &form; }),
                  paints_.end());
    backend_->formUnloaded(form);
    form.markLoaded({}, false);
    // Ownership moves to unloaded_ rather than being freed, so pointers held to the form stay
    // valid.
    unloaded_.push_back(std::move(it->form));
    loaded_.erase(it);
    return true;
}

bool Application::keepRunning() const {
    // With a main form, only its being shown counts; without one, any shown loaded form keeps the
    // loop going.
    if (main_) return main_->shown();
    return std::any_of(loaded_.begin(), loaded_.end(),
                       [](const Loaded& l) { return l.form->shown(); });
}

void Application::run() {
    const std::uint32_t since = tickCount();
    while (!quit_ && keepRunning()) {
        if (pumpMessage()) continue;
        IdleRequest request{nextTimerDue(), true, since, nullptr};
        if (!backend_->idle(request)) {
            backend_->loopStuck(request);
            break;
        }
    }
    // Reset, so a later run() is not ended at once by an earlier quit().
    quit_ = false;
}

void Application::post(std::function<void()> call) {
    // Only for the loop's own thread; other threads hand calls over with postFromThread.
    posted_.push_back(std::move(call));
}

void Application::requestPaint(ModelKey, Widget& widget) {
    // A widget already queued is not added twice, so it paints once per request.
    if (std::find(paints_.begin(), paints_.end(), &widget) == paints_.end())
        paints_.push_back(&widget);
}

void Application::expectThreadCall() {
    std::lock_guard lock(threadCalls_->mutex);
    ++threadCalls_->expected;
}

void Application::postFromThread(std::function<void()> call) {
    {
        std::lock_guard lock(threadCalls_->mutex);
        threadCalls_->calls.push_back(std::move(call));
        // The count never drops below zero, so an unannounced call is still queued and run.
        if (threadCalls_->expected > 0) --threadCalls_->expected;
    }
    threadCalls_->arrived.notify_all();
}

bool Application::threadCallsExpected() const {
    std::lock_guard lock(threadCalls_->mutex);
    return threadCalls_->expected > 0;
}

bool Application::threadCallsPending() const {
    std::lock_guard lock(threadCalls_->mutex);
    return !threadCalls_->calls.empty();
}

bool Application::waitForThreadCalls(std::uint32_t ms) {
    std::unique_lock lock(threadCalls_->mutex);
    // The predicate is checked first, so with nothing outstanding this returns true at once; it
    // returns false on timeout.
    return threadCalls_->arrived.wait_for(lock, std::chrono::milliseconds(ms),
                                          [this] { return threadCalls_->expected == 0; });
}

bool Application::runPosted() {
    {
        // Thread calls join the back of posted_ under the lock; they are then run outside it, so a
        // call may post again.
        std::lock_guard lock(threadCalls_->mutex);
        for (auto& call : threadCalls_->calls)
            posted_.push_back(std::move(call));
        threadCalls_->calls.clear();
    }
    if (!posted_.empty()) {
        // Moved out and erased before the call, so the call can post more without disturbing this
        // entry.
        auto call = std::move(posted_.front());
        posted_.erase(posted_.begin());
        if (call) call();
        return true;
    }
    if (!paints_.empty()) {
        Widget* w = paints_.front();
        paints_.erase(paints_.begin());
        // A widget that is neither a form nor a picture box is dropped without painting.
        if (auto* f = dynamic_cast<Form*>(w))
            f->raisePaint({});
        else if (auto* p = dynamic_cast<PictureBox*>(w))
            p->raisePaint({});
        return true;
    }
    return false;
}

bool Application::runDueTimer(std::uint32_t now) {
    Scheduled* next = nullptr;
    for (auto& s : timers_) {
        // Takes the earliest due timer of a loaded form; equal due ticks go to the lower order,
        // that is, the one scheduled or ticked earlier.
        if (!s.timer->form()->loaded() || !reached(now, s.due)) continue;
        if (!next || static_cast<std::int32_t>(s.due - next->due) < 0 ||
            (s.due == next->due && s.order < next->order))
            next = &s;
    }
    if (!next) return false;
    Timer* timer = next->timer;
    // Re-armed from now, not from its old due tick, and before tick() runs, so a handler may
    // re-schedule it. Example: interval 100, due 1000, now 1250 gives next due 1350, with no
    // catch-up ticks.
    next->due = now + static_cast<std::uint32_t>(timer->interval());
    next->order = ++timerOrder_;
    timer->tick();
    return true;
}

bool Application::pumpMessage() {
    Depth depth(depth_);
    if (runPosted()) return true;
    if (backend_->pumpInput()) return true;
    return runDueTimer(tickCount());
}

void Application::processMessages() {
    Depth depth(depth_);
    // A single tick for the whole call, so timers re-armed here fall after it.
    const std::uint32_t now = tickCount();
    while (runPosted() || backend_->pumpInput()) {}
    // Each timer due now ticks once; a re-armed timer is due again only later.
    while (runDueTimer(now)) {}
    // Runs the calls and paints that the timers just queued.
    while (runPosted()) {}
}

std::optional<std::uint32_t> Application::nextTimerDue() const {
    std::optional<std::uint32_t> due;
    for (const auto& s : timers_) {
        // Timers of unloaded forms neither tick nor wake the loop.
        if (!s.timer->form()->loaded()) continue;
        if (!due || static_cast<std::int32_t>(s.due - *due) < 0) due = s.due;
    }
    return due;
}

bool Application::idleUntil(std::optional<std::uint32_t> until) {
    auto due = nextTimerDue();
    // The wait ends at the earlier of the deadline and the next timer; example: until 500, timer
    // due 300 gives 300.
    if (due && (!until || static_cast<std::int32_t>(*due - *until) < 0)) until = due;
    return backend_->idle(IdleRequest{until, false, tickCount(), nullptr});
}

void Application::waitPumping(std::uint32_t ms) {
    const std::uint32_t start = tickCount();
    // Unsigned difference, so a wrap of the tick count still measures the time elapsed; start + ms
    // + 1 is the first tick past the window. A false from idle ends the wait without loopStuck.
    while (tickCount() - start <= ms) {
        if (!pumpMessage() && !idleUntil(start + ms + 1)) break;
    }
}

bool Application::waitForUser(std::uint32_t ms) {
    const std::uint32_t start = tickCount();
    // Steps that follow one another without a gap are one wait: the backend's limits count
    // from its first step.
    if (!userWaitSince_ || userWaitEnd_ != start) userWaitSince_ = start;
    bool waiting = true;
    while (waiting && tickCount() - start <= ms) {
        if (pumpMessage()) continue;
        auto until = std::optional<std::uint32_t>(start + ms + 1);
        if (auto due = nextTimerDue(); due && static_cast<std::int32_t>(*due - *until) < 0)
            until = due;
        IdleRequest request{until, true, *userWaitSince_, nullptr};
        if (!backend_->idle(request)) {
            backend_->loopStuck(request);
            waiting = false;
        }
    }
    userWaitEnd_ = tickCount();
    return waiting;
}

void Application::schedule(ModelKey, Timer& timer) {
    unschedule({}, timer);
    // Re-scheduling replaces the old entry; a disabled timer or one with no positive interval
    // stays unscheduled.
    if (timer.enabled() && timer.interval() > 0)
        timers_.push_back(Scheduled{
            &timer, tickCount() + static_cast<std::uint32_t>(timer.interval()), ++timerOrder_});
}

void Application::unschedule(ModelKey, Timer& timer) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Scheduled& s) { return s.timer == &timer; }),
                  timers_.end());
}

int Application::messageBox(const MessageBoxRequest& request) {
    return backend_->messageBox(request);
}

int Application::messageBox(std::string text, unsigned style, std::string caption) {
    // The main form owns the box only while shown, and an empty caption takes the application's
    // title.
    return messageBox(MessageBoxRequest{main_ && main_->shown() ? main_ : nullptr,
                                        caption.empty() ? title_ : std::move(caption),
                                        std::move(text), style});
}

void Application::end(int exitCode) {
    // Set before the throw, so ended() is true while the stack unwinds.
    ended_ = true;
    throw EndProgram(exitCode);
}

} // namespace kv::ui
