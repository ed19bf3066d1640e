#pragma once
// The wx backend's shared module, opened on first use for real windows only, so that a
// program that runs headless never loads the toolkit.

#include "platform/ui/wx/module/module_api.h"

namespace kv::ui::internal {

// The module's entry points (with the toolkit's web view when `webViews`); nullptr, after a
// line on standard error, when it cannot be opened. Opened once per process: later calls
// return the module first opened.
const wx::ModuleApi* openWxModule(bool webViews);
// The module opened so far; nullptr before.
const wx::ModuleApi* openedWxModule();

} // namespace kv::ui::internal
