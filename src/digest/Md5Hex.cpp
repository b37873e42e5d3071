// SPDX-License-Identifier: MIT
#include "digest/Md5Hex.h"

#include "digest/PackTextWords.h"
#include "digest/Rounds.h"
#include "digest/WordBytesHex.h"
#include "digest/WordOperations.h"
#include "platform/AnsiCodePage.h"
#include "platform/WipeMemory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace MD5_core {

namespace {

struct State {
    std::uint32_t a, b, c, d;
};

// The 64 steps of RFC 1321 on one 16-word block; the constants are its T[1] to T[64].
// The state travels by value so that it stays in registers.
State DigestBlock(const std::uint32_t* x, State state)
{
    std::uint32_t a = state.a, b = state.b, c = state.c, d = state.d;

    RoundOneStep(a, b, c, d, x[0], 7, 0xD76AA478);
    RoundOneStep(d, a, b, c, x[1], 12, 0xE8C7B756);
    RoundOneStep(c, d, a, b, x[2], 17, 0x242070DB);
    RoundOneStep(b, c, d, a, x[3], 22, 0xC1BDCEEE);
    RoundOneStep(a, b, c, d, x[4], 7, 0xF57C0FAF);
    RoundOneStep(d, a, b, c, x[5], 12, 0x4787C62A);
    RoundOneStep(c, d, a, b, x[6], 17, 0xA8304613);
    RoundOneStep(b, c, d, a, x[7], 22, 0xFD469501);
    RoundOneStep(a, b, c, d, x[8], 7, 0x698098D8);
    RoundOneStep(d, a, b, c, x[9], 12, 0x8B44F7AF);
    RoundOneStep(c, d, a, b, x[10], 17, 0xFFFF5BB1);
    RoundOneStep(b, c, d, a, x[11], 22, 0x895CD7BE);
    RoundOneStep(a, b, c, d, x[12], 7, 0x6B901122);
    RoundOneStep(d, a, b, c, x[13], 12, 0xFD987193);
    RoundOneStep(c, d, a, b, x[14], 17, 0xA679438E);
    RoundOneStep(b, c, d, a, x[15], 22, 0x49B40821);

    RoundTwoStep(a, b, c, d, x[1], 5, 0xF61E2562);
    RoundTwoStep(d, a, b, c, x[6], 9, 0xC040B340);
    RoundTwoStep(c, d, a, b, x[11], 14, 0x265E5A51);
    RoundTwoStep(b, c, d, a, x[0], 20, 0xE9B6C7AA);
    RoundTwoStep(a, b, c, d, x[5], 5, 0xD62F105D);
    RoundTwoStep(d, a, b, c, x[10], 9, 0x02441453);
    RoundTwoStep(c, d, a, b, x[15], 14, 0xD8A1E681);
    RoundTwoStep(b, c, d, a, x[4], 20, 0xE7D3FBC8);
    RoundTwoStep(a, b, c, d, x[9], 5, 0x21E1CDE6);
    RoundTwoStep(d, a, b, c, x[14], 9, 0xC33707D6);
    RoundTwoStep(c, d, a, b, x[3], 14, 0xF4D50D87);
    RoundTwoStep(b, c, d, a, x[8], 20, 0x455A14ED);
    RoundTwoStep(a, b, c, d, x[13], 5, 0xA9E3E905);
    RoundTwoStep(d, a, b, c, x[2], 9, 0xFCEFA3F8);
    RoundTwoStep(c, d, a, b, x[7], 14, 0x676F02D9);
    RoundTwoStep(b, c, d, a, x[12], 20, 0x8D2A4C8A);

    RoundThreeStep(a, b, c, d, x[5], 4, 0xFFFA3942);
    RoundThreeStep(d, a, b, c, x[8], 11, 0x8771F681);
    RoundThreeStep(c, d, a, b, x[11], 16, 0x6D9D6122);
    RoundThreeStep(b, c, d, a, x[14], 23, 0xFDE5380C);
    RoundThreeStep(a, b, c, d, x[1], 4, 0xA4BEEA44);
    RoundThreeStep(d, a, b, c, x[4], 11, 0x4BDECFA9);
    RoundThreeStep(c, d, a, b, x[7], 16, 0xF6BB4B60);
    RoundThreeStep(b, c, d, a, x[10], 23, 0xBEBFBC70);
    RoundThreeStep(a, b, c, d, x[13], 4, 0x289B7EC6);
    RoundThreeStep(d, a, b, c, x[0], 11, 0xEAA127FA);
    RoundThreeStep(c, d, a, b, x[3], 16, 0xD4EF3085);
    RoundThreeStep(b, c, d, a, x[6], 23, 0x04881D05);
    RoundThreeStep(a, b, c, d, x[9], 4, 0xD9D4D039);
    RoundThreeStep(d, a, b, c, x[12], 11, 0xE6DB99E5);
    RoundThreeStep(c, d, a, b, x[15], 16, 0x1FA27CF8);
    RoundThreeStep(b, c, d, a, x[2], 23, 0xC4AC5665);

    RoundFourStep(a, b, c, d, x[0], 6, 0xF4292244);
    RoundFourStep(d, a, b, c, x[7], 10, 0x432AFF97);
    RoundFourStep(c, d, a, b, x[14], 15, 0xAB9423A7);
    RoundFourStep(b, c, d, a, x[5], 21, 0xFC93A039);
    RoundFourStep(a, b, c, d, x[12], 6, 0x655B59C3);
    RoundFourStep(d, a, b, c, x[3], 10, 0x8F0CCC92);
    RoundFourStep(c, d, a, b, x[10], 15, 0xFFEFF47D);
    RoundFourStep(b, c, d, a, x[1], 21, 0x85845DD1);
    RoundFourStep(a, b, c, d, x[8], 6, 0x6FA87E4F);
    RoundFourStep(d, a, b, c, x[15], 10, 0xFE2CE6E0);
    RoundFourStep(c, d, a, b, x[6], 15, 0xA3014314);
    RoundFourStep(b, c, d, a, x[13], 21, 0x4E0811A1);
    RoundFourStep(a, b, c, d, x[4], 6, 0xF7537E82);
    RoundFourStep(d, a, b, c, x[11], 10, 0xBD3AF235);
    RoundFourStep(c, d, a, b, x[2], 15, 0x2AD7D2BB);
    RoundFourStep(b, c, d, a, x[9], 21, 0xEB86D391);
    return {a, b, c, d};
}

constexpr State InitialState{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

void DigestInto(State& state, const std::uint32_t* block)
{
    const State kept = state;
    state = DigestBlock(block, state);
    state.a = AddWords(state.a, kept.a);
    state.b = AddWords(state.b, kept.b);
    state.c = AddWords(state.c, kept.c);
    state.d = AddWords(state.d, kept.d);
}

// The four words' digits joined and lowercased; A to F are the only letters.
template <class Unit>
void WriteHex(const State& state, Unit* out)
{
    for (const std::uint32_t word : {state.a, state.b, state.c, state.d}) {
        for (const char digit : WordBytesHex(word))
            *out++ = Unit(digit >= 'A' ? char(digit - 'A' + 'a') : digit);
    }
}

// The 16 message words of 64 bytes: the bytes as they lie where the machine is little-endian.
void BlockWords(const unsigned char* bytes, std::uint32_t* words)
{
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(words, bytes, 64);
    else
        PackBlockWords(bytes, words);
}

// The digest's 16 bytes as 32 lowercase digits, a byte's two at a time.
void WriteAsciiHex(const State& state, char* out)
{
    constexpr char Digits[] = "0123456789abcdef";
    for (const std::uint32_t word : {state.a, state.b, state.c, state.d}) {
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = (word >> (8 * i)) & 0xFF;
            *out++ = Digits[byte >> 4];
            *out++ = Digits[byte & 0xF];
        }
    }
}

} // namespace

