// SPDX-License-Identifier: MIT
#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/StandardOutput.h"
#include "cli/Subcommands.h"
#include "cli/TypeAliases.h"
#include "cli/TypeStrength.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypes.h"

#include <QCommandLineOption>

namespace Cli {
namespace {

constexpr const char* TypesHelp
    = "Usage: vornak types\n"
      "Lists the password types, one a line, the fields separated by tabs: position, name,\n"
      "the characters it draws from, the range of lengths for \"#\", bits per character, and\n"
      "the type's aliases, separated by commas (none for some types).\n"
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
    for (Kernel::PassType type = 0; type <= Kernel::PassTypeLast; ++type) {
        const TypeStrength strength = StrengthOf(type);
        const Kernel::LengthRange range = Kernel::RandomLengths[type];
        table += QStringLiteral("%1\t%2\t%3\t%4-%5\t%6\t%7\n")
                     .arg(type)
                     .arg(Kernel::PassTypeNames[type], strength.alphabet)
                     .arg(range.first)
                     .arg(range.first + range.count - 1)
                     .arg(strength.bitsPerCharacter, 0, 'f', 2)
                     .arg(AliasesOf(type).join(u','));
    }
    return WriteOrReport(streams, table.toUtf8(), Command);
}

} // namespace Cli
