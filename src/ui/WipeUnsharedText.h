// SPDX-License-Identifier: MIT
// Overwrites a text's characters in place before it is let go, when no one else holds them.
#pragma once

#include <QString>

namespace Gui {

// Zeroes the whole buffer, reserved room included, when `text` is its only holder; a text that
// shares its data, or that refers to data it does not own, is left as it is. Returns whether it
// wiped. The text keeps its buffer and size; it then holds only zeros.
bool WipeUnsharedText(QString& text);

} // namespace Gui
