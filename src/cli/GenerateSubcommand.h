// SPDX-License-Identifier: MIT
// vornak generate: passwords, one a line, to standard output or a file.
#pragma once

#include "cli/Subcommand.h"

namespace Cli {

// Declares a subcommand that hands its work to the two hooks it overrides: HelpFooter, which gives
// text for the help, and Run, which gets the parsed line, the streams and the password maker and
// returns the exit status. The options are static constants shared by every instance, so no static
// initialiser in another source file may rely on them being built.
class GenerateSubcommand final : public Subcommand {
public:
    GenerateSubcommand();

    static const QCommandLineOption TypeOption;
    static const QCommandLineOption LengthOption;
    static const QCommandLineOption CountOption;
    static const QCommandLineOption ExcludeOption;
    static const QCommandLineOption ExcludeSimilarOption;
    static const QCommandLineOption EveryClassOption;
    static const QCommandLineOption Md5Option;
    static const QCommandLineOption HashOption;
    static const QCommandLineOption HashCostOption;
    static const QCommandLineOption UsersOption;
    static const QCommandLineOption FormatOption;
    static const QCommandLineOption CrlfOption;
    static const QCommandLineOption OutputOption;

protected:
    QString HelpFooter(const QCommandLineParser& parser) const override;
    int Run(const QCommandLineParser& parser, Streams& streams,
            const Commands::PasswordMaker& makePassword) const override;
};

} // namespace Cli
