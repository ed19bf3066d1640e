/*
 * Turns a UI model of forms, controls and menus into wxWidgets windows, and feeds what the user
 * does in those windows back into the model. State maps each model object to its window. Model
 * changes reach widgets through propertyChanged and the form hooks, inside an Applying guard, so
 * the widgets' own echo events are not taken as user input. Toolkit events pass through deliver,
 * which reaches the model only while the widget still stands for that object; exceptions thrown
 * there are kept and rethrown from idle or pumpInput. Forms get their windows lazily on first
 * show, and text sizes are cached per font.
 */
#include "platform/ui/wx/wx_backend.h"

#include "platform/text/ansi.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control_host.h"
#include "platform/ui/control_properties.h"
#include "platform/ui/frame.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "platform/ui/pictures.h"
#include "platform/ui/text_controls.h"
#include "platform/ui/user_controls.h"
#include "platform/ui/user_input.h"
#include "platform/ui/wx/display.h"
#include "platform/ui/wx/internal/adapter.h"
#include "platform/ui/wx/internal/compact_style.h"
#include "platform/ui/wx/internal/convert.h"
#include "platform/ui/wx/internal/menu_bar.h"
#include "platform/ui/wx/internal/message_dialog.h"
#include "platform/ui/wx/internal/modal_block.h"
#include "platform/ui/wx/internal/popup_frame.h"
#include "platform/ui/wx/internal/toolkit.h"
#include "platform/ui/wx/internal/views.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv::ui::wx {

using namespace internal;

namespace {

// Maps the model's border style to toolkit frame flags, and adds stay-on-top for a top-most form.
// A border style not listed in the switch leaves only that top-most flag, or 0.
long frameStyle(const Form& form) {
    long style = 0;
    switch (form.borderStyle()) {
    case BorderStyle::None:
        style = wxBORDER_NONE;
        break;
    case BorderStyle::FixedSingle:
        style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX;
        break;
    case BorderStyle::Sizable:
        style = wxDEFAULT_FRAME_STYLE;
        break;
    case BorderStyle::FixedDialog:
        style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
        break;
    case BorderStyle::FixedToolWindow:
        style = wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW;
        break;
    case BorderStyle::SizableToolWindow:
        style = wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW;
        break;
    }
    if (form.topMost()) style |= wxSTAY_ON_TOP;
    return style;
}

// Only the two hourglass pointers count as busy; applyPointer then switches the application-wide
// busy cursor on.
bool isBusy(MousePointer p) {
    return p == MousePointer::Hourglass || p == MousePointer::ArrowHourglass;
}

} // namespace

// Per shown form: the top-level window, the menu bar (built only for a wxFrame), the canvas that
// controls are placed on, and the modal block held while the form is shown modally.
struct FormView {
    wxTopLevelWindow* top = nullptr;
    std::unique_ptr<MenuBar> menus; // frames with menus
    wxWindow* canvas = nullptr;
    std::unique_ptr<ModalBlock> modal; // while shown modally
};

// Hashes texts by view, so a measured size is found without copying the text.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Shared by every toolkit callback and backend entry point; the callbacks capture a pointer to it,
// so it lives as long as the backend.
struct WxBackend::State {
    // Result of startToolkit; entry points do nothing, or return a default, while it is false.
    bool ready = false;
    // Set only by the destructor; from then on deliver and propertyChanged ignore everything.
    bool closing = false;
    // A counter, not a flag, so nested guards (createForm calling createControl) undo correctly.
    int applying = 0;           // model changes being applied: the widgets' echoes are no input
    bool activating = false;    // the model follows a window the user brought up
    bool input = false;         // user input reached the model since the last look
    std::exception_ptr failure; // thrown by program code inside a toolkit callback
    // The control whose typed input is being delivered; propertyChanged tells apply when a change
    // targets that control.
    const Control* typing = nullptr;
    // Whether wxBeginBusyCursor is in effect, so each begin is matched by exactly one end.
    bool busy = false;
    int boxes = 0;          // message boxes open
    bool paintOnly = false; // a repaint outside the message loop: no input reaches the model
    std::map<const Form*, std::unique_ptr<FormView>> forms;
    std::map<const Widget*, wxWindow*> windows; // forms and controls shown, by model object
    // What measures texts, kept from one measure to the next, and the sizes measured per font
    // (sizing a list's columns measures every row, and a column repeats many texts).
    std::unique_ptr<wxScreenDC> measureDc;
    // Cache entry for one font at one pixel density; a density change makes a new entry, because
    // pixel sizes differ.
    struct Measured {
        Font font;
        int pixelsPerInch = 0;
        std::unordered_map<std::string, wxSize, TextHash, std::equal_to<>> sizes;
    };
    std::vector<Measured> measured;
    const Measured* measureFont = nullptr; // the font set on measureDc

    // Returns nullptr for an object that has no window now, which is how callers tell shown from
    // not shown.
    wxWindow* windowOf(const Widget* w) const {
        auto it = windows.find(w);
        return it == windows.end() ? nullptr : it->second;
    }
    FormView* view(const Form* f) const {
        auto it = forms.find(f);
        return it == forms.end() ? nullptr : it->second.get();
    }

