// SPDX-License-Identifier: MIT
// Makes one password of a type and a length text.
#pragma once

#include "generator/PassType.h"

#include <QString>

#include <cstdint>

namespace Platform {
class RandomSource;
class TimeOfDay;
} // namespace Platform

namespace Kernel {

// On the process-wide random source, re-seeded from the local time of day.
QString GeneratePassword(PassType type, const QString& lengthText);

// On the given source and clock, for tests.
QString GeneratePassword(PassType type, const QString& lengthText, Platform::RandomSource& source,
                         const Platform::TimeOfDay& clock);

// The number of characters a length text other than RandomLengthText asks for: the whole
// numbers k with 1 <= k <= LeadingNumber(lengthText).
std::int64_t FixedLength(const QString& lengthText);

} // namespace Kernel
