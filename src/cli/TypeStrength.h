// SPDX-License-Identifier: MIT
// What each password type draws its characters from, and how many bits of chance each carries.
#pragma once

#include "generator/PassType.h"

#include <QString>

namespace Cli {

struct TypeStrength {
    QString alphabet;        // every character the type can yield, in code order
    double bitsPerCharacter; // the catalogue's figure (Kernel::PassTypeStrengths)
};

// The alphabet comes from the type's rows and code ranges. Throws std::invalid_argument for a
// type outside the catalogue.
TypeStrength StrengthOf(Kernel::PassType type);

} // namespace Cli
