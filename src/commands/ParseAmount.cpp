// SPDX-License-Identifier: MIT
#include "commands/ParseAmount.h"

#include <cmath>
#include <stdexcept>

namespace Commands {

ParsedAmount ParseAmount(const QString& text, const QLocale& locale) { return ParseAmount(text, locale, AmountLimit); }

ParsedAmount ParseAmount(const QString& text, const QLocale& locale, qint64 limit)
{
    // Above 2^53 not every whole number is a double, and the bound itself might not be one.
    if (limit < 0 || limit > (qint64(1) << 53))
        throw std::invalid_argument("ParseAmount: the limit must lie in 0 to 2^53");
    bool converted = false;
    const double number = locale.toDouble(text, &converted);
    // Qt converts "inf" and "nan"; neither counts passwords.
    if (!converted || !std::isfinite(number))
        return {0, AmountProblem::NotANumber};
    const double amount = std::floor(std::fabs(number));
    if (amount > static_cast<double>(limit))
        return {0, AmountProblem::AboveLimit};
    return {static_cast<qint64>(amount), AmountProblem::None};
}

ParsedAmount ParseAmount(const QString& text) { return ParseAmount(text, QLocale::system()); }

} // namespace Commands