    // Runs user input on the model when the widget still shows that model object. Program
    // code may end the program by throwing; that is kept and rethrown outside the toolkit.
    template <class F> bool deliver(const Widget* w, const wxWindow* self, F&& fn) {
        // Refuses while closing, during a paint-only yield, while the model's own changes are
        // being applied, while an earlier failure is still pending, or when the widget is no
        // longer the one mapped to w (for example a replaced widget still waiting to be
        // destroyed).
        if (closing || paintOnly || applying > 0 || failure || windowOf(w) != self) return false;
        // Set before fn runs, so idle reports input even when fn throws.
        input = true;
        try {
            fn();
        } catch (...) {
            // Since deliver refuses while failure is set, only the first exception is kept until
            // rethrow clears it.
            failure = std::current_exception();
        }
        return true;
    }
    void rethrow() {
        // Cleared before throwing, so delivery resumes after the caller has handled the exception.
        if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    }

    // Scope guard raising applying for its lifetime; every model-to-widget change in this file
    // runs under one.
    struct Applying {
        explicit Applying(State& s) : state(s) { ++state.applying; }
        ~Applying() { --state.applying; }
        Applying(const Applying&) = delete;
        Applying& operator=(const Applying&) = delete;
        State& state;
    };

    // Capped at 500 events per call, so a steady stream of events cannot keep the caller here
    // forever; then posted CallAfter calls and idle processing run once.
    void dispatchPending() {
        auto& loop = eventLoop();
        for (int i = 0; i < 500 && loop.Pending(); ++i)
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents(); // calls posted with CallAfter
        loop.ProcessIdle();               // idle events, windows to delete
    }
    // Compares the wanted state with busy, so repeated calls do not stack busy cursors.
    void applyPointer() {
        bool want = isBusy(app().mousePointer());
        if (want == busy) return;
        busy = want;
        if (want)
            wxBeginBusyCursor();
        else
            wxEndBusyCursor();
    }
    // True while any form's window is visible; idle uses it to decide whether waiting can ever
    // end.
    bool anyShown() const {
        return std::any_of(forms.begin(), forms.end(),
                           [](const auto& f) { return f.second->top && f.second->top->IsShown(); });
    }

    // Forms
    void createForm(Form& form);
    void applyForm(Form& form, FormView& v, Property property);
    void destroyForm(const Form& form);
    void bindForm(Form& form, wxTopLevelWindow* top);
    // Controls
    wxWindow* parentFor(Form& form, const Control& control);
    void createControl(Control& control);
    void destroyControl(Control& control);
    void bindControl(Control& control, wxWindow* w);
    Input inputFor(Control& control, wxWindow* w);
    void resync(Control& control, wxWindow* w);
    // The menu bar of a form's frame; nullptr for a form without one.
    MenuBar* menuBar(const Form& form) const {
        FormView* v = view(&form);
        return v ? v->menus.get() : nullptr;
    }
    void applyTabOrder(Form& form);
};

// Makes the window, canvas, controls and menus of a form the first time it is shown. A wxDialog is
// used only for a fixed dialog without menus, because the menu bar needs a wxFrame. The dialog's
// escape id is cleared, so Escape reaches the char hook in bindForm and the cancel button rather
// than closing the dialog.
void WxBackend::State::createForm(Form& form) {
    auto v = std::make_unique<FormView>();
    const long style = frameStyle(form);
    wxString title = toWx(form.caption(), form.font().charset);
    const auto controls = form.controls();
    const bool menus = std::any_of(controls.begin(), controls.end(),
                                   [](Control* c) { return dynamic_cast<Menu*>(c) != nullptr; });
    if (form.borderStyle() == BorderStyle::FixedDialog && !menus)
        v->top = new wxDialog(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style);
    else
        v->top = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style);
    v->top->SetName(wxString::FromUTF8(form.name()));
    if (auto* dialog = dynamic_cast<wxDialog*>(v->top)) dialog->SetEscapeId(wxID_NONE);
    // A framed pop-up's canvas lies inside the frame's edge.
    v->canvas = createFormCanvas(form, form.framedPopup() ? createPopupFrame(v->top) : v->top);
    // Read before v is moved into forms; the view must be registered before controls are made,
    // since createControl returns early for a form without a view.
    wxTopLevelWindow* top = v->top;
    windows[&form] = top;
    forms[&form] = std::move(v);
    Applying guard(*this);
    // Geometry and layout direction are the only form properties applied here; the rest are
    // applied when formShown or propertyChanged asks for them.
    applyForm(form, *forms[&form], Property::Geometry);
    applyForm(form, *forms[&form], Property::RightToLeft);
    // Tab strips first: the controls shown on their pages are drawn over them, whatever the
    // form's order.
    for (Control* c : form.controls())
        if (c->kind() == "TabStrip" && !windowOf(c)) createControl(*c);
    for (Control* c : form.controls())
        if (!windowOf(c)) createControl(*c);
    // Runs after every control has a widget, because controls without widgets are skipped.
    applyTabOrder(form);
    bindForm(form, top);
    // Built last, after the controls, since the bar reads the form's Menu controls.
    if (auto* frame = dynamic_cast<wxFrame*>(top)) {
        FormView& made = *forms[&form];
        made.menus = std::make_unique<MenuBar>(*frame);
        made.menus->build(form);
    }
}

