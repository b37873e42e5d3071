// SPDX-License-Identifier: MIT
// The four rounds of MD5: each round's auxiliary function (F, G, H and I) and its step
// a <- b + ((a + ((Mix(b, c, d) + x) + t)) <<< s), every + an AddWords, on one word or on the
// lanes of several messages. Always inlined, so that each shift count is a constant and the
// table look-ups of the shifts fold away.
#pragma once

#include "digest/WordOperations.h"

#include <cstdint>

namespace MD5_core {

template <DigestWord Word>
[[gnu::always_inline]] constexpr Word RoundOneMix(Word x, Word y, Word z)
{
    return (x & y) | (~x & z);
}

template <DigestWord Word>
[[gnu::always_inline]] constexpr Word RoundTwoMix(Word x, Word y, Word z)
{
    return (x & z) | (y & ~z);
}

template <DigestWord Word>
[[gnu::always_inline]] constexpr Word RoundThreeMix(Word x, Word y, Word z)
{
    return x ^ y ^ z;
}

template <DigestWord Word>
[[gnu::always_inline]] constexpr Word RoundFourMix(Word x, Word y, Word z)
{
    return y ^ (x | ~z);
}

// The step around a round's mix; t, a constant of RFC 1321, is the same in every lane.
template <DigestWord Word>
[[gnu::always_inline]] constexpr Word RoundStep(Word a, Word b, Word mix, Word x, int s, std::uint32_t t)
{
    return AddWords<Word>(
        b, RotateWordLeft<Word>(AddWords<Word>(a, AddWords<Word>(AddWords<Word>(mix, x), InEveryLane<Word>(t))), s));
}

template <DigestWord Word>
[[gnu::always_inline]] constexpr void RoundOneStep(Word& a, Word b, Word c, Word d, Word x, int s, std::uint32_t t)
{
    a = RoundStep(a, b, RoundOneMix(b, c, d), x, s, t);
}

template <DigestWord Word>
[[gnu::always_inline]] constexpr void RoundTwoStep(Word& a, Word b, Word c, Word d, Word x, int s, std::uint32_t t)
{
    a = RoundStep(a, b, RoundTwoMix(b, c, d), x, s, t);
}

template <DigestWord Word>
[[gnu::always_inline]] constexpr void RoundThreeStep(Word& a, Word b, Word c, Word d, Word x, int s, std::uint32_t t)
{
    a = RoundStep(a, b, RoundThreeMix(b, c, d), x, s, t);
}

template <DigestWord Word>
[[gnu::always_inline]] constexpr void RoundFourStep(Word& a, Word b, Word c, Word d, Word x, int s, std::uint32_t t)
{
    a = RoundStep(a, b, RoundFourMix(b, c, d), x, s, t);
}

} // namespace MD5_core
