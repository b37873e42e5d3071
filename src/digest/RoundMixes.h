// The four auxiliary functions of MD5, one per round: F, G, H and I.
#pragma once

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

} // namespace MD5_core
