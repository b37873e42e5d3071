// SPDX-License-Identifier: MIT
// The layout of the help texts: options in a column beside their wrapped descriptions.
#pragma once

#include "cli/CommandOption.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Cli {

// "-h, --help" or "--length N|#": how an option is written, with its value name.
QString OptionSynopsis(const QCommandLineOption& option);

// The text in lines of at most width characters, broken at blanks; a longer word stands alone.
QStringList WrappedLines(const QString& text, qsizetype width);

// The text as lines of HelpWidth, each ending in a line break.
QString Wrapped(const QString& text);

// One entry per option, two blanks in, the descriptions lined up in one column.
QString OptionList(const QList<QCommandLineOption>& options);

inline constexpr qsizetype HelpWidth = 80;

} // namespace Cli
