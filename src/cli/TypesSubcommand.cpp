// SPDX-License-Identifier: MIT
#include "cli/TypesSubcommand.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/Refusal.h"
#include "cli/StandardOutput.h"
#include "cli/TypeAliases.h"
#include "cli/TypeStrength.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypes.h"

#include <QCommandLineOption>

namespace Cli {

TypesSubcommand::TypesSubcommand()
    : Subcommand({QStringLiteral("types"),
                  QStringLiteral("list the password types"),
                  QString(),
                  QStringLiteral("Lists the password types, one a line, the fields separated by tabs: position, name, "
                                 "the characters it draws from, the range of lengths for \"#\", bits per character, "
                                 "and the type's aliases, separated by commas (none for some types)."),
                  {}})
{
}

int TypesSubcommand::Run(const QCommandLineParser& parser, Streams& streams, const Commands::PasswordMaker&) const
{
    const QString command = Name();
    if (!parser.positionalArguments().isEmpty())
        return RefuseArgument(streams, command,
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
    return WriteOrReport(streams, table.toUtf8(), command);
}

} // namespace Cli
