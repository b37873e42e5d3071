// The alphabets, random-length ranges and thresholds of the six password types.
#pragma once

#include "generator/PassType.h"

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

// The text for a type outside the catalogue begins with this, then the type and a tab.
inline constexpr std::string_view FallbackPrefix = "$Null$-> ";

} // namespace Kernel
