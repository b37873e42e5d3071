// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/Subcommands.h"
#include "cli/WriteOrReport.h"
#include "platform/ProgramVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace Cli {
namespace {

constexpr const char* ProgramHelp
    = "Usage: vornak [COMMAND [OPTION...]]\n"
      "Makes random passwords of six types, with their MD5 digests. Without a command it opens\n"
      "the window; with one it runs without a window and without a display.\n"
      "\n"
      "Commands:\n"
      "  generate   print passwords, one a line, or write them to a file\n"
      "  md5        print the MD5 digest of a text or of standard input\n"
      "  types      list the password types\n"
      "'vornak COMMAND --help' tells a command's options.\n"
      "\n"
      "Options:\n"
      "  -h, --help      show this help\n"
      "  -v, --version   show the program's name and version\n"
      "\n"
      "Exit status: 0 done, 1 output, input or the run failed, 2 a bad argument.\n";

const QString ProgramCommand; // messages about the whole command line name no command

constexpr const char* CommandsAccepted = "the commands are generate, md5 and types (see 'vornak --help')";

} // namespace

int RunCommandLine(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword)
{
    QCommandLineParser parser;
    // Everything after the command's name is the command's, to parse by its own options.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    if (!ParseOrRefuse(parser, {help, version}, arguments, streams, ProgramCommand))
        return ExitBadArgument;
    if (parser.isSet(help))
        return WriteOrReport(streams, QByteArrayView(ProgramHelp), ProgramCommand);
    if (parser.isSet(version)) {
        const QString text = QStringLiteral("%1 %2\n").arg(QLatin1String(Platform::ProgramName),
                                                           QLatin1String(Platform::ProgramVersionText));
        return WriteOrReport(streams, text.toUtf8(), ProgramCommand);
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return RefuseArgument(streams, ProgramCommand, QStringLiteral("no command given; %1").arg(CommandsAccepted));
    const QString& command = positional.front();
    if (command == QLatin1String("generate"))
        return RunGenerate(positional, streams, makePassword);
    if (command == QLatin1String("md5"))
        return RunMd5(positional, streams);
    if (command == QLatin1String("types"))
        return RunTypes(positional, streams);
    return RefuseArgument(streams, ProgramCommand,
                          QStringLiteral("unknown command %1; %2").arg(QuotedArgument(command), CommandsAccepted));
}

} // namespace Cli
