// SPDX-License-Identifier: MIT
// Words of several messages side by side, one message to a lane, so that the steps of one
// digest digest them all at once: one block's 64 steps depend on each other, and a single
// message leaves most of the core idle. LaneWords holds four, one 16-byte vector register
// (SSE2 on x86-64, NEON on ARM); LaneWordPair holds eight as two of them, whose steps
// interleave, so that each one's work fills the other's waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace MD5_core {

// 16 bytes and no more: a wider vector needs AVX, which x86-64 does not promise.
using LaneWords = std::uint32_t __attribute__((vector_size(16)));

struct LaneWordPair {
    LaneWords low, high; // lanes 0 to 3, then 4 to 7

    [[gnu::always_inline]] friend constexpr LaneWordPair operator+(LaneWordPair x, LaneWordPair y)
    {
        return {x.low + y.low, x.high + y.high};
    }
    [[gnu::always_inline]] friend constexpr LaneWordPair operator&(LaneWordPair x, LaneWordPair y)
    {
        return {x.low & y.low, x.high & y.high};
    }
    [[gnu::always_inline]] friend constexpr LaneWordPair operator|(LaneWordPair x, LaneWordPair y)
    {
        return {x.low | y.low, x.high | y.high};
    }
    [[gnu::always_inline]] friend constexpr LaneWordPair operator^(LaneWordPair x, LaneWordPair y)
    {
        return {x.low ^ y.low, x.high ^ y.high};
    }
    [[gnu::always_inline]] friend constexpr LaneWordPair operator~(LaneWordPair x) { return {~x.low, ~x.high}; }
    [[gnu::always_inline]] friend constexpr LaneWordPair operator<<(LaneWordPair x, int count)
    {
        return {x.low << count, x.high << count};
    }
    [[gnu::always_inline]] friend constexpr LaneWordPair operator>>(LaneWordPair x, int count)
    {
        return {x.low >> count, x.high >> count};
    }
};

// How many messages one word of each kind holds.
template <class Word>
inline constexpr std::size_t LaneCount = 1;
template <>
inline constexpr std::size_t LaneCount<LaneWords> = 4;
template <>
inline constexpr std::size_t LaneCount<LaneWordPair> = 8;

// The same value in every lane.
template <class Word>
[[gnu::always_inline]] constexpr Word InEveryLane(std::uint32_t value)
{
    if constexpr (std::is_same_v<Word, LaneWordPair>)
        return {LaneWords{} + value, LaneWords{} + value};
    else
        return Word{} + value;
}

// The word whose lane i is values[i], and back: lane i of the vectors is element i of
// their memory, whichever the byte order.
template <class Word>
[[gnu::always_inline]] inline Word LoadLanes(const std::uint32_t* values)
{
    static_assert(sizeof(Word) == LaneCount<Word> * sizeof(std::uint32_t));
    Word word;
    std::memcpy(&word, values, sizeof word);
    return word;
}

template <class Word>
[[gnu::always_inline]] inline void StoreLanes(const Word& word, std::uint32_t* values)
{
    std::memcpy(values, &word, sizeof word);
}

} // namespace MD5_core
