// Shifts and rotation of a 32-bit word, computed with masks and powers of two so that no
// product, quotient or sum ever needs bit 31.
#pragma once

#include "digest/OverflowError.h"
#include "digest/ShiftTables.h"

#include <cstdint>

namespace MD5_core {

// value shifted left by count (0 to 31) bits; the bits past bit 31 are dropped.
constexpr std::uint32_t ShiftWordLeft(std::uint32_t value, int count)
{
    if (count == 0)
        return value;
    if (count == 31)
        return (value & 1u) != 0 ? 0x80000000u : 0u;
    if (count < 0 || count > 31)
        ThrowOverflow();
    // The bit that lands in bit 31 is set by OR; the rest is moved by a product below 2^31.
    return (value & BitWeightTable[31 - count]) != 0
               ? ((value & LowMaskTable[30 - count]) * BitWeightTable[count]) | 0x80000000u
               : (value & LowMaskTable[31 - count]) * BitWeightTable[count];
}

// value shifted right by count (0 to 31) bits; zeros come in at the top.
constexpr std::uint32_t ShiftWordRight(std::uint32_t value, int count)
{
    if (count == 0)
        return value;
    if (count == 31)
        return (value & 0x80000000u) != 0 ? 1u : 0u;
    if (count < 0 || count > 31)
        ThrowOverflow();
    // Bit 31 is left out of the division and brought back as its own quotient.
    const std::uint32_t result = (value & 0x7FFFFFFEu) / BitWeightTable[count];
    return (value & 0x80000000u) != 0 ? result | (0x40000000u / BitWeightTable[count - 1]) : result;
}

// value rotated left by count (1 to 31) bits; a count of 0 would shift right by 32.
constexpr std::uint32_t RotateWordLeft(std::uint32_t value, int count)
{
    return ShiftWordLeft(value, count) | ShiftWordRight(value, 32 - count);
}

} // namespace MD5_core
