// SPDX-License-Identifier: MIT
// Refusing a command line: one line on standard error and the bad-argument status.
#pragma once

#include "cli/Streams.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace Cli {

// Writes "vornak COMMAND: PROBLEM" (or "vornak: PROBLEM" for an empty command) as one line
// and returns ExitBadArgument.
int RefuseArgument(Streams& streams, const QString& command, const QString& problem);

// Gives the parser the options and parses the arguments (the first one names the command,
// as a program name would); when the parser refuses them, refuses them as above, naming the
// accepted options, and returns false.
bool ParseOrRefuse(QCommandLineParser& parser, const QList<QCommandLineOption>& options, const QStringList& arguments,
                   Streams& streams, const QString& command);

} // namespace Cli
