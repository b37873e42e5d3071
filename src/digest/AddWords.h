// Addition of two words modulo 2^32, made of sums of 30-bit pieces.
#pragma once

#include <cstdint>

namespace MD5_core {

// (x + y) modulo 2^32. The low 30 bits are added as numbers (the sum stays below 2^31);
// bits 30 and 31 and the carry out of bit 29 are settled with XOR. Each case picks its XOR
// term by selection rather than by branching: the cases follow the data, which no branch
// predictor can guess.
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

} // namespace MD5_core