QString Md5Hex(const QString& text) { return Md5Hex(text, Platform::SystemAnsiCodePage()); }

QString Md5Hex(const QString& text, int codePage)
{
    // The shift tables are constants filled while compiling; nothing to fill here.
    // Each block of the message words is digested as it is packed, so that no call holds all
    // of a long text's words: the same words, in the same order, as PackTextWords gives.
    State state = InitialState;
    PackTextBlocks(text, codePage, [&state](const std::uint32_t* block) { DigestInto(state, block); });
    QString hex(32, Qt::Uninitialized);
    WriteHex(state, reinterpret_cast<char16_t*>(hex.data()));
    return hex;
}

void Md5HexOfAscii(const char* bytes, std::size_t size, char* out)
{
    const auto* const message = reinterpret_cast<const unsigned char*>(bytes);
    State state = InitialState;
    std::uint32_t words[32];
    std::size_t done = 0;
    for (; size - done >= 64; done += 64) {
        BlockWords(message + done, words);
        DigestInto(state, words);
    }
    // The last bytes, the marker behind them and the length in bits, as PackTextBlocks pads.
    const std::size_t rest = size - done;
    const std::size_t lastWords = rest + 8 < 64 ? 16 : 32;
    unsigned char last[128];
    std::fill_n(last, lastWords * 4, static_cast<unsigned char>(0));
    std::copy_n(message + done, rest, last);
    last[rest] = 0x80;
    BlockWords(last, words);
    if (lastWords == 32)
        BlockWords(last + 64, words + 16);
    words[lastWords - 2] = ShiftWordLeft(std::uint32_t(size), 3);
    words[lastWords - 1] = ShiftWordRight(std::uint32_t(size), 29);
    DigestInto(state, words);
    if (lastWords == 32)
        DigestInto(state, words + 16);
    WriteAsciiHex(state, out);
    // The password's bytes on the stack are wiped, as PackTextBlocks wipes its own.
    Platform::WipeMemory(last, lastWords * 4);
    Platform::WipeMemory(words, done > 0 ? sizeof words : lastWords * 4);
}

} // namespace MD5_core
