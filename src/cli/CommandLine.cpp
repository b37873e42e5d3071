// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include "cli/ArgumentText.h"
#include "cli/CommandTable.h"
#include "cli/ExitStatus.h"
#include "cli/HelpLayout.h"
#include "cli/Refusal.h"
#include "cli/WriteOrReport.h"
#include "platform/ProgramVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace Cli {
namespace {

// Reads the program's own options up to the first word that is not one, answers --help and
// --version itself, and hands that word and all after it to the command it names. The help text
// and the refusals take their command names from CommandTable, so an entry added there appears in
// both. Control leaves through one return per case, with the status of the write, of the refusal
// or of the command.
const QString ProgramCommand; // messages about the whole command line name no command

// Joins the names for running text: a, b and c become "a, b and c". The last name is taken off
// first so that it gets "and" instead of a comma, which needs a table of two names or more to read
// right.
QString CommandNames()
{
    QStringList names;
    for (const Subcommand* command : CommandTable())
        names << command->Name();
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString CommandsAccepted() { return QStringLiteral("the commands are %1 (see 'vornak --help')").arg(CommandNames()); }

QString ProgramHelp()
{
    QString help = QStringLiteral("Usage: vornak [COMMAND [OPTION...]]\n")
        + Wrapped(QStringLiteral("Makes random passwords of six types, with their MD5 digests. Without a command it "
                                 "opens the window; with one it runs without a window and without a display."))
        + QStringLiteral("\nCommands:\n");
    // The replacement below runs over the whole list text, not just the name column, so no summary
    // may hold two spaces followed by a double dash.
    QList<QCommandLineOption> commands;
    for (const Subcommand* command : CommandTable())
        commands << QCommandLineOption(QStringList{command->Name()}, command->Summary());
    // A command is listed as an option would be, without the dashes.
    help += OptionList(commands).replace(QStringLiteral("  --"), QStringLiteral("  "));
    help += QStringLiteral("'vornak COMMAND --help' tells a command's options.\n\nOptions:\n");
    QList<QCommandLineOption> options;
    for (const CommandOption& entry : ProgramOptions())
        options << entry.option;
    return help + OptionList(options)
        + QStringLiteral("\nExit status: 0 done, 1 output, input or the run failed, 2 a bad argument, 128 + N ended by "
                         "signal N.\n");
}

} // namespace

int RunCommandLine(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword)
{
    QCommandLineParser parser;
    // Everything after the command's name is the command's, to parse by its own options.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    QList<QCommandLineOption> options;
    for (const CommandOption& entry : ProgramOptions())
        options << entry.option;
    if (!ParseOrRefuse(parser, options, arguments, streams, ProgramCommand))
        return ExitBadArgument;
    // Tested before the version, so --help wins when both are given.
    if (parser.isSet(Subcommand::HelpOption))
        return WriteOrReport(streams, ProgramHelp().toUtf8(), ProgramCommand);
    if (parser.isSet(VersionOption)) {
        const QString text = QStringLiteral("%1 %2\n").arg(QLatin1String(Platform::ProgramName),
                                                           QLatin1String(Platform::ProgramVersionText));
        return WriteOrReport(streams, text.toUtf8(), ProgramCommand);
    }

    // For vornak generate --count 3 this holds generate, --count and 3: the name stays first, and
    // its options come through unparsed.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return RefuseArgument(streams, ProgramCommand, QStringLiteral("no command given; %1").arg(CommandsAccepted()));
    if (const Subcommand* command = FindCommand(positional.front()); command)
        return command->Execute(positional, streams, makePassword);
    return RefuseArgument(
        streams, ProgramCommand,
        QStringLiteral("unknown command %1; %2").arg(QuotedArgument(positional.front()), CommandsAccepted()));
}

} // namespace Cli
