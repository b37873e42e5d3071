// SPDX-License-Identifier: MIT
#include "cli/RuleBits.h"

namespace Cli {

// Writes a strength as one figure when its shortest and longest lengths are equal and as a range
// otherwise, with one decimal for the bits; BitsText adds the lengths in words, BitsField keeps
// the bits alone.
QString BitsText(const RuledStrength& strength)
{
    if (strength.shortest == strength.longest)
        return QStringLiteral("%1 bits (%2 characters)").arg(strength.fewestBits, 0, 'f', 1).arg(strength.shortest);
    return QStringLiteral("%1 to %2 bits (%3 to %4 characters)")
        .arg(strength.fewestBits, 0, 'f', 1)
        .arg(strength.mostBits, 0, 'f', 1)
        .arg(strength.shortest)
        .arg(strength.longest);
}

QString BitsField(const RuledStrength& strength)
{
    if (strength.shortest == strength.longest)
        return QString::number(strength.fewestBits, 'f', 1);
    return QStringLiteral("%1-%2").arg(strength.fewestBits, 0, 'f', 1).arg(strength.mostBits, 0, 'f', 1);
}

} // namespace Cli
