// SPDX-License-Identifier: MIT
#include "cli/WholeNumber.h"

namespace Cli {

std::optional<qint64> ReadWholeNumber(const QString& text, qint64 limit)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar unit : text) {
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        const int digit = unit.unicode() - u'0';
        // Checked before the step, so that no value past the limit is ever formed.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace Cli
