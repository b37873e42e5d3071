// SPDX-License-Identifier: MIT
#include "cli/Subcommand.h"

#include "cli/ExitStatus.h"
#include "cli/HelpLayout.h"
#include "cli/Refusal.h"
#include "cli/WriteOrReport.h"

#include <utility>

namespace Cli {

// Runs one command from its description: the constructor stores the texts and options, then
// Execute parses the arguments and either refuses them, prints the help or hands the parser to the
// derived class's Run. HelpText and Execute both build their option lists from options_, so the
// help lists what the parser is given.
const QCommandLineOption Subcommand::HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                                QStringLiteral("show this help"));

Subcommand::Subcommand(Description description)
    : name_(std::move(description.name))
    , summary_(std::move(description.summary))
    , operands_(std::move(description.operands))
    , paragraph_(std::move(description.paragraph))
    , options_(std::move(description.options))
{
    // Appended last, so --help closes the option list. HelpOption is copied here and must be
    // initialised before a Subcommand is constructed.
    options_.append({HelpOption, {}});
}

QString Subcommand::HelpText() const
{
    QList<QCommandLineOption> options;
    for (const CommandOption& entry : options_)
        options << entry.option;
    QString usage = QStringLiteral("Usage: vornak %1 [OPTION...]").arg(name_);
    if (!operands_.isEmpty())
        usage += u' ' + operands_;
    return usage + u'\n' + Wrapped(paragraph_) + u'\n' + OptionList(options);
}

QString Subcommand::HelpFooter(const QCommandLineParser&) const { return {}; }

int Subcommand::Execute(const QStringList& arguments, Streams& streams,
                        const Commands::PasswordMaker& makePassword) const
{
    QCommandLineParser parser;
    QList<QCommandLineOption> options;
    for (const CommandOption& entry : options_)
        options << entry.option;
    if (!ParseOrRefuse(parser, options, arguments, streams, name_))
        return ExitBadArgument;
    // Tested after the parse, so arguments the parser refuses are refused even beside --help, and
    // before Run, so a command's own checks do not stop the help.
    if (parser.isSet(HelpOption))
        return WriteOrReport(streams, (HelpText() + HelpFooter(parser)).toUtf8(), name_);
    return Run(parser, streams, makePassword);
}

} // namespace Cli