// Each handler captures top, so deliver refuses events from a window that no longer stands for f.
void WxBackend::State::bindForm(Form& form, wxTopLevelWindow* top) {
    Form* f = &form;
    top->Bind(wxEVT_MENU, [this, f, top](wxCommandEvent& e) {
        MenuBar* bar = menuBar(*f);
        // An id that is not one of this bar's items is skipped on, so other handlers can still
        // take it.
        Menu* item = bar ? bar->item(e.GetId()) : nullptr;
        if (!item) return e.Skip();
        deliver(f, top, [item] { user::pickMenu(*item); });
        // The toolkit toggles a check item itself; the model's mark is the one shown.
        if ((bar = menuBar(*f))) {
            Applying guard(*this);
            bar->changed(*item, prop::Checks);
        }
    });
    top->Bind(wxEVT_CLOSE_WINDOW, [this, f, top](wxCloseEvent& e) {
        // The window never closes on its own: the close goes to the model, which hides or unloads
        // the form through formHidden or formUnloaded.
        if (e.CanVeto()) e.Veto();
        deliver(f, top, [f] { user::close(*f); });
    });
    // Shared by size and move events. It writes the model only when the window's DIP rectangle
    // differs from the model's, so a change the model itself made does not come back as a new one.
    auto geometry = [this, f, top](wxEvent& e) {
        e.Skip();
        deliver(f, top, [f, top] {
            wxRect r(top->ToDIP(top->GetPosition()), top->ToDIP(top->GetSize()));
            if (r != toPixels(f->geometry(), f->units())) f->setGeometry(fromPixels(r, f->units()));
            if (f->onPaint) f->refresh();
        });
    };
    top->Bind(wxEVT_SIZE, geometry);
    top->Bind(wxEVT_MOVE, geometry);
    // A window the user brings up leads the model's order of windows too.
    top->Bind(wxEVT_ACTIVATE, [this, f, top](wxActivateEvent& e) {
        e.Skip();
        if (!e.GetActive()) return;
        deliver(f, top, [this, f] {
            const std::vector<Form*> order = app().zOrder();
            // Nothing to do for a hidden form, an empty order, or a form already in front.
            if (!f->shown() || order.empty() || order.front() == f) return;
            // Already up: the model follows without raising it again.
            activating = true;
            f->bringToFront();
            activating = false;
        });
    });
    top->Bind(wxEVT_ICONIZE, [this, f, top](wxIconizeEvent& e) {
        e.Skip();
        // The event is copied into the closure, since fn runs within this handler but reads it
        // later.
        deliver(f, top, [f, e] {
            f->setWindowState(e.IsIconized() ? WindowState::Minimized : WindowState::Normal);
        });
    });
    top->Bind(wxEVT_MAXIMIZE, [this, f, top](wxMaximizeEvent& e) {
        e.Skip();
        deliver(f, top, [f] { f->setWindowState(WindowState::Maximized); });
    });
    // Enter presses the default button and Escape the cancel button, as on the platform;
    // Alt with a label's marked letter moves to the control after the label.
    top->Bind(wxEVT_CHAR_HOOK, [this, f, top](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        // Alt plus a letter or digit; key < 128 keeps isalnum on plain ASCII. If deliver refuses,
        // taken stays false and the key is skipped on.
        if (e.GetModifiers() == wxMOD_ALT && key < 128 && std::isalnum(key)) {
            bool taken = false;
            deliver(f, top,
                    [f, key, &taken] { taken = user::pressAccessKey(*f, static_cast<char>(key)); });
            if (!taken) e.Skip();
            return;
        }
        const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
        // Only unmodified Enter or Escape goes further.
        if ((!enter && key != WXK_ESCAPE) || e.HasAnyModifiers()) return e.Skip();
        if (enter) {
            wxWindow* focus = wxWindow::FindFocus();
            auto* text = dynamic_cast<wxTextCtrl*>(focus);
            // A focused button or a multi-line text box keeps Enter for itself.
            if (dynamic_cast<wxButton*>(focus) || (text && text->IsMultiLine())) return e.Skip();
        }
        bool has = false;
        // The key is taken only if a reachable default button (Enter) or cancel button (Escape)
        // exists; otherwise the toolkit handles it as usual.
        for (Control* c : f->controls())
            if (auto* b = dynamic_cast<CommandButton*>(c);
                b && (enter ? b->isDefault() : b->isCancel()) && b->reachable())
                has = true;
        if (!has) return e.Skip();
        deliver(f, top, [f, enter] { enter ? user::pressEnter(*f) : user::pressEscape(*f); });
    });
}

