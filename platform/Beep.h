#pragma once
#include "platform/PlatformExport.h"

namespace platform {

// The system's default beep. Screens use the dialog service's beep so tests can hear it;
// this is what the real service plays.
TAVIXPLATFORM_EXPORT void SystemBeep();

} // namespace platform
