// SPDX-License-Identifier: MIT
#include "commands/Caption.h"

namespace Commands {

// Fills one fixed pattern with text and numbers.
QString BuildCaption(const QString& base, std::int16_t major, std::int16_t minor, std::int16_t revision)
{
    // Each arg fills the lowest-numbered marker left, so order matters.
    return QStringLiteral("%1 %2.%3.0.%4").arg(base).arg(major).arg(minor).arg(revision);
}

} // namespace Commands
