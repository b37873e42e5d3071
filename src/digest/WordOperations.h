// SPDX-License-Identifier: MIT
// The 32-bit word operations of the digest, on the machine's unsigned arithmetic, shifts and
// rotations. Each keeps its contract: the shifts take counts 0 to 31 and raise error 6
// (OverflowError) for any other, the rotation takes 1 to 31, and the addition wraps modulo
// 2^32. Each acts alike on one word and, lane by lane, on the words of several messages side
// by side (WordLanes.h): the same code digests one message or several. Always inlined: with a
// constant count the checks fold away.
#pragma once

#include "digest/OverflowError.h"
#include "digest/WordLanes.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace MD5_core {

// One 32-bit word, or one of each of several messages.
template <class Word>
concept DigestWord
    = std::same_as<Word, std::uint32_t> || std::same_as<Word, LaneWords> || std::same_as<Word, LaneWordPair>;

// The word type is named, not deduced, so that a plain call takes any unsigned value as one
// word, as it always has; the lanes' callers name their type.

// (x + y) modulo 2^32.
// Unsigned addition wraps modulo 2^32, the sum the 30-bit pieces built, so digests stay the same.
template <DigestWord Word = std::uint32_t>
[[gnu::always_inline]] constexpr Word AddWords(std::type_identity_t<Word> x, std::type_identity_t<Word> y)
{
    return x + y;
}

// value shifted left by count (0 to 31) bits; the bits past bit 31 are dropped.
template <DigestWord Word = std::uint32_t>
[[gnu::always_inline]] constexpr Word ShiftWordLeft(std::type_identity_t<Word> value, int count)
{
    if (count < 0 || count > 31)
        ThrowOverflow();
    return value << count;
}

// value shifted right by count (0 to 31) bits; zeros come in at the top.
template <DigestWord Word = std::uint32_t>
[[gnu::always_inline]] constexpr Word ShiftWordRight(std::type_identity_t<Word> value, int count)
{
    if (count < 0 || count > 31)
        ThrowOverflow();
    return value >> count;
}

// value rotated left by count (1 to 31) bits; a count of 0 would shift right by 32. The
// compiler turns the two shifts into one rotation.
template <DigestWord Word = std::uint32_t>
[[gnu::always_inline]] constexpr Word RotateWordLeft(std::type_identity_t<Word> value, int count)
{
    return ShiftWordLeft<Word>(value, count) | ShiftWordRight<Word>(value, 32 - count);
}

} // namespace MD5_core
