/*
 * Owns the run's single session object and the window-based host it reports through. security()
 * builds the object on its first call and attaches the host and the login prompt before returning
 * it. Every later call returns the same object until resetSecurity destroys it; the next call
 * after that builds a new one. The host turns message, pump, repaint and end requests into calls
 * on the running application.
 */
#include "client/app/session.h"

#include "client/app/internal/reset.h"
#include "platform/ui/application.h"

#include <memory>

namespace kv::app {
namespace {

// The session's boxes, pumping and program end on the window model.
class WindowSessionHost final : public kv::service::SessionHost {
public:
    void showMessage(const std::string& text, const std::string& title, bool error) override {
        // error adds the error icon; otherwise OkOnly is used with no icon flag.
        kv::ui::app().messageBox(text, kv::ui::mb::OkOnly | (error ? kv::ui::mb::IconError : 0u),
                                 title);
    }
    void pumpMessages() override { kv::ui::app().processMessages(); }
    void repaintWindows() override { kv::ui::app().backend().repaint(); }
    void endProgram() override { kv::ui::app().end(); }
};

std::unique_ptr<kv::service::clsSecurity>& holder() {
    static std::unique_ptr<kv::service::clsSecurity> security;
    return security;
}

} // namespace

kv::service::clsSecurity& security() {
    if (!holder()) {
        // The host and the prompt are attached before the object is first returned, so every
        // caller gets an object that already has both.
        holder() = std::make_unique<kv::service::clsSecurity>();
        holder()->setHost(&windowSessionHost());
        holder()->setCredentialsPrompt(loginDialog);
    }
    return *holder();
}

kv::service::SessionHost& windowSessionHost() {
    // A single static host is shared by every session object, including those built after a reset.
    static WindowSessionHost host;
    return host;
}

void internal::resetSecurity() {
    // The object is destroyed here; the next security() call builds and sets up a new one.
    holder().reset();
}

} // namespace kv::app
