// SPDX-License-Identifier: MIT
// vornak types: the catalogue of password types, one a line.
#pragma once

#include "cli/Subcommand.h"

namespace Cli {

class TypesSubcommand final : public Subcommand {
public:
    TypesSubcommand();

protected:
    int Run(const QCommandLineParser& parser, Streams& streams,
            const Commands::PasswordMaker& makePassword) const override;
};

} // namespace Cli
