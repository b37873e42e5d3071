// ParseAmount on any text in a handful of locales: either a whole number from 0 to the limit,
// or a refusal that carries no amount; never an escaping exception. An accepted amount,
// written back in the same locale, is accepted again as the same amount.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "commands/ParseAmount.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

// Decimal comma, space and apostrophe grouping, non-Latin digits.
const std::array<QLocale, 7>& Locales()
{
    static const std::array<QLocale, 7> locales{QLocale::c(),         QLocale(u"en_US"_qs), QLocale(u"de_DE"_qs),
                                                QLocale(u"fr_FR"_qs), QLocale(u"ru_RU"_qs), QLocale(u"de_CH"_qs),
                                                QLocale(u"ar_EG"_qs)};
    return locales;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QLocale& locale = Locales()[input.TakeByte() % Locales().size()];
    const QString text = input.TakeRest();

    const Commands::ParsedAmount amount = Commands::ParseAmount(text, locale);
    const auto where = [&] { return locale.name() + u": "_qs + FuzzUnits(text); };
    if (!amount.ok()) {
        FuzzRequire(amount.value == 0, "a refused amount carries no value", where);
        FuzzRequire(amount.problem == Commands::AmountProblem::NotANumber
                        || amount.problem == Commands::AmountProblem::AboveLimit,
                    "a refusal names its reason", where);
        return 0;
    }
    FuzzRequire(std::isfinite(amount.value), "the amount is finite", where);
    FuzzRequire(amount.value >= 0, "the amount is not negative", where);
    FuzzRequire(amount.value == std::floor(amount.value), "the amount is whole", where);
    FuzzRequire(amount.value <= Commands::AmountLimit, "the amount is within the limit", where);

    const QString written = locale.toString(amount.value, 'f', 0);
    const Commands::ParsedAmount again = Commands::ParseAmount(written, locale);
    FuzzRequire(again.ok() && again.value == amount.value, "the amount written back reads the same",
                [&] { return where() + u" -> "_qs + written; });
    return 0;
}
