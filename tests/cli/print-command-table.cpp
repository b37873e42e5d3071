// SPDX-License-Identifier: MIT
// Prints the command table for the checks of the manual page and the completion, one line
// per option, fields separated by tabs: the command ("" for the program's own options), the
// option's long name with its dashes, its value name ("" for none), and the words that
// completion offers for its value, separated by blanks.
#include "cli/CommandTable.h"

#include <QTextStream>

namespace {

void PrintOptions(QTextStream& out, const QString& command, const QList<Cli::CommandOption>& options)
{
    for (const Cli::CommandOption& entry : options)
        out << command << '\t' << QStringLiteral("--") + entry.option.names().constLast() << '\t'
            << entry.option.valueName() << '\t' << entry.valueWords.join(u' ') << '\n';
}

} // namespace

int main()
{
    QTextStream out(stdout);
    PrintOptions(out, QString(), Cli::ProgramOptions());
    for (const Cli::Subcommand* command : Cli::CommandTable())
        PrintOptions(out, command->Name(), command->Options());
    return 0;
}
