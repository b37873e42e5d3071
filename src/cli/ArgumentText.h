// SPDX-License-Identifier: MIT
// An argument as a message quotes it: on one line and of a bounded length.
#pragma once

#include <QString>

namespace Cli {

// The text in single quotes, control characters as "?", and cut after a few dozen characters.
QString QuotedArgument(const QString& text);

// A path in single quotes, control characters as "?", whole: a cut path names no file.
QString QuotedPath(const QString& path);

// "vornak COMMAND: ", or "vornak: " for an empty command: the start of every message.
QString MessagePrefix(const QString& command);

} // namespace Cli
