#pragma once
// A form's design: one row per widget (the form itself included) with what the form's
// designer gave it and the member function its Click runs, applied once by applyDesign in
// the form's constructor; the form's other events are bound by name through EventBinder.
// Properties that only one kind has (a password character, a list view's mode) stay setter
// calls.

#include "platform/ui/types.h"
#include "platform/ui/widget.h"

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace kv::ui {

class Control;

// Initial states a design row can give, as bits; a bit its widget's kind has not is ignored.
enum DesignState : unsigned {
    kHidden = 1u << 0,        // not visible
    kDisabled = 1u << 1,      // not enabled
    kChecked = 1u << 2,       // a menu item, check box or option button checked
    kDefaultButton = 1u << 3, // the command button that answers Enter
    kCancelButton = 1u << 4,  // the command button that answers Escape
    kWordWrap = 1u << 5,      // a label that wraps its caption
};

// One widget's row; F is the form whose member function the widget's Click runs.
template <class F> struct DesignRow {
    Widget* widget = nullptr;
    Control* parent = nullptr;      // its container: a frame, picture box or parent menu
    const char* caption = nullptr;  // none: no caption
    Rect geometry{};                // in the form's units; all zero: none
    const char* shortcut = nullptr; // a menu item's: "Ctrl+N", "F5"
    unsigned state = 0;             // DesignState bits
    const char* text = nullptr;     // the text a text or combo box starts with
    void (F::*onClick)() = nullptr; // the form's handler of the widget's Click
};

// A row that binds no handler.
struct NoHandler {};
using Design = DesignRow<NoHandler>;

// Applies one row's design.
void applyRow(const Design& row);

// Applies the rows in order.
void applyDesign(std::initializer_list<Design> rows);

// Applies the rows in order, each widget's Click bound to its row's member of `form` once
// the row is applied (so the row's own state sets raise no handler).
template <class F>
void applyDesign(F& form, std::initializer_list<std::type_identity_t<DesignRow<F>>> rows) {
    for (const DesignRow<F>& row : rows) {
        applyRow(
            {row.widget, row.parent, row.caption, row.geometry, row.shortcut, row.state, row.text});
        if (row.widget && row.onClick)
            row.widget->onClick = [f = &form, click = row.onClick] { (f->*click)(); };
    }
}

// Binds a form's events to its member functions by name, one line each:
//     const EventBinder on(*this);
//     on(lvListView.onColumnClick, &frmMain::lvListView_ColumnClick);
// A handler takes the event's arguments, or none (the event's are then not used).
template <class F> class EventBinder {
public:
    explicit EventBinder(F& form) : form_(form) {}

    template <class R, class... Args, class Handler>
    void operator()(std::function<R(Args...)>& event, Handler handler) const {
        static_assert(std::is_member_function_pointer_v<Handler>,
                      "an event is bound to a member function of the form");
        F* form = &form_;
        if constexpr (std::is_invocable_r_v<R, Handler, F&, Args...>) {
            event = [form, handler](Args... args) -> R {
                return static_cast<R>(std::invoke(handler, *form, std::forward<Args>(args)...));
            };
        } else {
            static_assert(std::is_invocable_r_v<R, Handler, F&>,
                          "a handler takes the event's arguments or none");
            event = [form, handler](Args...) -> R {
                return static_cast<R>(std::invoke(handler, *form));
            };
        }
    }

private:
    F& form_;
};

} // namespace kv::ui
