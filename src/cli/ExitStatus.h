// SPDX-License-Identifier: MIT
// The exit statuses of a command-line run.
#pragma once

namespace Cli {

inline constexpr int ExitDone = 0;
// Writing the output failed, the reader of standard output went away, or input could not be read.
inline constexpr int ExitOutputFailed = 1;
// The run failed otherwise: the operating system's random source is missing, or an error
// the program did not expect; one line on standard error says which.
inline constexpr int ExitRunFailed = 1;
// An argument was refused; nothing was written to standard output.
inline constexpr int ExitBadArgument = 2;
// Stopped by a signal, as a shell reports a process that the signal ended: 128 and its number,
// so 130 for Ctrl+C (SIGINT) and 143 for SIGTERM.
inline constexpr int ExitAfterSignal = 128;

} // namespace Cli
