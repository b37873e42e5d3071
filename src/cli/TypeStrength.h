// What each password type draws its characters from, and how many bits of chance each carries.
#pragma once

#include "generator/PassType.h"

#include <QString>

namespace Cli {

struct TypeStrength {
    QString alphabet;        // every character the type can yield, in code order
    double bitsPerCharacter; // the Shannon entropy of one character
};

// Derived from the type's rules: the probability of every character one draw can make. For
// "Child..." the characters of one password share a start column, so its figure is the
// entropy given that column, averaged over the columns. Throws std::invalid_argument for a
// type outside the catalogue.
TypeStrength StrengthOf(Kernel::PassType type);

} // namespace Cli
