// SPDX-License-Identifier: MIT
// How strong the passwords of a type and a length text are, in bits of entropy.
#pragma once

#include "generator/PassType.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Kernel {

struct PasswordStrength {
    std::int64_t shortest; // characters; for RandomLengthText the type's range, else one length
    std::int64_t longest;
    double fewestBits; // the type's bitsPerCharacter (PassTypeTable) times shortest
    double mostBits;   // ... times longest
};

// Nothing for a type outside the catalogue.
std::optional<PasswordStrength> StrengthOf(PassType type, const QString& lengthText);

} // namespace Kernel
