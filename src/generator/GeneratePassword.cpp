// SPDX-License-Identifier: MIT
#include "generator/GeneratePassword.h"

#include "generator/DrawPassword.h"
#include "generator/LeadingNumber.h"
#include "generator/PasswordShape.h"
#include "platform/ProcessRandomSource.h"
#include "platform/TimeOfDay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Kernel {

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
    const PasswordShape shape = ShapeOf(type, lengthText);
    const PasswordStart start = StartPassword(shape, source, clock);
    if (!shape.known)
        return shape.fallback;

    // Written in place, a step at a time: appending one character at a time costs a quarter
    // of the whole call.
    QString password;
    for (std::int64_t made = 0; made < start.length;) {
        const auto step = static_cast<qsizetype>(std::min<std::int64_t>(start.length - made, PasswordGrowthStep));
        const qsizetype at = password.size();
        password.resize(at + step);
        DrawCharacters(shape, start, source, password.data() + at, step);
        made += step;
    }
    return password;
}

} // namespace Kernel
