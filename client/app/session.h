#pragma once
// The one session object of the run, through which every request to the service goes.

#include "client/service/security.h"

namespace kv::app {

// Text shown when a failed reply carries no message.
inline constexpr const char* kNoResponseText =
    "No response from the server. You must be connected to the Internet to use Kestrovane.";

// The session object, made on first use and kept until the program ends.
kv::service::clsSecurity& security();
// The login dialog the session asks with (frmLogin, loaded on first use; frm_login_prompt.cpp).
kv::service::CredentialsPrompt& loginDialog();
// The session's boxes, pumping and program end on the window model (stateless, one for the
// process).
kv::service::SessionHost& windowSessionHost();

} // namespace kv::app
