#pragma once
// The one session object of the run, through which every request to the service goes.

#include "client/service/security.h"

namespace kv::app {

// The session object, made on first use and kept until the program ends.
kv::service::clsSecurity& security();
// The session's boxes, pumping and program end on the window model (stateless, one for the
// process).
kv::service::SessionHost& windowSessionHost();

} // namespace kv::app
