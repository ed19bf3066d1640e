/*
 * Carries trace text to the system debugger, to a viewer window, or to both. After
 * bindStandardOutputToTrace, std::cout writes into a TraceBuffer, and each flush of that buffer
 * calls DebugOut, which trims the text to its limit and hands it to DebugToSystem and
 * DebugToViewer. The viewer receives the text through a global atom, sent with the message number
 * that DebugMsgId registers once.
 */
#include "installer/common/debug_trace.h"

#include "platform/desktop/atoms.h"
#include "platform/desktop/debug_output.h"
#include "platform/desktop/window_messages.h"
#include "platform/desktop/windows.h"

#include <array>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

namespace kv::installer {
namespace {

// The output device: a fixed buffer handed to DebugOut when full and on every sync.
class TraceBuffer : public std::streambuf {
public:
    TraceBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

protected:
    // Called when the buffer is full: the held characters go out first, then c is stored in the
    // emptied buffer; returning not_eof reports success even when c is eof.
    int_type overflow(int_type c) override {
        flush();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        flush();
        return 0;
    }

private:
    void flush() {
        const auto used = static_cast<std::size_t>(pptr() - pbase());
        if (used > 0) DebugOut(std::string_view(pbase(), used));
        // Resetting the put area after each hand-off lets the same 128 characters be reused.
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    std::array<char, kDebugBufferSize> buffer_{};
};

} // namespace

unsigned DebugMsgId() {
    static std::once_flag once;
    static unsigned id = 0;
    // call_once registers the message exactly once, even under concurrent first calls.
    std::call_once(once, [] { id = desktop::registerWindowMessage(".W_DebugMsg."); });
    return id;
}

void DebugToSystem(std::string_view text) {
    if (desktop::findWindow("DBWin") != 0) desktop::outputDebugString(text);
}

void DebugToViewer(std::string_view text) {
    const desktop::WindowHandle viewer = desktop::findWindow(".WDebug.");
    if (viewer == 0) return;
    const desktop::Atom atom = desktop::globalAddAtom(text);
    if (atom == 0) return;
    desktop::sendMessage(viewer, DebugMsgId(), 1, atom);
    desktop::globalDeleteAtom(atom);
}

void DebugOut(std::string_view buffer, int sinks) {
    if (buffer.empty()) return;
    // A zero-terminated copy of at most the limit, as the sinks take it.
    const std::string text(buffer.substr(0, std::min(buffer.size(), kDebugFlushLimit)));
    if (sinks == 0 || sinks == 1) DebugToSystem(text.c_str());
    if (sinks == 0 || sinks == 2) DebugToViewer(text.c_str());
}

void bindStandardOutputToTrace() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    DebugMsgId();
    std::cout.flush();
    // Never freed: the standard streams are flushed after static objects are destroyed.
    static TraceBuffer* const device = new TraceBuffer;
    std::cout.rdbuf(device);
    // unitbuf ends each output operation with a flush, which reaches sync and so DebugOut;
    // overflow handles text longer than the buffer within one operation.
    std::cout.setf(std::ios::unitbuf);
}

} // namespace kv::installer
