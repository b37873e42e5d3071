// SPDX-License-Identifier: MIT
// One option of a command as the command table holds it: Qt's option, with its names, value
// name and description, and the words that completion offers for its value.
#pragma once

#include <QCommandLineOption>
#include <QStringList>

namespace Cli {

struct CommandOption {
    QCommandLineOption option;
    // Offered after the option; none for an option without a value, or whose value is a file
    // name or free text.
    QStringList valueWords;
};

} // namespace Cli
