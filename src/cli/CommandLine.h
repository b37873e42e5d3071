// SPDX-License-Identifier: MIT
// The program run from a command line: vornak COMMAND [OPTION...], on injected streams.
#pragma once

#include "cli/Streams.h"
#include "commands/PasswordMaker.h"

#include <QStringList>

namespace Cli {

// The arguments as the process got them, the program's name first. Returns the exit status:
// ExitDone, ExitOutputFailed or ExitBadArgument. A refused argument writes one line to the
// error stream and nothing to the output stream. Needs a QCoreApplication.
int RunCommandLine(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword);

} // namespace Cli
