// SPDX-License-Identifier: MIT
#include "digest/PackTextWords.h"

#include "digest/WordOperations.h"
#include "platform/AnsiCodePage.h"

namespace MD5_core {

std::vector<std::uint32_t> PackTextWords(const QString& text, int codePage)
{
    const Platform::AnsiCodeTable& codes = Platform::AnsiCodeTableFor(codePage);
    const QChar* units = text.constData();
    const std::size_t length = std::size_t(text.size());
    const std::size_t n = ((length + 8) / 64 + 1) * 16;
    std::vector<std::uint32_t> words(n, 0);

    // Whole words first, so that each shift count is a constant.
    const std::size_t fullWords = length / 4;
    for (std::size_t w = 0; w < fullWords; ++w) {
        const QChar* four = units + 4 * w;
        words[w] = ShiftWordLeft(codes[four[0].unicode()], 0) | ShiftWordLeft(codes[four[1].unicode()], 8)
            | ShiftWordLeft(codes[four[2].unicode()], 16) | ShiftWordLeft(codes[four[3].unicode()], 24);
    }
    for (std::size_t p = 4 * fullWords; p < length; ++p)
        words[p / 4] |= ShiftWordLeft(codes[units[p].unicode()], int(8 * (p % 4)));

    words[length / 4] |= ShiftWordLeft(0x80, int(8 * (length % 4)));
    // The length in bits from the low 32 bits of the length: the low word, then its top bits.
    words[n - 2] = ShiftWordLeft(std::uint32_t(length), 3);
    words[n - 1] = ShiftWordRight(std::uint32_t(length), 29);
    return words;
}

} // namespace MD5_core
