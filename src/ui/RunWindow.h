// SPDX-License-Identifier: MIT
// The window's run, from the toolkit's start to the end of its event loop: the body of the
// window's own program.
#pragma once

namespace Gui {

// Opens the window and runs it until it ends; the result is the exit status. Without a display,
// or without the operating system's random source, says so and returns 1 before any window
// exists.
int RunWindow(int argc, char* argv[]);

} // namespace Gui
