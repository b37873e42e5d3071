// SPDX-License-Identifier: MIT
#include "cli/TypesSubcommand.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"
#include "cli/GenerateOptions.h"
#include "cli/GenerateSubcommand.h"
#include "cli/PasswordRule.h"
#include "cli/Refusal.h"
#include "cli/RuleBits.h"
#include "cli/TypeAliases.h"
#include "cli/WriteOrReport.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"

#include <QCommandLineOption>

namespace Cli {

// Prints the password types as a table, one row for each type, showing what a length and a rule
// would leave of it. The options are GenerateSubcommand's own objects, not copies described again
// here. Run refuses stray arguments, lets ReadLengthAndRule turn the options into a length text
// and a rule, and applies both to each type through StrengthUnder. The table is built whole before
// it is written, so a refused argument leaves standard output empty.
TypesSubcommand::TypesSubcommand()
    : Subcommand({QStringLiteral("types"),
                  QStringLiteral("list the password types"),
                  QString(),
                  QStringLiteral("Lists the password types, one a line, the fields separated by tabs: position, name, "
                                 "the characters it draws from, the range of lengths for \"#\", bits per character, "
                                 "the type's aliases, separated by commas (none for some types), and the bits of a "
                                 "password at --length (for \"#\" those of the shortest and the longest). The rule "
                                 "options say what generate would leave out or require, \"-\" where the rule leaves "
                                 "nothing."),
                  {
                      {GenerateSubcommand::LengthOption, {"'#'", "8", "12", "16", "20", "32", "64", "128"}},
                      {GenerateSubcommand::ExcludeOption, {}},
                      {GenerateSubcommand::ExcludeSimilarOption, {}},
                      {GenerateSubcommand::EveryClassOption, {}},
                  }})
{
}

int TypesSubcommand::Run(const QCommandLineParser& parser, Streams& streams, const Commands::PasswordMaker&) const
{
    const QString command = Name();
    if (!parser.positionalArguments().isEmpty())
        return RefuseArgument(streams, command,
                              QStringLiteral("unexpected argument %1; types takes none")
                                  .arg(QuotedArgument(parser.positionalArguments().front())));

    const LengthAndRule read = ReadLengthAndRule(parser);
    // A problem here concerns the options themselves and ends the run. A problem StrengthUnder
    // finds for a single type only puts "-" in that type's row.
    if (!read.problem.isEmpty())
        return RefuseArgument(streams, command, read.problem);
    QString table;
    for (Kernel::PassType type = 0; Kernel::IsPassType(type); ++type) {
        const Kernel::PassTypeFacts& facts = Kernel::FactsOf(type);
        // Needed without a rule too, because the last field shows the bits at the given length;
        // plain only switches the alphabet and the bits per character to the catalogue's.
        const RuledStrength ruled = StrengthUnder(type, read.lengthText, read.rule);
        // Taken from the catalogue, so neither --length nor the rule changes the lengths shown.
        const Kernel::LengthRange range = facts.randomLength;
        // Without a rule the catalogue's own alphabet and figure; under one, what is left.
        const bool plain = read.rule.IsEmpty();
        // Stands in both bits fields when the type has a problem, so the row keeps its seven
        // fields and scripts can still split it at the tabs.
        const QString none = QStringLiteral("-");
        // The values must be passed in the order of the fields, as arg fills the lowest-numbered
        // marker first. A type without aliases leaves the sixth field empty, not "-".
        table += QStringLiteral("%1\t%2\t%3\t%4-%5\t%6\t%7\t%8\n")
                     .arg(type)
                     .arg(QString::fromLatin1(facts.name),
                          plain ? QString::fromLatin1(facts.alphabet.data(), qsizetype(facts.alphabet.size()))
                                : ruled.alphabet)
                     .arg(range.first)
                     .arg(range.last())
                     .arg(!ruled.problem.isEmpty() ? none
                              : plain              ? QString::number(facts.bitsPerCharacter, 'f', 2)
                                                   : QString::number(ruled.bitsPerCharacter, 'f', 2))
                     .arg(AliasesOf(type).join(u','), ruled.problem.isEmpty() ? BitsField(ruled) : none);
    }
    // The outcome of this single write becomes the exit status of the command.
    return WriteOrReport(streams, table.toUtf8(), command);
}

} // namespace Cli
