// SPDX-License-Identifier: MIT
// On Windows every interactive session has a desktop for the window.
#include "platform/DisplayCheck.h"

namespace Platform {

bool DisplayNamed() { return true; }

} // namespace Platform
