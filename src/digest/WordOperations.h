// SPDX-License-Identifier: MIT
// The 32-bit word operations of the digest: addition modulo 2^32 made of sums of 30-bit
// pieces, and shifts and rotation computed with masks and powers of two so that no product,
// quotient or sum ever needs bit 31. Always inlined: with a constant count the table look-ups
// fold into constants. These shapes stay, though plain uint32_t arithmetic would give the same
// words, until a faster digest replaces the word operations as a whole; their tests pin every
// case of them.
#pragma once

#include "digest/OverflowError.h"
#include "digest/ShiftTables.h"

#include <cstdint>

namespace MD5_core {

// (x + y) modulo 2^32, on 30-bit pieces on purpose (see above). The low 30 bits are added as
// numbers (the sum stays below 2^31); bits 30 and 31 and the carry out of bit 29 are settled
// with XOR. Each case picks its XOR term by selection rather than by branching: the cases
// follow the data, which no branch predictor can guess.
[[gnu::always_inline]] constexpr std::uint32_t AddWords(std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t x31 = x & 0x80000000u;
    const std::uint32_t y31 = y & 0x80000000u;
    const std::uint32_t x30 = x & 0x40000000u;
    const std::uint32_t y30 = y & 0x40000000u;
    const std::uint32_t r = (x & 0x3FFFFFFFu) + (y & 0x3FFFFFFFu);
    // Bit 30 set in both: its carry flips bit 31.
    const std::uint32_t bothThirty = (x30 & y30) != 0 ? 0x80000000u : 0u;
    // Bit 30 set in one: it joins bit 30 of r, carrying into bit 31 if that is set too.
    const std::uint32_t oneThirty = x30 ^ y30;
    const std::uint32_t oneCarry = (oneThirty & r) != 0 ? 0x80000000u : 0u;
    return r ^ bothThirty ^ oneThirty ^ oneCarry ^ x31 ^ y31;
}

// value shifted left by count (0 to 31) bits; the bits past bit 31 are dropped.
[[gnu::always_inline]] constexpr std::uint32_t ShiftWordLeft(std::uint32_t value, int count)
{
    if (count == 0)
        return value;
    if (count == 31)
        return (value & 1u) != 0 ? 0x80000000u : 0u;
    if (count < 0 || count > 31)
        ThrowOverflow();
    // The bit that lands in bit 31 is set by OR; the bits below it move by a product below
    // 2^31. While that bit is clear, masking with LowMaskTable[30 - count] keeps the same bits
    // as LowMaskTable[31 - count] would, so only the OR term depends on it: a selection in
    // place of a branch that the data would decide.
    const std::uint32_t top = (value & BitWeightTable[31 - count]) != 0 ? 0x80000000u : 0u;
    return ((value & LowMaskTable[30 - count]) * BitWeightTable[count]) | top;
}

// value shifted right by count (0 to 31) bits; zeros come in at the top.
[[gnu::always_inline]] constexpr std::uint32_t ShiftWordRight(std::uint32_t value, int count)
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
[[gnu::always_inline]] constexpr std::uint32_t RotateWordLeft(std::uint32_t value, int count)
{
    return ShiftWordLeft(value, count) | ShiftWordRight(value, 32 - count);
}

} // namespace MD5_core
