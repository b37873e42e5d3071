// SPDX-License-Identifier: MIT
// What an argument vector asks for, read with the program's own option tables and parser
// settings as CommandLine.cpp and Subcommand.cpp read it, so that a fuzz target can tell
// what a run should do before it runs it.
#pragma once

#include "cli/CommandTable.h"
#include "cli/GenerateOptions.h"
#include "cli/GenerateSubcommand.h"

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

struct ArgumentsAsRead {
    bool help = false; // --help before the command, or among the command's options
    // The settings of a generate command line that runs; none for a refused one.
    std::optional<Cli::GenerateOptions> generate;
};

inline ArgumentsAsRead ReadArguments(const QStringList& arguments)
{
    ArgumentsAsRead read;
    QCommandLineParser program;
    program.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    for (const Cli::CommandOption& entry : Cli::ProgramOptions())
        program.addOption(entry.option);
    if (!program.parse(arguments))
        return read;
    if (program.isSet(Cli::Subcommand::HelpOption)) {
        read.help = true;
        return read;
    }
    const QStringList positional = program.positionalArguments();
    if (program.isSet(Cli::VersionOption) || positional.isEmpty())
        return read;
    const Cli::Subcommand* command = Cli::FindCommand(positional.front());
    if (!command)
        return read;

    QCommandLineParser parser;
    for (const Cli::CommandOption& entry : command->Options())
        parser.addOption(entry.option);
    if (!parser.parse(positional))
        return read;
    read.help = parser.isSet(Cli::Subcommand::HelpOption);
    if (!read.help && dynamic_cast<const Cli::GenerateSubcommand*>(command))
        read.generate = Cli::ReadGenerateOptions(parser).settings;
    return read;
}
