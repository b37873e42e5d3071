// SPDX-License-Identifier: MIT
#include "generator/GeneratePassword.h"

#include "generator/LeadingNumber.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"
#include "platform/ProcessRandomSource.h"
#include "platform/TimeOfDay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Kernel {

namespace {

using Platform::RandomSource;

constexpr std::int64_t GrowthStep = 4096;

float NextDraw(RandomSource& source)
{
    const float u = source.Draw();
    // A draw outside [0, 1) would index past an alphabet: a broken source, not bad input.
    if (!(u >= 0.0f && u < 1.0f))
        throw std::logic_error("The random source drew a value outside [0, 1).");
    return u;
}

// floor(n * u) of the exact product: a float times a whole number below 2^29 is exact in
// double. In single precision it rounds up across whole numbers (94u for u = 8567089 / 2^24
// gives 48, not 47), and a random length floor(6u + 8) of the largest draw below 1 gives 14.
int DrawBelow(RandomSource& source, int n)
{
    return static_cast<int>(std::floor(static_cast<double>(NextDraw(source)) * n));
}

QChar RowCharacter(std::string_view row, int position)
{
    return QChar::fromLatin1(row[static_cast<std::size_t>(position - 1)]);
}

QChar ChildCharacter(RandomSource& source, int startColumn)
{
    const std::string_view row = ChildRows[static_cast<std::size_t>(DrawBelow(source, 3))];
    const int sign = DrawBelow(source, 2) == 0 ? 1 : -1;
    const int distance = DrawBelow(source, 3);
    int position = startColumn + sign * distance;
    position = std::min(position, static_cast<int>(row.size()));
    position = std::max(position, 1);
    return RowCharacter(row, position);
}

QChar VerySimpleCharacter(RandomSource& source)
{
    const std::string_view row = VerySimpleRows[static_cast<std::size_t>(DrawBelow(source, 3))];
    return RowCharacter(row, 1 + DrawBelow(source, static_cast<int>(row.size())));
}

QChar SimpleCharacter(RandomSource& source)
{
    // The second draw follows the comparison in either branch: two draws per character.
    if (NextDraw(source) < SimpleDigitBelow)
        return QChar(u'0' + DrawBelow(source, 10));
    return QChar(u'a' + DrawBelow(source, 26));
}

QChar AdvancedCharacter(RandomSource& source)
{
    const float choice = NextDraw(source);
    if (choice < AdvancedDigitBelow)
        return QChar(u'0' + DrawBelow(source, 10));
    if (choice > AdvancedUpperAbove)
        return QChar(u'A' + DrawBelow(source, 26));
    return QChar(u'a' + DrawBelow(source, 26));
}

QChar NextCharacter(PassType type, RandomSource& source, int startColumn)
{
    switch (type) {
    case PassTypeChild:
        return ChildCharacter(source, startColumn);
    case PassTypeVerySimple:
        return VerySimpleCharacter(source);
    case PassTypeSimple:
        return SimpleCharacter(source);
    case PassTypeAdvanced:
        return AdvancedCharacter(source);
    case PassTypeC2:
        return QChar(C2FirstCode + DrawBelow(source, C2CodeCount));
    case PassTypeNumbers:
        return QChar(u'0' + DrawBelow(source, 10));
    }
    throw std::logic_error("NextCharacter called for a type outside the catalogue.");
}

} // namespace

std::int64_t FixedLength(const QString& lengthText)
{
    const double length = LeadingNumber(lengthText);
    if (!(length >= 1.0))
        return 0;
    // LeadingNumber is always finite; past this bound memory runs out long before the end.
    constexpr double Largest = 0x1p62;
    return static_cast<std::int64_t>(std::floor(std::min(length, Largest)));
}

QString GeneratePassword(PassType type, const QString& lengthText)
{
    return GeneratePassword(type, lengthText, Platform::ProcessRandomSource(), Platform::SystemTimeOfDay());
}

QString GeneratePassword(PassType type, const QString& lengthText, Platform::RandomSource& source,
                         const Platform::TimeOfDay& clock)
{
    // Every call re-seeds from the clock, as the program always has. The seed is mixed into
    // the key, never put in its place, so it makes the draws no easier to guess.
    source.Reseed(clock.SecondsSinceMidnight());

    if (!IsPassType(type))
        return QString::fromLatin1(FallbackPrefix) + QString::number(type) + u'\t' + lengthText;

    const bool randomLength = lengthText == QLatin1StringView(RandomLengthText);
    std::int64_t count = 0;
    if (randomLength) {
        const LengthRange range = FactsOf(type).randomLength;
        count = range.first + DrawBelow(source, range.count);
    }
    const int startColumn = type == PassTypeChild ? DrawBelow(source, 10) + 1 : 0;
    if (!randomLength)
        count = FixedLength(lengthText);

    // Written in place, a step at a time: appending one character at a time costs a quarter
    // of the whole call, and a step bounds what a mistyped huge length claims before use.
    QString password;
    for (std::int64_t made = 0; made < count;) {
        const auto step = static_cast<qsizetype>(std::min<std::int64_t>(count - made, GrowthStep));
        const qsizetype at = password.size();
        password.resize(at + step);
        QChar* out = password.data() + at;
        for (qsizetype i = 0; i < step; ++i)
            out[i] = NextCharacter(type, source, startColumn);
        made += step;
    }
    return password;
}

} // namespace Kernel
