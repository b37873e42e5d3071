// SPDX-License-Identifier: MIT
// What a screen reader sees of the output box: its role and name, and Qt's text interface
// (text, character count, selection, caret, the line at an offset, the font's attribute runs).
#pragma once

namespace Gui {

// Installs the factory that gives every OutputBox its accessible interface; once per process.
void InstallOutputBoxAccessibility();

} // namespace Gui
