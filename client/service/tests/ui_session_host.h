#pragma once
// The session's host on the window model, as the client gives it, for the tests.

#include "client/service/session_host.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kv::service {

class UiSessionHost final : public SessionHost {
public:
    void showMessage(const std::string& text, const std::string& title, bool error) override {
        kv::ui::app().messageBox(text, kv::ui::mb::OkOnly | (error ? kv::ui::mb::IconError : 0u),
                                 title);
    }
    void pumpMessages() override { kv::ui::app().processMessages(); }
    void repaintWindows() override { kv::ui::app().backend().repaint(); }
    void endProgram() override { kv::ui::app().end(); }
};

} // namespace kv::service