// Copies one form property from the model into the window. Callers hold an Applying guard, so the
// events these calls raise are not treated as input.
void WxBackend::State::applyForm(Form& form, FormView& v, Property property) {
    wxTopLevelWindow* top = v.top;
    switch (property) {
    case Property::Caption:
        top->SetTitle(toWx(form.caption(), form.font().charset));
        break;
    case Property::Geometry: {
        wxRect r = toPixels(form.geometry(), form.units());
        wxRect px(top->FromDIP(r.GetPosition()), top->FromDIP(r.GetSize()));
        // A zero or negative size, as in a form with no geometry yet, falls back to 400 by 300
        // DIPs.
        if (px.width <= 0 || px.height <= 0) px.SetSize(top->FromDIP(wxSize(400, 300)));
        // Set only when it differs, so the size event raised here does not cause another round.
        if (top->GetRect() != px) top->SetSize(px);
        break;
    }
    case Property::Enabled:
        top->Enable(form.enabled());
        break;
    case Property::WindowState:
        // Normal restores only a window that is iconized or maximized, so a normal window is left
        // untouched.
        if (form.windowState() == WindowState::Minimized)
            top->Iconize(true);
        else if (form.windowState() == WindowState::Maximized)
            top->Maximize(true);
        else if (top->IsIconized() || top->IsMaximized())
            top->Restore();
        break;
    case Property::TopMost:
    case Property::BorderStyle:
        // Both properties are encoded in the frame style flags, so they are applied together.
        top->SetWindowStyleFlag(frameStyle(form));
        break;
    case Property::FullScreen:
        // Only while shown; formShown applies full screen when the window appears.
        if (top->IsShown()) top->ShowFullScreen(form.fullScreen());
        break;
    case Property::ZOrder: {
        // While activating, the window is already in front, so it is not moved again.
        if (!top->IsShown() || activating) break;
        // Placed below a window that is not top-most: lowered; otherwise brought up.
        const std::vector<Form*> order = app().zOrder();
        auto at = std::find(order.begin(), order.end(), &form);
        // Lowered only when the form is not first and the form just above it is not top-most. With
        // order [A, F] and A not top-most, F is lowered; if A is top-most, or F is first, F is
        // raised.
        if (at != order.end() && at != order.begin() && !(*(at - 1))->topMost())
            top->Lower();
        else
            top->Raise();
        break;
    }
    case Property::BackColor:
        // The model's button-face colour means the toolkit's own default background.
        v.canvas->SetBackgroundColour(form.backColor() == kButtonFace ? wxNullColour
                                                                      : toColour(form.backColor()));
        v.canvas->Refresh();
        break;
    case Property::MousePointer:
        v.canvas->SetCursor(toCursor(form.mousePointer()));
        break;
    case Property::RightToLeft:
        top->SetLayoutDirection(form.rightToLeft() ? wxLayout_RightToLeft : wxLayout_LeftToRight);
        break;
    case Property::Focus:
        // Focus moves only when the active control has a widget that does not already hold the
        // focus.
        if (wxWindow* w = windowOf(form.activeControl()); w && wxWindow::FindFocus() != w)
            w->SetFocus();
        break;
    default:
        break;
    }
}

// Removes the form's view and every window entry for it and its descendants before destroying, so
// events raised during teardown find no mapping and deliver refuses them. Destroy is the toolkit's
// deferred deletion.
void WxBackend::State::destroyForm(const Form& form) {
    auto it = forms.find(&form);
    if (it == forms.end()) return;
    std::unique_ptr<FormView> v = std::move(it->second);
    forms.erase(it);
    v->top->Hide();
    v->modal.reset();
    for (auto w = windows.begin(); w != windows.end();) {
        if (w->second == v->top || wxGetTopLevelParent(w->second) == v->top)
            w = windows.erase(w);
        else
            ++w;
    }
    v->top->Destroy();
}

// Creates the container's widget first when it has none yet, recursively up the chain; falls back
// to the form's canvas. The form must already have a view, since its canvas is read without a
// check.
wxWindow* WxBackend::State::parentFor(Form& form, const Control& control) {
    if (Control* container = control.container()) {
        if (!windowOf(container)) createControl(*container);
        if (wxWindow* w = windowOf(container)) return w;
    }
    return view(&form)->canvas;
}

// Does nothing for a form without a view or when createWindow makes no widget; in both cases no
// entry is added.
void WxBackend::State::createControl(Control& control) {
    Form& form = *control.form();
    FormView* v = view(&form);
    if (!v) return;
    Applying guard(*this);
    wxWindow* w = createWindow(control, parentFor(form, control));
    if (!w) return;
    windows[&control] = w;
    bindControl(control, w);
    // Controls held by this one (a frame made again) move into its new widget.
    for (Control* c : form.controls()) {
        wxWindow* cw = windowOf(c);
        if (c->container() == &control && cw && cw->GetParent() != w) {
            cw->Reparent(w);
            apply(*c, cw, Property::Geometry);
        }
    }
}

// The entry is erased before the children move, so events from the old widget are refused from
// here on.
void WxBackend::State::destroyControl(Control& control) {
    wxWindow* w = windowOf(&control);
    if (!w) return;
    windows.erase(&control);
    Applying guard(*this);
    // Widgets of other controls inside this one move to their own container first.
    for (Control* c : control.form()->controls()) {
        wxWindow* cw = windowOf(c);
        if (cw && cw->GetParent() == w && c != &control) {
            cw->Reparent(parentFor(*control.form(), *c));
            apply(*c, cw, Property::Geometry);
        }
    }
    w->Hide();
    // Not deleted at once: the widget may be the one whose event is being handled.
    wxTheApp->ScheduleForDestruction(w);
}

// Puts the model's value and list index back into the widget, undoing what the widget did on its
// own; skipped if the widget has been replaced.
void WxBackend::State::resync(Control& control, wxWindow* w) {
    if (windowOf(&control) != w) return;
    Applying guard(*this);
    apply(control, w, Property::Value);
    apply(control, w, Property::ListIndex);
}

