// SPDX-License-Identifier: MIT
// vornak md5: the digest of a text or of standard input, as the password field shows it.
#pragma once

#include "cli/Subcommand.h"

namespace Cli {

class Md5Subcommand final : public Subcommand {
public:
    Md5Subcommand();

    static const QCommandLineOption CodePageOption;

protected:
    int Run(const QCommandLineParser& parser, Streams& streams,
            const Commands::PasswordMaker& makePassword) const override;
};

} // namespace Cli
