#include "commands/ParseAmount.h"

#include <cmath>

namespace Commands {

ParsedAmount ParseAmount(const QString& text, const QLocale& locale)
{
    bool converted = false;
    const double number = locale.toDouble(text, &converted);
    // Qt converts "inf" and "nan"; neither counts passwords.
    if (!converted || !std::isfinite(number))
        return {0, AmountProblem::NotANumber};
    const double amount = std::floor(std::fabs(number));
    if (amount > static_cast<double>(AmountLimit))
        return {0, AmountProblem::AboveLimit};
    return {static_cast<qint64>(amount), AmountProblem::None};
}

ParsedAmount ParseAmount(const QString& text) { return ParseAmount(text, QLocale::system()); }

} // namespace Commands