// Binds the events every control shares, then hands the kind's adapter an Input for what that kind
// raises.
void WxBackend::State::bindControl(Control& control, wxWindow* w) {
    Control* c = &control;
    const Adapter* adapter = adapterFor(control.kind());
    // For these kinds a click is raised on left-button release, after mouseUp has accepted the
    // release.
    const bool clicksOnRelease = adapter && adapter->clicksOnRelease;
    // Common: mouse, focus and keys.
    w->Bind(wxEVT_ENTER_WINDOW, [this, c, w](wxMouseEvent& e) {
        e.Skip();
        deliver(c, w, [c] { user::mouseEnter(*c); });
    });
    w->Bind(wxEVT_LEAVE_WINDOW, [this, c, w](wxMouseEvent& e) {
        e.Skip();
        deliver(c, w, [c] { user::mouseLeave(*c); });
    });
    auto down = [this, c, w](wxMouseEvent& e) {
        e.Skip();
        deliver(c, w, [c, e] { user::mouseDown(*c, mouseEvent(e, c->form()->units())); });
    };
    auto up = [this, c, w, clicksOnRelease](wxMouseEvent& e) {
        e.Skip();
        deliver(c, w, [c, e, clicksOnRelease] {
            if (!user::mouseUp(*c, mouseEvent(e, c->form()->units()))) return;
            if (e.GetEventType() == wxEVT_LEFT_UP && clicksOnRelease) user::click(*c);
        });
    };
    // Kinds whose adapter handles mouse events itself get no common down, up or move bindings.
    if (!adapter || !adapter->ownMouseEvents) {
        for (auto type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
            w->Bind(type, down);
        for (auto type : {wxEVT_LEFT_UP, wxEVT_RIGHT_UP, wxEVT_MIDDLE_UP})
            w->Bind(type, up);
        // Moves reach only a control that handles them (a divider being dragged).
        w->Bind(wxEVT_MOTION, [this, c, w](wxMouseEvent& e) {
            e.Skip();
            if (!c->onMouseMove) return;
            deliver(c, w, [c, e] { user::mouseMove(*c, mouseEvent(e, c->form()->units())); });
        });
    }
    w->Bind(wxEVT_LEFT_DCLICK, [this, c, w](wxMouseEvent& e) {
        e.Skip();
        if (c->onDblClick)
            deliver(c, w, [c] {
                // Reachability is checked inside, at delivery time, not when the event is bound.
                if (c->reachable()) c->onDblClick();
            });
    });
    w->Bind(wxEVT_SET_FOCUS, [this, c, w](wxFocusEvent& e) {
        e.Skip();
        deliver(c, w, [c] { c->setFocus(); });
    });
    auto key = [this, c, w](wxKeyEvent& e) {
        const bool isDown = e.GetEventType() == wxEVT_KEY_DOWN;
        const auto& handler = isDown ? c->onKeyDown : c->onKeyUp;
        // A form with key preview sees the key first and may swallow it.
        Form* owner = c->form();
        const std::function<void(int&, int)>* preview = nullptr;
        if (owner && owner->keyPreview()) preview = isDown ? &owner->onKeyDown : &owner->onKeyUp;
        if (preview && !*preview) preview = nullptr;
        int code = virtualKey(e);
        // Nothing runs for a key without a virtual key code or when neither handler is set; the
        // toolkit keeps the key.
        if ((!handler && !preview) || code == 0) return e.Skip();
        deliver(c, w, [&] {
            if (!c->reachable()) return;
            if (preview) (*preview)(code, shiftState(e));
            if (code != 0 && handler) handler(code, shiftState(e));
        });
        if (code != 0) e.Skip(); // a handler that clears the key code swallows the key
    };
    w->Bind(wxEVT_KEY_DOWN, key);
    w->Bind(wxEVT_KEY_UP, key);
    w->Bind(wxEVT_CHAR, [this, c, w](wxKeyEvent& e) {
        wxChar ch = e.GetUnicodeKey();
        if (!c->onKeyPress || ch == WXK_NONE || e.HasAnyModifiers() & ~wxMOD_SHIFT) return e.Skip();
        // Control characters pass through as they are; others are converted to the control's
        // charset, and one that needs more than one byte is left to the toolkit.
        std::string ansi = ch < 32 ? std::string(1, static_cast<char>(ch))
                                   : fromWx(wxString(ch), c->font().charset);
        if (ansi.size() != 1) return e.Skip();
        const int original = static_cast<unsigned char>(ansi[0]);
        int ascii = original;
        deliver(c, w, [&] {
            if (c->reachable()) c->onKeyPress(ascii);
        });
        // An unchanged character is typed by the toolkit as usual; a changed one is not skipped,
        // so the original is dropped.
        if (ascii == original) return e.Skip();
        // A handler that changed the character types its own instead (or none for 0).
        auto* text = dynamic_cast<wxTextCtrl*>(w);
        // Only printable single-byte characters are written, and only into text boxes; 0 or any
        // other value types nothing.
        if (ascii > 31 && ascii < 256 && text)
            text->WriteText(toWx(std::string(1, static_cast<char>(ascii)), c->font().charset));
    });

    // What the kind raises.
    if (adapter && adapter->bind) adapter->bind(control, w, inputFor(control, w));
}

// Builds the callbacks an adapter uses; each captures c and w, so it acts only while w is still
// c's widget. deliverTyped marks c as typing only for the length of the delivery. applyLater
// defers an apply until after the current event.
Input WxBackend::State::inputFor(Control& control, wxWindow* w) {
    Control* c = &control;
    Input out;
    out.deliver = [this, c, w](const std::function<void()>& fn) { return deliver(c, w, fn); };
    out.deliverTyped = [this, c, w](const std::function<void()>& fn) {
        typing = c;
        bool ran = deliver(c, w, fn);
        typing = nullptr;
        return ran;
    };
    out.resync = [this, c, w] { resync(*c, w); };
    out.applyLater = [this, c, w](Property property) {
        wxTheApp->CallAfter([this, c, w, property] {
            if (windowOf(c) != w) return;
            Applying guard(*this);
            apply(*c, w, property);
        });
    };
    return out;
}

// Sorts by tab index; stable_sort keeps the form's order for equal indexes. Among widgets with the
// same parent, each is placed after the one before it: indexes 2, 0, 1 give the order 0, 1, 2.
void WxBackend::State::applyTabOrder(Form& form) {
    std::vector<Control*> order = form.controls();
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    std::map<wxWindow*, wxWindow*> last; // per parent widget: the widget last placed
    for (Control* c : order) {
        wxWindow* w = windowOf(c);
        if (!w) continue;
        // The toolkit cannot take this back. A container that holds controls is left as it
        // is: refusing the keyboard there would take its controls out of the cycle too.
        if (!c->tabStop() && w->GetChildren().empty()) w->DisableFocusFromKeyboard();
        // A reference into the map, so assigning prev records this widget for its parent.
        wxWindow*& prev = last[w->GetParent()];
        if (prev) w->MoveAfterInTabOrder(prev);
        prev = w;
    }
}

// ---------------------------------------------------------------------------------------

WxBackend::WxBackend() : state_(std::make_unique<State>()) {
    // Every other entry point checks this before touching the toolkit.
    state_->ready = startToolkit();
}

// closing is set first, so no callback reaches the model during teardown.
WxBackend::~WxBackend() {
    State& s = *state_;
    s.closing = true;
    if (!s.ready) return;
    if (s.busy) wxEndBusyCursor();
    s.measureDc.reset();
    // The model's forms may be gone already: only the toolkit's windows are touched.
    for (auto& [form, v] : s.forms) {
        v->top->Hide();
        v->modal.reset();
        v->top->Destroy();
    }
    s.forms.clear();
    s.windows.clear();
    // Destroy only schedules deletion; this idle pass carries it out before the backend is gone.
    eventLoop().ProcessIdle(); // deletes the windows now
}

bool WxBackend::ready() const {
    return state_->ready;
}

wxWindow* WxBackend::window(const Widget& widget) const {
    return state_->windowOf(&widget);
}

// Milliseconds truncated to 32 bits; the count wraps after about 49.7 days, which idle's signed
// difference allows for.
std::uint32_t WxBackend::tickCount() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Waits in slices of at most 50 ms. Returns true once input reached the model, thread calls are
// pending, or the deadline has passed; returns false at once with no deadline, no shown window and
// no open message box.
bool WxBackend::idle(const IdleRequest& request) {
    State& s = *state_;
    if (!s.ready) return false;
    s.applyPointer();
    auto& loop = eventLoop();
    for (;;) {
        unsigned long timeout = 50;
        if (request.until) {
            // The signed difference survives wraparound: a deadline of 10 reached from a count of
            // 4294967290 gives 16 ms left.
            auto left = static_cast<std::int32_t>(*request.until - tickCount());
            if (left <= 0) {
                s.dispatchPending();
                s.rethrow();
                return true;
            }
            // Never longer than the time left, so the deadline is not overslept.
            timeout = std::min<unsigned long>(timeout, static_cast<unsigned long>(left));
        } else if (!s.anyShown() && s.boxes == 0) {
            return false; // no window, no timer: nothing can arrive
        }
        loop.DispatchTimeout(timeout);
        s.dispatchPending();
        s.rethrow();
        if (std::exchange(s.input, false) || app().threadCallsPending()) return true;
    }
}

// One pass without waiting; reports and clears whether input reached the model.
bool WxBackend::pumpInput() {
    State& s = *state_;
    if (!s.ready) return false;
    s.applyPointer();
    s.dispatchPending();
    s.rethrow();
    return std::exchange(s.input, false);
}

// Handles only UI-category events such as painting; paintOnly makes deliver refuse anything that
// still arrives. The guard also keeps it from nesting.
void WxBackend::repaint() {
    State& s = *state_;
    if (!s.ready || s.paintOnly) return;
    s.paintOnly = true;
    // The toolkit keeps the user's input (and timers) of the meantime for the loop.
    eventLoop().YieldFor(wxEVT_CATEGORY_UI);
    s.paintOnly = false;
}

// Creates the form's windows on first show. The modal block is made only once per modal showing
// and is released by formHidden.
void WxBackend::formShown(Form& form, ShowMode mode) {
    State& s = *state_;
    if (!s.ready) return;
    if (!s.view(&form)) s.createForm(form);
    FormView& v = *s.view(&form);
    State::Applying guard(s);
    if (mode == ShowMode::Modal && !v.modal) v.modal = std::make_unique<ModalBlock>(v.top);
    v.top->Show();
    v.top->Raise();
    showFocus(v.top);
    if (form.fullScreen()) v.top->ShowFullScreen(true);
    if (form.windowState() != WindowState::Normal) s.applyForm(form, v, Property::WindowState);
    // As on the platform, a window shown without a focus gives it to its first tab stop.
    if (const auto order = form.tabOrder(); !form.activeControl() && !order.empty())
        order.front()->setFocus();
    s.applyForm(form, v, Property::Focus);
}

// Hiding keeps the windows, so a later show reuses them.
void WxBackend::formHidden(Form& form) {
    State& s = *state_;
    FormView* v = s.view(&form);
    if (!v) return;
    State::Applying guard(s);
    v->top->Hide();
    v->modal.reset();
}

// Under a guard, so the events raised while hiding and destroying are not taken as input.
void WxBackend::formUnloaded(Form& form) {
    State::Applying guard(*state_);
    state_->destroyForm(form);
}

// Before the form is first shown nothing is made; createForm builds every control and the menus
// then.
void WxBackend::controlAdded(Control& control) {
    State& s = *state_;
    if (!s.view(control.form())) return;
    if (auto* menu = dynamic_cast<Menu*>(&control)) {
        if (MenuBar* bar = s.menuBar(*control.form())) {
            State::Applying guard(s);
            bar->added(*menu);
        }
        return;
    }
    s.createControl(control);
    s.applyTabOrder(*control.form());
}

// Menu items leave the menu bar; other controls lose their widgets.
void WxBackend::controlRemoved(Control& control) {
    if (auto* menu = dynamic_cast<Menu*>(&control)) {
        if (MenuBar* bar = state_->menuBar(*control.form())) {
            State::Applying guard(*state_);
            bar->removed(*menu);
        }
        return;
    }
    state_->destroyControl(control);
}

// Routes one model change: forms to applyForm, menu items to the menu bar, changes that need a new
// widget to a destroy and create, tab order to applyTabOrder, and everything else to apply on the
// existing widget.
void WxBackend::propertyChanged(Widget& widget, Property property) {
    State& s = *state_;
    if (s.closing || !s.ready) return;
    if (auto* form = dynamic_cast<Form*>(&widget)) {
        if (FormView* v = s.view(form)) {
            State::Applying guard(s);
            s.applyForm(*form, *v, property);
        }
        return;
    }
    auto& control = static_cast<Control&>(widget);
    if (!s.view(control.form())) return;
    if (auto* menu = dynamic_cast<Menu*>(&control)) {
        if (MenuBar* bar = s.menuBar(*control.form())) {
            State::Applying guard(s);
            bar->changed(*menu, property);
        }
        return;
    }
    wxWindow* w = s.windowOf(&control);
    // Checked before w is tested, so a control without a widget can still get one here.
    if (property == Property::Container || needsNewWindow(control, property)) {
        s.destroyControl(control);
        s.createControl(control);
        s.applyTabOrder(*control.form());
        return;
    }
    if (property == Property::TabOrder) return s.applyTabOrder(*control.form());
    if (!w) return;
    State::Applying guard(s);
    apply(control, w, property, s.typing == &control);
}

// A form paints on its canvas, so the canvas is what is refreshed.
void WxBackend::painted(Widget& widget, const Surface&) {
    if (wxWindow* w = state_->windowOf(&widget)) {
        if (auto* form = dynamic_cast<Form*>(&widget)) w = state_->view(form)->canvas;
        w->Refresh();
    }
}

// wxID_NONE when the form has no menu bar.
int WxBackend::menuId(const Menu& menu) const {
    MenuBar* bar = state_->menuBar(*menu.form());
    return bar ? bar->id(menu) : wxID_NONE;
}

// Shows nothing unless the form's window is visible. The popup's item ids are released once the
// menu has closed; a dismissed menu returns an id not in ids, so nothing is picked.
void WxBackend::popupMenu(Menu& menu) {
    State& s = *state_;
    FormView* v = s.ready ? s.view(menu.form()) : nullptr;
    if (!v || !v->top->IsShown()) return;
    std::map<int, Menu*> ids;
    std::unique_ptr<wxMenu> popup(buildPopup(menu, ids));
    int picked = v->top->GetPopupMenuSelectionFromUser(*popup);
    for (auto& [id, item] : ids)
        wxWindow::UnreserveControlId(id);
    if (auto it = ids.find(picked); it != ids.end()) user::pickMenu(*it->second, &menu);
}

// Without the toolkit the style's default answer is returned. A hidden owner is dropped as parent.
int WxBackend::messageBox(const MessageBoxRequest& request) {
    State& s = *state_;
    if (!s.ready) return defaultAnswer(request.style);
    wxWindow* parent = request.owner ? s.windowOf(request.owner) : nullptr;
    if (parent && !parent->IsShown()) parent = nullptr;
    // The program's loop runs while the box is open: its timers tick and posted calls run;
    // its windows take no input, the box having disabled them.
    return showMessageBox(parent, request, [&s](const std::function<bool()>& answered) {
        // While boxes is above zero, idle keeps waiting even with no window shown; the guard below
        // undoes it however the loop ends.
        ++s.boxes;
        struct Closed {
            State& state;
            ~Closed() { --state.boxes; }
        } closed{s};
        while (!answered()) {
            // Program messages are pumped first; when none are waiting, the loop idles up to 50 ms
            // before checking the answer again.
            if (app().pumpMessage()) continue;
            app().idleUntil(app().tickCount() + 50);
        }
    });
}

// Does nothing when the clipboard cannot be opened.
void WxBackend::setClipboardText(const std::string& text) {
    if (!state_->ready || !wxTheClipboard->Open()) return;
    wxTheClipboard->SetData(new wxTextDataObject(toWx(text)));
    wxTheClipboard->Close();
}

// Returns an empty string when the clipboard cannot be opened or holds no text.
std::string WxBackend::clipboardText() {
    if (!state_->ready || !wxTheClipboard->Open()) return {};
    std::string out;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) out = fromWx(data.GetText(), 0, true);
    }
    wxTheClipboard->Close();
    return out;
}

