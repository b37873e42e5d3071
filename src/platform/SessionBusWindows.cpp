// SPDX-License-Identifier: MIT
// Windows has no session message bus: Qt's accessibility and settings speak to the system
// itself there, and there is nothing to keep from launching.
#include "platform/SessionBus.h"

namespace Platform {

void KeepSessionBusFromLaunching() {}

} // namespace Platform
