// SPDX-License-Identifier: MIT
// The password type index: a position in the type catalogue and in the type list.
#pragma once

#include <cstdint>

namespace Kernel {

// 16 bits, as the type has always been: a caller may pass any value of that range, and the
// fallback text shows it.
using PassType = std::int16_t;

inline constexpr PassType PassTypeChild = 0;
inline constexpr PassType PassTypeVerySimple = 1;
inline constexpr PassType PassTypeSimple = 2;
inline constexpr PassType PassTypeAdvanced = 3;
inline constexpr PassType PassTypeC2 = 4;
inline constexpr PassType PassTypeNumbers = 5;

} // namespace Kernel
