// SPDX-License-Identifier: MIT
// What every password of one type and length text has in common, read once: a batch reads
// its length text once, not once per password.
#pragma once

#include "generator/PassType.h"
#include "generator/PassTypeTable.h"

#include <QString>

#include <cstdint>

namespace Kernel {

struct PasswordShape {
    PassType type = 0;
    bool known = false;           // one of the six types of the catalogue
    bool randomLength = false;    // the length text is RandomLengthText: the length is drawn
    LengthRange range{};          // the drawn length's range, for a known type
    std::int64_t fixedLength = 0; // the length otherwise (FixedLength of the text)
    QString fallback;             // the whole password of a type outside the catalogue

    // The most characters that one password of this shape has.
    std::int64_t LongestLength() const;
};

// Reads the length text as GeneratePassword does, and builds the fallback text of a type
// outside the catalogue.
PasswordShape ShapeOf(PassType type, const QString& lengthText);

} // namespace Kernel
