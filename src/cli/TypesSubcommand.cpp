// SPDX-License-Identifier: MIT
#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/Subcommands.h"
#include "cli/WriteOrReport.h"
#include "generator/PassTypeTable.h"

#include <QCommandLineOption>

namespace Cli {
namespace {

constexpr const char* TypesHelp
    = "Usage: vornak types\n"
      "Lists the password types, one a line, the fields separated by tabs: position, name,\n"
      "the characters it draws from, the range of lengths for \"#\", and bits per character.\n"
      "\n"
      "  -h, --help   show this help\n";

const QString Command = QStringLiteral("types");

} // namespace

int RunTypes(const QStringList& arguments, Streams& streams)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    if (!ParseOrRefuse(parser, {help}, arguments, streams, Command))
        return ExitBadArgument;
    if (parser.isSet(help))
        return WriteOrReport(streams, QByteArrayView(TypesHelp), Command);
    if (!parser.positionalArguments().isEmpty())
        return RefuseArgument(streams, Command,
                              QStringLiteral("unexpected argument %1; types takes none")
                                  .arg(QuotedArgument(parser.positionalArguments().front())));

    QString table;
    int position = 0;
    for (const Kernel::PassTypeFacts& facts : Kernel::PassTypeTable) {
        table += QStringLiteral("%1\t%2\t%3\t%4-%5\t%6\n")
                     .arg(position++)
                     .arg(QLatin1StringView(facts.name),
                          QLatin1StringView(facts.alphabet.data(), qsizetype(facts.alphabet.size())))
                     .arg(facts.randomLength.first)
                     .arg(facts.randomLength.last())
                     .arg(facts.bitsPerCharacter, 0, 'f', 2);
    }
    return WriteOrReport(streams, table.toUtf8(), Command);
}

} // namespace Cli
