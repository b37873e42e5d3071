// SPDX-License-Identifier: MIT
// LeadingNumber and CapPassLen on any text. LeadingNumber never fails, gives a finite value,
// and equals strtod of the prefix that its documented grammar takes (blanks, sign, digits,
// fraction); CapPassLen gives "128" exactly when that number is above the limit and the text
// unchanged otherwise, so the cap and the generator read the same number.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "commands/PassLenCap.h"
#include "generator/LeadingNumber.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Blanks skipped; sign, digits, a point and digits kept; empty when no digit is present.
std::string NumberPrefix(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string prefix;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        prefix += static_cast<char>(text[i++].unicode());
    bool digit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, digit = true)
        prefix += static_cast<char>(text[i].unicode());
    if (i < text.size() && text[i] == u'.') {
        prefix += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, digit = true)
            prefix += static_cast<char>(text[i].unicode());
    }
    return digit ? prefix : std::string();
}

bool MatchesReference(const QString& text, double number)
{
    const std::string prefix = NumberPrefix(text);
    if (prefix.empty())
        return number == 0;
    const double reference = std::strtod(prefix.c_str(), nullptr);
    if (std::isinf(reference))
        return number == std::copysign(DBL_MAX, reference);
    // Below the normal range a value may be read as 0 ("too small for a double").
    if (std::fabs(reference) < DBL_MIN && number == 0)
        return true;
    return number == reference;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = FuzzInput(data, size).TakeRest();
    const auto where = [&] { return FuzzUnits(text); };

    const double number = Kernel::LeadingNumber(text);
    FuzzRequire(std::isfinite(number), "LeadingNumber is finite", where);
    FuzzRequire(MatchesReference(text, number), "LeadingNumber reads the number the text begins with",
                [&] { return where() + QString::asprintf(" read as %.17g", number); });

    const QString capped = Commands::CapPassLen(text);
    if (number > Commands::PassLenLimit)
        FuzzRequire(capped == QLatin1StringView(Commands::PassLenCapText), "a number above the limit is capped", where);
    else
        FuzzRequire(capped == text, "a number at or below the limit leaves the text unchanged", where);
    FuzzRequire(Kernel::LeadingNumber(capped) <= Commands::PassLenLimit, "the capped text reads at most the limit",
                where);
    return 0;
}
