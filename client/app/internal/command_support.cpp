/*
 * Implements the helpers the command operations share: a scoped hourglass on the main window,
 * reading a reply's return field, showing its failure message, and sendRecord, which combines the
 * last two for one request.
 */
#include "client/app/internal/command_support.h"

#include "client/app/session.h"
#include "client/app/setting_conversions.h"
#include "platform/ui/application.h"

namespace kv::app::internal {

namespace {

void setMainPointer(kv::ui::MousePointer pointer) {
    // When there is no main form nothing changes, so a WaitCursor made before the main window
    // exists has no effect.
    if (kv::ui::Form* main = kv::ui::app().mainForm()) main->setMousePointer(pointer);
}

} // namespace

WaitCursor::WaitCursor(bool on) : on_(on) {
    if (on_) setMainPointer(kv::ui::MousePointer::Hourglass);
}

WaitCursor::~WaitCursor() {
    // Sets the default pointer, not whatever pointer was showing before the object was made.
    if (on_) setMainPointer(kv::ui::MousePointer::Default);
}

double replyReturn(kv::protocol::Hash& reply) {
    // The return field defaults to 0, so a reply without it, or with text toNumber rejects, reads
    // as failure. Any non-zero number, negative ones included, counts as success.
    return toNumber(reply.Retrieve("return", 0).text()).value_or(0);
}

void showFailure(kv::protocol::Hash& reply, const std::string& title) {
    // kNoResponseText is used only when the reply has no message field.
    kv::ui::app().messageBox(reply.Retrieve("message", kNoResponseText).text(),
                             kv::ui::mb::OkOnly | kv::ui::mb::IconError, title);
}

bool sendRecord(const std::string& command, kv::protocol::Hash& args, const std::string& title) {
    kv::protocol::Hash reply = security().queryKestrovane(command, args);
    // Success returns at once without a box; only a failed reply is reported, under the caller's
    // title.
    if (replyReturn(reply) != 0) return true;
    showFailure(reply, title);
    return false;
}

} // namespace kv::app::internal
