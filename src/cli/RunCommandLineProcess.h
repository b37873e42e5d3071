// SPDX-License-Identifier: MIT
// The process of a command-line run: Qt Core without a display, the standard streams.
#pragma once

namespace Cli {

// Runs RunCommandLine on the process's arguments and streams, drawing passwords from the
// operating system's random source; returns the exit status for main.
int RunCommandLineProcess(int argc, char* argv[]);

} // namespace Cli
