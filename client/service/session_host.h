#pragma once
// What the session asks of the program around it: its message boxes, a turn of the message
// loop while a request waits, and the program's end. The client implements it over its
// window model; without one the session shows nothing and waits without pumping.

#include <string>

namespace kv::service {

class SessionHost {
public:
    virtual ~SessionHost() = default;
    // A box with an OK button; error adds the critical-stop icon.
    virtual void showMessage(const std::string& text, const std::string& title, bool error) = 0;
    // Lets the message loop handle the window events pending now.
    virtual void pumpMessages() = 0;
    // Lets the windows draw themselves while a request waits, handling nothing else.
    virtual void repaintWindows() = 0;
    // Ends the program (the user cancelled the login).
    virtual void endProgram() = 0;
};

} // namespace kv::service
