// SPDX-License-Identifier: MIT
// The 32-bit word operations of the digest, on the machine's unsigned arithmetic, shifts and
// rotations. Each keeps its contract: the shifts take counts 0 to 31 and raise error 6
// (OverflowError) for any other, the rotation takes 1 to 31, and the addition wraps modulo
// 2^32. Always inlined: with a constant count the checks fold away.
#pragma once

#include "digest/OverflowError.h"

#include <cstdint>

namespace MD5_core {

// (x + y) modulo 2^32.
// Unsigned addition wraps modulo 2^32, the sum the 30-bit pieces built, so digests stay the same.
[[gnu::always_inline]] constexpr std::uint32_t AddWords(std::uint32_t x, std::uint32_t y) { return x + y; }

// value shifted left by count (0 to 31) bits; the bits past bit 31 are dropped.
[[gnu::always_inline]] constexpr std::uint32_t ShiftWordLeft(std::uint32_t value, int count)
{
    if (count < 0 || count > 31)
        ThrowOverflow();
    return value << count;
}

// value shifted right by count (0 to 31) bits; zeros come in at the top.
[[gnu::always_inline]] constexpr std::uint32_t ShiftWordRight(std::uint32_t value, int count)
{
    if (count < 0 || count > 31)
        ThrowOverflow();
    return value >> count;
}

// value rotated left by count (1 to 31) bits; a count of 0 would shift right by 32. The
// compiler turns the two shifts into one rotation.
[[gnu::always_inline]] constexpr std::uint32_t RotateWordLeft(std::uint32_t value, int count)
{
    return ShiftWordLeft(value, count) | ShiftWordRight(value, 32 - count);
}

} // namespace MD5_core
