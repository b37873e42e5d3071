// SPDX-License-Identifier: MIT
#include "digest/WordBytesHex.h"

#include "digest/WordOperations.h"

namespace MD5_core {

// Turns a word into hex text from its lowest byte up, so 0x67452301 gives "01234567".
std::array<char, 8> WordBytesHex(std::uint32_t word)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<char, 8> hex{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Entry 7 is 255, which keeps one byte.
        const std::uint32_t byte = ShiftWordRight(word, int(8 * i)) & LowMaskTable[7];
        hex[2 * i] = kDigits[byte / 16];
        hex[2 * i + 1] = kDigits[byte % 16];
    }
    return hex;
}

} // namespace MD5_core
