// SPDX-License-Identifier: MIT
#include "generator/PasswordShape.h"

#include "generator/GeneratePassword.h"
#include "generator/PassTypeRules.h"

namespace Kernel {

std::int64_t PasswordShape::LongestLength() const
{
    if (!known)
        return fallback.size();
    // With "#" for PassTypeNumbers the range is first 6, count 6, so this gives 6 + 6 - 1 = 11.
    return randomLength ? range.last() : fixedLength;
}

PasswordShape ShapeOf(PassType type, const QString& lengthText)
{
    PasswordShape shape;
    shape.type = type;
    shape.known = IsPassType(type);
    // Returns before FactsOf, which throws for such an index. The length text goes into the
    // fallback unread, even "#": type 9 with "12" gives "$Null$-> 9", a tab, then "12".
    if (!shape.known) {
        shape.fallback = QString::fromLatin1(FallbackPrefix) + QString::number(type) + u'\t' + lengthText;
        return shape;
    }
    shape.randomLength = lengthText == QLatin1StringView(RandomLengthText);
    if (shape.randomLength)
        shape.range = FactsOf(type).randomLength;
    else
        shape.fixedLength = FixedLength(lengthText);
    return shape;
}

} // namespace Kernel
