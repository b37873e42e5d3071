// SPDX-License-Identifier: MIT
// The alphabets, random-length ranges and thresholds of the six password types.
#pragma once

#include "generator/PassType.h"

#include <QtGlobal>

#include <array>
#include <string_view>

namespace Kernel {

// The three letter rows of a QWERTY keyboard; positions in a row count from 1.
inline constexpr std::array<std::string_view, 3> ChildRows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
// The third row begins with a space, so these passwords can hold spaces.
inline constexpr std::array<std::string_view, 3> VerySimpleRows{"qwertyuiop", "asdfghjkl", " zxcvbnm"};

// A length text of exactly this asks for a length drawn from the type's range.
inline constexpr std::string_view RandomLengthText = "#";

// The length for RandomLengthText: floor(count * u) + first, so first .. first + count - 1.
struct LengthRange {
    int first;
    int count;
};
inline constexpr std::array<LengthRange, 6> RandomLengths{{
    {3, 4}, // PassTypeChild
    {5, 3}, // PassTypeVerySimple
    {6, 4}, // PassTypeSimple
    {6, 4}, // PassTypeAdvanced
    {8, 6}, // PassTypeC2
    {6, 6}, // PassTypeNumbers
}};

// Single-precision constants, compared with the single-precision draw.
inline constexpr float SimpleDigitBelow = 0.3f;
inline constexpr float AdvancedDigitBelow = 0.2f;
inline constexpr float AdvancedUpperAbove = 0.8f;

// PassTypeC2: the codes 32 (space) to 125 (right curly bracket); the tilde never occurs.
inline constexpr int C2FirstCode = 32;
inline constexpr int C2CodeCount = 94;

// What each type's passwords are made of, in words, and how strong each character is: the
// Shannon entropy in bits of one character drawn by the type's rule, from the draws'
// probabilities above (a type-2 digit 0.3 / 10, a type-1 letter of row 2 1/3 / 9, ...).
// PassTypeChild: the mean over the ten start columns of the entropy given the column, which
// counts only the keys within reach after clamping; the column, drawn once per password,
// adds at most log2(10) bits to a whole password and is left out.
inline constexpr const char* PassTypeStrengthContext = "Kernel::PassTypeStrengths";
struct PassTypeStrength {
    const char* alphabet; // translated in PassTypeStrengthContext
    double bitsPerCharacter;
};
inline constexpr std::array<PassTypeStrength, 6> PassTypeStrengths{{
    {QT_TRANSLATE_NOOP("Kernel::PassTypeStrengths",
                       "Lower-case letters of neighbouring keys: all within two keys of one keyboard column, "
                       "chosen per password"),
     3.3130426072},
    {QT_TRANSLATE_NOOP("Kernel::PassTypeStrengths", "Lower-case letters and the space"), 4.7489135328},
    {QT_TRANSLATE_NOOP("Kernel::PassTypeStrengths", "Lower-case letters (about 70 %) and digits (about 30 %)"),
     5.1681771304},
    {QT_TRANSLATE_NOOP("Kernel::PassTypeStrengths",
                       "Lower-case letters (about 60 %), upper-case letters (about 20 %) and digits (about 20 %)"),
     5.7956879879},
    {QT_TRANSLATE_NOOP("Kernel::PassTypeStrengths",
                       "The 94 printable characters from the space to \"}\": letters, digits, punctuation and "
                       "the space, no tilde"),
     6.5545888517},
    {QT_TRANSLATE_NOOP("Kernel::PassTypeStrengths", "Decimal digits"), 3.3219280949},
}};

// The text for a type outside the catalogue begins with this, then the type and a tab.
inline constexpr std::string_view FallbackPrefix = "$Null$-> ";

} // namespace Kernel
