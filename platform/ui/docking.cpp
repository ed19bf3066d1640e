/*
 * Works out a form's client area and lays docked controls along its top and bottom edges.
 * clientSize uses the size the backend reports for a loaded form of the current application.
 * Otherwise it subtracts standard frame metrics from the form's outer size. arrangeDocked then
 * stacks each visible docked control that sits directly on the form inside that area, with
 * toolbars and status bars outermost.
 */
#include "platform/ui/docking.h"

#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/current.h"
#include "platform/ui/menu.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kv::ui {
namespace {

// The standard frame metrics, in pixels.
constexpr int kCaption = 19;
constexpr int kMenuBar = 19;
constexpr int kSizableBorder = 4;
constexpr int kFixedBorder = 3;

// Twips are pixels scaled by kTwipsPerPixel, so a 4-pixel border becomes 4 * kTwipsPerPixel twips.
int toUnits(int pixels, Units units) {
    return units == Units::Pixels ? pixels : pixels * kTwipsPerPixel;
}

// Only a visible menu placed directly on the form counts as a menu bar; menus inside another menu
// are its items.
bool hasMenuBar(const Form& form) {
    for (Control* c : form.controls())
        if (dynamic_cast<Menu*>(c) && !c->container() && c->visible()) return true;
    return false;
}

} // namespace

Size clientSize(const Form& form) {
    if (Application* a = internal::currentApplication(); a && form.loaded())
        if (std::optional<Size> real = a->backend().clientSize(form)) return *real;
    int border = 0;
    int top = 0;
    if (form.borderStyle() != BorderStyle::None) {
        border = form.borderStyle() == BorderStyle::Sizable ? kSizableBorder : kFixedBorder;
        top = kCaption;
    } else if (form.framedPopup()) {
        border = kFixedBorder;
    }
    if (hasMenuBar(form)) top += kMenuBar;
    // For example, a sizable form 400 pixels wide and 300 high with a menu bar has border 4 and
    // top 19 + 19, so its client area is 400 - 8 = 392 by 300 - (8 + 38) = 254. A form too small
    // for its frame clamps to 0.
    const int width = form.width() - toUnits(2 * border, form.units());
    const int height = form.height() - toUnits(2 * border + top, form.units());
    return {std::max(width, 0), std::max(height, 0)};
}

void arrangeDocked(Form& form) {
    const Size client = clientSize(form);
    int top = 0;
    int bottom = client.height;
    std::vector<Control*> docked;
    for (Control* c : form.controls())
        if (!c->container() && c->visible() && c->align() != Align::None) docked.push_back(c);
    // The window's own bars keep the edges; the other docked controls come inside them.
    std::stable_partition(docked.begin(), docked.end(), [](const Control* c) {
        return dynamic_cast<const Toolbar*>(c) || dynamic_cast<const StatusBar*>(c);
    });
    // Top controls stack downward from 0 and bottom controls upward from the client height, each
    // spanning the full client width at its own height; other alignments are collected but not
    // placed here.
    for (Control* c : docked) {
        if (c->align() == Align::Top) {
            c->setGeometry({0, top, client.width, c->height()});
            top += c->height();
        } else if (c->align() == Align::Bottom) {
            bottom -= c->height();
            c->setGeometry({0, bottom, client.width, c->height()});
        }
    }
}

} // namespace kv::ui
