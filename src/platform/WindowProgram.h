// SPDX-License-Identifier: MIT
// Starting the window: a program of its own, so that the command line never loads the window
// system's libraries.
#pragma once

namespace Platform {

// Replaces this process by the window's program, with the same arguments and environment and
// the same process ID. Its path is WindowProgramFromProgramFolder from the folder of this
// executable as the system names it, links resolved: not from argv[0] or the PATH, which the
// caller chooses. Returns never; throws std::system_error, whose what() names the program and
// why, when the program cannot be found or started.
[[noreturn]] void StartWindowProgram(char* argv[]);

} // namespace Platform
