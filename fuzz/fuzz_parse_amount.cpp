// SPDX-License-Identifier: MIT
// ParseAmount on any text in a handful of locales: either a whole number from 0 to the limit,
// or a refusal that carries no amount; never an escaping exception. An accepted amount,
// written back in the same locale, is accepted again as the same amount.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "commands/ParseAmount.h"

#include <QLocale>

#include <array>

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
        FuzzRequire(amount.count == 0, "a refused amount carries no count", where);
        FuzzRequire(amount.problem == Commands::AmountProblem::NotANumber
                        || amount.problem == Commands::AmountProblem::AboveLimit,
                    "a refusal names its reason", where);
        return 0;
    }
    FuzzRequire(amount.count >= 0, "the amount is not negative", where);
    FuzzRequire(amount.count <= Commands::AmountLimit, "the amount is within the limit", where);

    const QString written = locale.toString(amount.count);
    const Commands::ParsedAmount again = Commands::ParseAmount(written, locale);
    FuzzRequire(again.ok() && again.count == amount.count, "the amount written back reads the same",
                [&] { return where() + u" -> "_qs + written; });
    return 0;
}
