// SPDX-License-Identifier: MIT
// A command of the command line, such as "generate": its name, its help and its options,
// each described once, and what it does with them.
#pragma once

#include "cli/CommandOption.h"
#include "cli/Streams.h"
#include "commands/PasswordMaker.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace Cli {

class Subcommand {
public:
    virtual ~Subcommand() = default;
    Subcommand(const Subcommand&) = delete;
    Subcommand& operator=(const Subcommand&) = delete;

    QString Name() const { return name_; }
    // One line for the program's list of commands.
    QString Summary() const { return summary_; }
    // The command's own options and --help, in the help's order.
    const QList<CommandOption>& Options() const { return options_; }
    // "Usage: vornak NAME [OPTION...] OPERANDS", the description and the option list.
    QString HelpText() const;

    // The arguments begin with the command's name. Parses them with the options; refuses
    // what the parser refuses; prints the help for --help; runs the command otherwise.
    // Returns the exit status.
    int Execute(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword) const;

    static const QCommandLineOption HelpOption;

protected:
    struct Description {
        QString name;
        QString summary;
        QString operands;  // what follows the options in the usage line, such as "[TEXT]"
        QString paragraph; // what the command does, for its help
        QList<CommandOption> options;
    };
    explicit Subcommand(Description description);

    // What the help adds after the option list for the options given with --help; nothing by default.
    virtual QString HelpFooter(const QCommandLineParser& parser) const;

    virtual int Run(const QCommandLineParser& parser, Streams& streams,
                    const Commands::PasswordMaker& makePassword) const = 0;

private:
    QString name_;
    QString summary_;
    QString operands_;
    QString paragraph_;
    QList<CommandOption> options_;
};

} // namespace Cli
