// Addition of two words modulo 2^32, made of sums of 30-bit pieces.
#pragma once

#include <cstdint>

namespace MD5_core {

// (x + y) modulo 2^32. The low 30 bits are added as numbers (the sum stays below 2^31);
// bits 30 and 31 and the carry out of bit 29 are settled with XOR.
constexpr std::uint32_t AddWords(std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t x31 = x & 0x80000000u;
    const std::uint32_t y31 = y & 0x80000000u;
    const std::uint32_t x30 = x & 0x40000000u;
    const std::uint32_t y30 = y & 0x40000000u;
    const std::uint32_t r = (x & 0x3FFFFFFFu) + (y & 0x3FFFFFFFu);
    const std::uint32_t high = x31 ^ y31;
    if ((x30 & y30) != 0)
        return r ^ 0x80000000u ^ high;
    if ((x30 | y30) != 0)
        return (r & 0x40000000u) != 0 ? r ^ 0xC0000000u ^ high : r ^ 0x40000000u ^ high;
    return r ^ high;
}

} // namespace MD5_core
