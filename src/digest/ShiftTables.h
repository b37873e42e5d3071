// SPDX-License-Identifier: MIT
// The masks of a word's low bits and the powers of two, as tables of 31 entries each.
#pragma once

#include <array>
#include <cstdint>

namespace MD5_core {

// 31 entries each, not 32: no shift needs 2^31 or the all-ones mask, as bit 31 is set by OR.
struct ShiftTables {
    // Entry i is 2^(i+1) - 1: 1, 3, 7 up to 0x7FFFFFFF.
    std::array<std::uint32_t, 31> lowMask;
    // Entry i is 2^i: 1, 2, 4 up to 0x40000000.
    std::array<std::uint32_t, 31> bitWeight;
};

// Writes every entry of both tables. It runs once, while compiling, so the tables are
// constants that any number of threads can read.
constexpr ShiftTables FillShiftTables()
{
    ShiftTables tables{};
    std::uint32_t weight = 1;
    for (std::size_t i = 0; i < 31; ++i) {
        tables.bitWeight[i] = weight;
        tables.lowMask[i] = weight + (weight - 1);
        weight += weight;
    }
    return tables;
}

inline constexpr ShiftTables kShiftTables = FillShiftTables();
inline constexpr const std::array<std::uint32_t, 31>& LowMaskTable = kShiftTables.lowMask;
inline constexpr const std::array<std::uint32_t, 31>& BitWeightTable = kShiftTables.bitWeight;

} // namespace MD5_core
