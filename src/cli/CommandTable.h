// SPDX-License-Identifier: MIT
// The table of the command line: the program's own options and its commands, each with its
// options. The help texts are built from it, and the tests check the manual page and the
// completion against it.
#pragma once

#include "cli/CommandOption.h"
#include "cli/Subcommand.h"

#include <QList>

namespace Cli {

// The options before any command: --help and --version.
const QList<CommandOption>& ProgramOptions();
extern const QCommandLineOption VersionOption;

// Every command, in the help's order. Loads the type catalogue, which the options' value
// words name.
const QList<const Subcommand*>& CommandTable();

// The command of that name, or nullptr.
const Subcommand* FindCommand(const QString& name);

} // namespace Cli
