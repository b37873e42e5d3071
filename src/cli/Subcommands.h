// SPDX-License-Identifier: MIT
// The command line's commands. Each takes its own name followed by its arguments, and
// returns the run's exit status.
#pragma once

#include "cli/Streams.h"
#include "commands/PasswordMaker.h"

#include <QStringList>

namespace Cli {

// Passwords, one a line, to standard output or a file.
int RunGenerate(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword);

// The digest of a text or of standard input, as the password field shows it.
int RunMd5(const QStringList& arguments, Streams& streams);

// The catalogue of password types, one a line.
int RunTypes(const QStringList& arguments, Streams& streams);

} // namespace Cli
