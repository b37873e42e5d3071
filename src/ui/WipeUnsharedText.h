// SPDX-License-Identifier: MIT
// Overwrites a text's characters in place before it is let go, when no one else holds them.
#pragma once

#include "platform/WipeMemory.h"

namespace Gui {

// The platform's, which the batch below the window uses too.
using Platform::WipeUnsharedText;

} // namespace Gui
