// SPDX-License-Identifier: MIT
// The padded MD5 message words of a text: one byte per UTF-16 unit, the 0x80 marker, and
// the length in bits in the last two words.
#pragma once

#include "digest/WordOperations.h"
#include "platform/AnsiCodePage.h"
#include "platform/WipeMemory.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace MD5_core {

// ((L + 8) div 64 + 1) x 16 words for a text of L units; byte p is byte p mod 4 of word
// p div 4, least significant first. Each unit is its byte in the code page.
std::vector<std::uint32_t> PackTextWords(const QString& text, int codePage);

// The words of 64 message bytes, four to a word, least significant byte first.
[[gnu::always_inline]] inline void PackBlockWords(const unsigned char* bytes, std::uint32_t* words)
{
    for (std::size_t w = 0; w < 16; ++w) {
        const unsigned char* four = bytes + 4 * w;
        words[w] = ShiftWordLeft(four[0], 0) | ShiftWordLeft(four[1], 8) | ShiftWordLeft(four[2], 16)
            | ShiftWordLeft(four[3], 24);
    }
}

// The words of PackTextWords one 64-byte block at a time, each block's 16 words handed to
// takeBlock in order. A digest compresses each block as it is packed, so it holds no more
// than one piece of the text's bytes, however long the text.
template <typename TakeBlock>
void PackTextBlocks(const QString& text, int codePage, TakeBlock&& takeBlock)
{
    // Sixteen blocks of bytes at a time: long enough that each conversion call pays off.
    constexpr std::size_t kPieceBytes = std::size_t(16) * 64;
    const QChar* units = text.constData();
    const std::size_t length = std::size_t(text.size());
    std::uint32_t words[16];
    unsigned char bytes[kPieceBytes];
    std::size_t packed = 0;
    while (length - packed >= 64) {
        const std::size_t piece = std::min((length - packed) / 64 * 64, kPieceBytes);
        Platform::ToAnsiBytes(units + packed, piece, codePage, reinterpret_cast<char*>(bytes));
        for (std::size_t b = 0; b < piece; b += 64) {
            PackBlockWords(bytes + b, words);
            takeBlock(words);
        }
        packed += piece;
    }

    // The last units, fewer than 64, then the marker right behind them and the length in bits
    // in the last two words: one block, or two when the marker leaves no room for the length.
    // Packed from the units straight into words, which the digest then reads at once.
    const Platform::AnsiCodeTable& codes = Platform::AnsiCodeTableFor(codePage);
    const std::size_t rest = length - packed;
    const std::size_t lastWords = rest + 8 < 64 ? 16 : 32;
    std::uint32_t last[32];
    std::fill(last, last + lastWords, 0u);
    // Each word gathered in a register: ORing into memory unit by unit would chain every unit
    // of a word through a store and a reload.
    const QChar* tail = units + packed;
    for (std::size_t w = 0; w < rest / 4; ++w) {
        const QChar* four = tail + 4 * w;
        last[w] = ShiftWordLeft(codes[four[0].unicode()], 0) | ShiftWordLeft(codes[four[1].unicode()], 8)
            | ShiftWordLeft(codes[four[2].unicode()], 16) | ShiftWordLeft(codes[four[3].unicode()], 24);
    }
    std::uint32_t partial = 0;
    for (std::size_t p = rest / 4 * 4; p < rest; ++p)
        partial |= ShiftWordLeft(codes[tail[p].unicode()], int(8 * (p % 4)));
    last[rest / 4] = partial | ShiftWordLeft(0x80, int(8 * (rest % 4)));
    // The length in bits from the low 32 bits of the length: the low word, then its top bits.
    last[lastWords - 2] = ShiftWordLeft(std::uint32_t(length), 3);
    last[lastWords - 1] = ShiftWordRight(std::uint32_t(length), 29);
    takeBlock(static_cast<const std::uint32_t*>(last));
    if (lastWords == 32)
        takeBlock(static_cast<const std::uint32_t*>(last + 16));

    // The text's bytes stay on the stack after the call returns, where the next deep call
    // would not overwrite them for long: a password's digest must leave no copy of it.
    Platform::WipeMemory(last, lastWords * sizeof(std::uint32_t));
    if (packed > 0) {
        Platform::WipeMemory(bytes, std::min(packed, kPieceBytes));
        Platform::WipeMemory(words, sizeof words);
    }
}

} // namespace MD5_core