// Measured in DIPs, then into the form's units; a framed pop-up loses the frame's edge on both
// sides of each axis.
std::optional<Size> WxBackend::clientSize(const Form& form) {
    FormView* v = state_->view(&form);
    if (!v || !v->top) return std::nullopt;
    wxSize size = v->top->ToDIP(v->top->GetClientSize());
    if (form.framedPopup()) size.DecBy(2 * kPopupFrameWidth);
    return Size{fromPixels(size.GetWidth(), form.units()),
                fromPixels(size.GetHeight(), form.units())};
}

// Measures on a kept screen DC, with sizes cached per font and density. At most 16 fonts are kept,
// and at most 100000 texts per font; each limit clears its cache when reached.
Size WxBackend::measureText(std::string_view text, const Font& font) {
    State& s = *state_;
    if (!s.ready) return Backend::measureText(text, font);
    const int ppi = internal::pixelsPerInch();
    auto same = [&](const State::Measured& m) { return m.font == font && m.pixelsPerInch == ppi; };
    auto it = std::find_if(s.measured.begin(), s.measured.end(), same);
    if (it == s.measured.end()) {
        if (s.measured.size() >= 16) s.measured.clear(); // a few fonts are in use at a time
        // measureFont is compared by address, and push_back may move the entries or reuse a
        // cleared one's address, so it is reset before adding.
        s.measureFont = nullptr;
        s.measured.push_back({font, ppi, {}});
        it = s.measured.end() - 1;
    }
    auto& sizes = it->sizes;
    if (const auto found = sizes.find(text); found != sizes.end())
        return Size{found->second.GetWidth(), found->second.GetHeight()};
    if (!s.measureDc) s.measureDc = std::make_unique<wxScreenDC>();
    // SetFont runs only when the cache entry differs from the one last set.
    if (s.measureFont != &*it) {
        s.measureDc->SetFont(toFont(font));
        s.measureFont = &*it;
    }
    const wxSize extent = s.measureDc->GetTextExtent(toWx(text, font.charset));
    if (sizes.size() >= 100000) sizes.clear();
    sizes.emplace(std::string(text), extent);
    return Size{extent.GetWidth(), extent.GetHeight()};
}

