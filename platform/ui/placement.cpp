#include "platform/ui/placement.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace kv::ui {

void centreOnScreen(Form& form) {
    const Size screen = app().screenSize();
    // Twips are shown at the screen's pixels per inch (1440 twips an inch).
    const long long perPixelTimes96 =
        form.units() == Units::Twips ? 1440LL * 96 / app().pixelsPerInch() : 96;
    const long long width = screen.width * perPixelTimes96 / 96;
    const long long height = screen.height * perPixelTimes96 / 96;
    form.move(static_cast<int>((width - form.width()) / 2),
              static_cast<int>((height - form.height()) / 2));
}

} // namespace kv::ui
