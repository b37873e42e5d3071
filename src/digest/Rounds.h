// SPDX-License-Identifier: MIT
// The four rounds of MD5: each round's auxiliary function (F, G, H and I) and its step
// a <- b + ((a + ((Mix(b, c, d) + x) + t)) <<< s), every + an AddWords. Always inlined, so that
// each shift count is a constant and the table look-ups of the shifts fold away.
#pragma once

#include "digest/WordOperations.h"

#include <cstdint>

namespace MD5_core {

[[gnu::always_inline]] constexpr std::uint32_t RoundOneMix(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return (x & y) | (~x & z);
}

[[gnu::always_inline]] constexpr std::uint32_t RoundTwoMix(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return (x & z) | (y & ~z);
}

[[gnu::always_inline]] constexpr std::uint32_t RoundThreeMix(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return x ^ y ^ z;
}

[[gnu::always_inline]] constexpr std::uint32_t RoundFourMix(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return y ^ (x | ~z);
}

[[gnu::always_inline]] constexpr void RoundOneStep(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                                   std::uint32_t x, int s, std::uint32_t t)
{
    a = AddWords(b, RotateWordLeft(AddWords(a, AddWords(AddWords(RoundOneMix(b, c, d), x), t)), s));
}

[[gnu::always_inline]] constexpr void RoundTwoStep(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                                   std::uint32_t x, int s, std::uint32_t t)
{
    a = AddWords(b, RotateWordLeft(AddWords(a, AddWords(AddWords(RoundTwoMix(b, c, d), x), t)), s));
}

[[gnu::always_inline]] constexpr void RoundThreeStep(std::uint32_t& a, std::uint32_t b, std::uint32_t c,
                                                     std::uint32_t d, std::uint32_t x, int s, std::uint32_t t)
{
    a = AddWords(b, RotateWordLeft(AddWords(a, AddWords(AddWords(RoundThreeMix(b, c, d), x), t)), s));
}

[[gnu::always_inline]] constexpr void RoundFourStep(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                                    std::uint32_t x, int s, std::uint32_t t)
{
    a = AddWords(b, RotateWordLeft(AddWords(a, AddWords(AddWords(RoundFourMix(b, c, d), x), t)), s));
}

} // namespace MD5_core