// The app is given the value internal reports back, not the argument.
void setPixelsPerInch(int pixelsPerInch) {
    internal::setPixelsPerInch(pixelsPerInch);
    app().setPixelsPerInch(internal::pixelsPerInch());
}

// True when either variable is set and non-empty.
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Without a host given, a plain ControlHost serves pages and cookies.
PopupHost::PopupHost(std::unique_ptr<ControlHost> pages)
    : pages_(pages ? std::move(pages) : std::make_unique<ControlHost>()) {}

// Has an effect only when the installed backend is a WxBackend.
void PopupHost::popupMenu(Menu& menu) {
    if (auto* backend = dynamic_cast<WxBackend*>(&app().backend())) backend->popupMenu(menu);
}

// Page and cookie calls are passed to the held host unchanged.
std::optional<WebPage> PopupHost::fetchPage(const std::string& url) {
    return pages_->fetchPage(url);
}

std::vector<WebCookie> PopupHost::pageCookies() {
    return pages_->pageCookies();
}

void PopupHost::keepPageCookie(const WebCookie& cookie) {
    pages_->keepPageCookie(cookie);
}

void PopupHost::dropPageCookie(const WebCookie& cookie) {
    pages_->dropPageCookie(cookie);
}

// Resets the application before making the backend; returns nullptr, with nothing installed, when
// the toolkit does not start. Screen metrics are taken from the real display when they can be
// read.
WxBackend* install(int pixelsPerInch) {
    resetApplication();
    auto backend = std::make_unique<WxBackend>();
    if (!backend->ready()) return nullptr;
    internal::setPixelsPerInch(pixelsPerInch);
    WxBackend* ref = backend.get();
    app().setBackend(std::move(backend));
    // Real windows are placed on the display: its size and work area are the screen's.
    if (const std::optional<DisplayMetrics> display = displayMetrics())
        app().setScreen(display->size, display->workArea);
    app().setPixelsPerInch(pixelsPerInch);
    setControlHost(std::make_unique<PopupHost>());
    return ref;
}

} // namespace kv::ui::wx
