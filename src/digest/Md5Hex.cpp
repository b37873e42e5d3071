// SPDX-License-Identifier: MIT
#include "digest/Md5Hex.h"

#include "digest/PackTextWords.h"
#include "digest/Rounds.h"
#include "digest/WordBytesHex.h"
#include "digest/WordLanes.h"
#include "digest/WordOperations.h"
#include "platform/AnsiCodePage.h"
#include "platform/WipeMemory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace MD5_core {

namespace {

template <class Word>
struct State {
    Word a, b, c, d;
};

// The 64 steps of RFC 1321 on one 16-word block, or on one block of each message in the lanes;
// the constants are its T[1] to T[64]. The state travels by value so that it stays in registers.
template <class Word>
State<Word> DigestBlock(const Word* x, State<Word> state)
{
    Word a = state.a, b = state.b, c = state.c, d = state.d;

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

template <class Word>
constexpr State<Word> InitialState{InEveryLane<Word>(0x67452301), InEveryLane<Word>(0xEFCDAB89),
                                   InEveryLane<Word>(0x98BADCFE), InEveryLane<Word>(0x10325476)};

template <class Word>
void DigestInto(State<Word>& state, const Word* block)
{
    const State<Word> kept = state;
    state = DigestBlock(block, state);
    state.a = AddWords<Word>(state.a, kept.a);
    state.b = AddWords<Word>(state.b, kept.b);
    state.c = AddWords<Word>(state.c, kept.c);
    state.d = AddWords<Word>(state.d, kept.d);
}

// The four words' digits joined and lowercased; A to F are the only letters.
template <class Unit>
void WriteHex(const State<std::uint32_t>& state, Unit* out)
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

// The lowercase hex digits of bytes 2 half and 2 half + 1 of each lane's word, four characters
// to a lane, the first in the lowest byte: every lane's at once, without a table.
template <class Word>
[[gnu::always_inline]] inline Word HexQuad(Word word, int half)
{
    const Word pair = (word >> (16 * half)) & InEveryLane<Word>(0xFFFF);
    const Word spread = (pair | (pair << 8)) & InEveryLane<Word>(0x00FF00FF);
    const Word low = InEveryLane<Word>(0x000F000F);
    const Word nibbles = ((spread >> 4) & low) | ((spread & low) << 8);
    // 0x80 in each byte whose nibble is 10 or more; no byte carries into the next.
    const Word letters = (nibbles + InEveryLane<Word>(0x76767676)) & InEveryLane<Word>(0x80808080);
    // Each such 0x80 becomes 'a' - '0' - 10, 0x27: 0x20 | 0x04 | 0x02 | 0x01.
    return nibbles + InEveryLane<Word>(0x30303030)
        + ((letters >> 2) | (letters >> 5) | (letters >> 6) | (letters >> 7));
}

// The digests' 16 bytes as 32 lowercase digits, to digits[lane] for each of the first count lanes.
template <class Word, class Unit>
void WriteAsciiHex(const State<Word>& state, Unit* const* digits, std::size_t count)
{
    // Zeroed though every quad is written below: the analyzer cannot count the loop's words.
    std::uint32_t quads[8][LaneCount<Word>]{};
    int quad = 0;
    for (const Word& word : {state.a, state.b, state.c, state.d}) {
        StoreLanes(HexQuad(word, 0), quads[quad++]);
        StoreLanes(HexQuad(word, 1), quads[quad++]);
    }
    for (std::size_t lane = 0; lane < count; ++lane) {
        Unit* out = digits[lane];
        for (const auto& four : quads) {
            if constexpr (std::is_same_v<Unit, char> && std::endian::native == std::endian::little) {
                std::memcpy(out, &four[lane], 4);
                out += 4;
            } else {
                for (int i = 0; i < 4; ++i)
                    *out++ = Unit((four[lane] >> (8 * i)) & 0xFF);
            }
        }
    }
}

// UTF-16 units count as bytes only below 128; bytes count as they are.
template <class Unit>
void RequireAscii(const Unit* units, std::size_t count)
{
    if constexpr (!std::is_same_v<Unit, char>) {
        char16_t all = 0;
        for (std::size_t i = 0; i < count; ++i)
            all |= units[i];
        if (all > 0x7F)
            throw std::invalid_argument("Md5HexOfAsciiMessages: a UTF-16 unit beyond ASCII");
    }
}

// count units as the bytes of the message.
template <class Unit>
void CopyAsBytes(const Unit* units, std::size_t count, unsigned char* bytes)
{
    RequireAscii(units, count);
    if constexpr (std::is_same_v<Unit, char>) {
        std::memcpy(bytes, units, count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<unsigned char>(units[i]);
    }
}

// Md5HexOfAscii of units of either kind.
template <class Unit>
void DigestAsciiUnits(const Unit* units, std::size_t size, Unit* out)
{
    State<std::uint32_t> state = InitialState<std::uint32_t>;
    std::uint32_t words[32];
    unsigned char block[64];
    std::size_t done = 0;
    for (; size - done >= 64; done += 64) {
        if constexpr (std::is_same_v<Unit, char>) {
            BlockWords(reinterpret_cast<const unsigned char*>(units + done), words);
        } else {
            CopyAsBytes(units + done, 64, block);
            BlockWords(block, words);
        }
        DigestInto(state, static_cast<const std::uint32_t*>(words));
    }
    // The last bytes, the marker behind them and the length in bits, as PackTextBlocks pads.
    const std::size_t rest = size - done;
    const std::size_t lastWords = rest + 8 < 64 ? 16 : 32;
    unsigned char last[128];
    std::fill_n(last, lastWords * 4, static_cast<unsigned char>(0));
    CopyAsBytes(units + done, rest, last);
    last[rest] = 0x80;
    BlockWords(last, words);
    if (lastWords == 32)
        BlockWords(last + 64, words + 16);
    words[lastWords - 2] = ShiftWordLeft(std::uint32_t(size), 3);
    words[lastWords - 1] = ShiftWordRight(std::uint32_t(size), 29);
    DigestInto(state, static_cast<const std::uint32_t*>(words));
    if (lastWords == 32)
        DigestInto(state, static_cast<const std::uint32_t*>(words + 16));
    WriteAsciiHex(state, &out, 1);
    // The password's bytes on the stack are wiped, as PackTextBlocks wipes its own.
    Platform::WipeMemory(last, lastWords * 4);
    Platform::WipeMemory(words, done > 0 ? sizeof words : lastWords * 4);
    if constexpr (!std::is_same_v<Unit, char>) {
        if (done > 0)
            Platform::WipeMemory(block, sizeof block);
    }
}

// The 16 words of a message of one block, its units, the marker and its length in bits, as
// lane `lane` of words[0] to words[15], whose other words are 0.
template <class Unit, std::size_t Lanes>
[[gnu::always_inline]] inline void PackLane(const AsciiMessage<Unit>& message, std::uint32_t (&words)[16][Lanes],
                                            std::size_t lane)
{
    const Unit* const units = message.units;
    const std::size_t size = message.size;
    RequireAscii(units, size);
    const auto byte = [units](std::size_t i) {
        return std::uint32_t(static_cast<std::make_unsigned_t<Unit>>(units[i]) & 0xFF);
    };
    const std::size_t whole = size / 4;
    for (std::size_t w = 0; w < whole; ++w) {
        if constexpr (std::is_same_v<Unit, char> && std::endian::native == std::endian::little)
            std::memcpy(&words[w][lane], units + 4 * w, 4);
        else
            words[w][lane] = byte(4 * w) | byte(4 * w + 1) << 8 | byte(4 * w + 2) << 16 | byte(4 * w + 3) << 24;
    }
    std::uint32_t last = ShiftWordLeft(0x80, int(8 * (size % 4)));
    for (std::size_t i = 4 * whole; i < size; ++i)
        last |= ShiftWordLeft(byte(i), int(8 * (i % 4)));
    words[whole][lane] = last;
    words[14][lane] = ShiftWordLeft(std::uint32_t(size), 3);
}

// The digests of count messages (1 to LaneCount<Word>) of one block each, side by side: each
// message's padded words are packed into its lane, word w of every message beside each other.
// Lanes past count digest a block of zeros, whose digest nobody reads.
template <class Word, class Unit>
void DigestOneBlockEach(const AsciiMessage<Unit>* const* messages, std::size_t count)
{
    constexpr std::size_t Lanes = LaneCount<Word>;
    std::uint32_t words[16][Lanes] = {};
    Unit* digits[Lanes];
    for (std::size_t lane = 0; lane < count; ++lane) {
        PackLane(*messages[lane], words, lane);
        digits[lane] = messages[lane]->digits;
    }
    Word x[16];
    for (std::size_t w = 0; w < 16; ++w)
        x[w] = LoadLanes<Word>(words[w]);
    State<Word> state = InitialState<Word>;
    DigestInto(state, static_cast<const Word*>(x));
    WriteAsciiHex(state, digits, count);
    Platform::WipeMemory(words, sizeof words);
    Platform::WipeMemory(x, sizeof x);
}

// The word that digests Md5HexGroupSize messages at once.
using GroupWord = LaneWordPair;
static_assert(LaneCount<GroupWord> == Md5HexGroupSize);

} // namespace

QString Md5Hex(const QString& text) { return Md5Hex(text, Platform::SystemAnsiCodePage()); }

QString Md5Hex(const QString& text, int codePage)
{
    // The shift tables are constants filled while compiling; nothing to fill here.
    // Each block of the message words is digested as it is packed, so that no call holds all
    // of a long text's words: the same words, in the same order, as PackTextWords gives.
    State<std::uint32_t> state = InitialState<std::uint32_t>;
    PackTextBlocks(text, codePage, [&state](const std::uint32_t* block) { DigestInto(state, block); });
    QString hex(32, Qt::Uninitialized);
    WriteHex(state, reinterpret_cast<char16_t*>(hex.data()));
    return hex;
}

void Md5HexOfAscii(const char* bytes, std::size_t size, char* out) { DigestAsciiUnits(bytes, size, out); }

template <class Unit>
void Md5HexOfAsciiMessages(std::span<const AsciiMessage<Unit>> messages)
{
    const AsciiMessage<Unit>* group[Md5HexGroupSize];
    std::size_t gathered = 0;
    for (const AsciiMessage<Unit>& message : messages) {
        if (message.size > LongestLaneMessage) {
            DigestAsciiUnits(message.units, message.size, message.digits);
            continue;
        }
        group[gathered++] = &message;
        if (gathered == Md5HexGroupSize) {
            DigestOneBlockEach<GroupWord>(group, gathered);
            gathered = 0;
        }
    }
    if (gathered > 0)
        DigestOneBlockEach<GroupWord>(group, gathered);
}

template void Md5HexOfAsciiMessages<char>(std::span<const AsciiMessage<char>>);
template void Md5HexOfAsciiMessages<char16_t>(std::span<const AsciiMessage<char16_t>>);

} // namespace MD5_core
