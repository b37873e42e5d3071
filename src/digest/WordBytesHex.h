// SPDX-License-Identifier: MIT
// A word written as its four bytes, least significant first, two uppercase hex digits each.
#pragma once

#include "digest/ShiftTables.h"
#include "digest/WordOperations.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace MD5_core {

// Eight characters; a byte below 16 keeps its leading zero. Uppercase, as a word has always
// been written here; Md5Hex lowercases the joined digits. Inline, so that the digest's hex
// text is written in the same pass.
[[gnu::always_inline]] constexpr std::array<char, 8> WordBytesHex(std::uint32_t word)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<char, 8> hex{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t byte = ShiftWordRight(word, int(8 * i)) & LowMaskTable[7];
        hex[2 * i] = kDigits[byte / 16];
        hex[2 * i + 1] = kDigits[byte % 16];
    }
    return hex;
}

} // namespace MD5_core
