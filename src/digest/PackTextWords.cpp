#include "digest/PackTextWords.h"

#include "digest/WordShifts.h"
#include "platform/AnsiCodePage.h"

namespace MD5_core {

std::vector<std::uint32_t> PackTextWords(const QString& text, int codePage)
{
    const Platform::AnsiCodeTable& codes = Platform::AnsiCodeTableFor(codePage);
    const QChar* units = text.constData();
    // The length is taken as a 32-bit word, as the last two message words hold it.
    const std::uint32_t length = std::uint32_t(text.size());
    const std::size_t n = (std::size_t(length + 8) / 64 + 1) * 16;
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
    words[n - 2] = ShiftWordLeft(length, 3);
    words[n - 1] = ShiftWordRight(length, 29);
    return words;
}

std::vector<std::uint32_t> PackTextWords(const QString& text) { return PackTextWords(text, Platform::SystemAnsiCodePage()); }

} // namespace MD5_core
