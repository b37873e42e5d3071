// SPDX-License-Identifier: MIT
// Whether the window has somewhere to open: without it Qt aborts the program.
#pragma once

namespace Platform {

// The one line told on standard error when the window has nowhere to open: no display is
// named, or the one named cannot be opened (DisplayOpening).
inline constexpr const char* NoDisplayMessage
    = "vornak: the window needs a display, and none is set or the one set cannot be opened (DISPLAY, "
      "WAYLAND_DISPLAY or QT_QPA_PLATFORM); `vornak --help` works without one.\n";

// True when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names somewhere the window can open.
bool DisplayNamed();

} // namespace Platform
