// SPDX-License-Identifier: MIT
// The process of a command-line run: Qt Core without a display, the standard streams.
#pragma once

#include "cli/Streams.h"
#include "commands/PasswordMaker.h"

#include <QStringList>

namespace Cli {

// Runs RunCommandLineGuarded on the process's arguments and streams, drawing passwords from
// the operating system's random source; returns the exit status for main.
int RunCommandLineProcess(int argc, char* argv[]);

// RunCommandLine as the one boundary of a command-line run: whatever it throws ends the run
// with one line on the error stream, "vornak: " and the reason, and ExitRunFailed.
int RunCommandLineGuarded(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword);

} // namespace Cli
