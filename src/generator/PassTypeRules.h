// SPDX-License-Identifier: MIT
// What the generator draws each type's characters by: the keyboard rows, the thresholds and
// the C2 code range; and the length text and fallback text it knows.
#pragma once

#include <array>
#include <string_view>

namespace Kernel {

// The three letter rows of a QWERTY keyboard; positions in a row count from 1.
inline constexpr std::array<std::string_view, 3> ChildRows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
// The third row begins with a space, so these passwords can hold spaces.
inline constexpr std::array<std::string_view, 3> VerySimpleRows{"qwertyuiop", "asdfghjkl", " zxcvbnm"};

// A length text of exactly this asks for a length drawn from the type's range.
inline constexpr std::string_view RandomLengthText = "#";

// Single-precision constants, compared with the single-precision draw.
inline constexpr float SimpleDigitBelow = 0.3f;
inline constexpr float AdvancedDigitBelow = 0.2f;
inline constexpr float AdvancedUpperAbove = 0.8f;

// PassTypeC2: the codes 32 (space) to 125 (right curly bracket); the tilde never occurs.
inline constexpr int C2FirstCode = 32;
inline constexpr int C2CodeCount = 94;

// The text for a type outside the catalogue begins with this, then the type and a tab. It
// stands in for an error on purpose: GeneratePassword never fails, and a caller shows the
// text like any password, which tells what was asked for.
inline constexpr std::string_view FallbackPrefix = "$Null$-> ";

} // namespace Kernel
