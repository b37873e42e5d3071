// SPDX-License-Identifier: MIT
#include "cli/CommandTable.h"

#include "cli/GenerateSubcommand.h"
#include "cli/Md5Subcommand.h"
#include "cli/TypesSubcommand.h"
#include "generator/PassTypeTable.h"

namespace Cli {

// Builds the program's option list and its command list once each, on first use, and finds a
// command by comparing its exact name, case included, along the list.
const QCommandLineOption VersionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("show the program's name and version"));

const QList<CommandOption>& ProgramOptions()
{
    static const QList<CommandOption> options{{Subcommand::HelpOption, {}}, {VersionOption, {}}};
    return options;
}

const QList<const Subcommand*>& CommandTable()
{
    // The table holds bare pointers, so the commands are static too and outlive it.
    static const QList<const Subcommand*> table = [] {
        static const GenerateSubcommand generate;
        static const Md5Subcommand md5;
        static const TypesSubcommand types;
        return QList<const Subcommand*>{&generate, &md5, &types};
    }();
    return table;
}

const Subcommand* FindCommand(const QString& name)
{
    for (const Subcommand* command : CommandTable()) {
        if (command->Name() == name)
            return command;
    }
    return nullptr;
}

} // namespace Cli
