// SPDX-License-Identifier: MIT
// The draws of one password over a source of any type: a batch that knows its source's type
// draws without a virtual call, GeneratePassword draws through RandomSource; both follow the
// same rules in the same order, so a scripted source gives both the same passwords.
#pragma once

#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"
#include "generator/PasswordShape.h"
#include "platform/TimeOfDay.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace Kernel {

// How many characters of one password are claimed at a time: a mistyped huge length then
// claims its memory as the characters are made, not all before the first.
inline constexpr std::int64_t PasswordGrowthStep = 4096;

// What the draws before a password's first character give.
struct PasswordStart {
    std::int64_t length = 0; // characters
    int startColumn = 0;     // PassTypeChild's, 1 to 10; 0 for the other types
};

namespace Drawing {

// A source that gives the bits of its draws, each draw k / 2^DrawBitCount: its draws are
// always in range, and a floor of n times a draw is exact in whole numbers.
template <class Source>
concept DrawsBits = requires(Source& source)
{
    {
        source.DrawBits()
        } -> std::same_as<std::uint32_t>;
    {
        Source::DrawBitCount
        } -> std::convertible_to<int>;
};

[[noreturn]] inline void DrawOutOfRange() { throw std::logic_error("The random source drew a value outside [0, 1)."); }

template <class Source>
float NextDraw(Source& source)
{
    const float u = source.Draw();
    // A draw outside [0, 1) would index past an alphabet: a broken source, not bad input.
    if constexpr (!DrawsBits<Source>) {
        if (!(u >= 0.0f && u < 1.0f))
            DrawOutOfRange();
    }
    return u;
}

// floor(n * u) of the exact product: a float times a whole number below 2^29 is exact in
// double. In single precision it rounds up across whole numbers (94u for u = 8567089 / 2^24
// gives 48, not 47), and a random length floor(6u + 8) of the largest draw below 1 gives 14.
// For u = k / 2^b that is (k * n) >> b, the same number without a conversion.
template <class Source>
int DrawBelow(Source& source, int n)
{
    if constexpr (DrawsBits<Source>)
        return static_cast<int>((std::uint64_t{source.DrawBits()} * static_cast<std::uint64_t>(n))
                                >> Source::DrawBitCount);
    else
        return static_cast<int>(std::floor(static_cast<double>(NextDraw(source)) * n));
}

// A character as one code unit of the output: a byte, or a UTF-16 unit. Every code the
// generator makes is ASCII, the same in both.
template <class Unit>
constexpr Unit AsUnit(char c)
{
    if constexpr (std::is_same_v<Unit, char>)
        return c;
    else
        return Unit(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

inline char RowCharacter(std::string_view row, int position) { return row[static_cast<std::size_t>(position - 1)]; }

template <class Source>
char ChildCharacter(Source& source, int startColumn)
{
    const std::string_view row = ChildRows[static_cast<std::size_t>(DrawBelow(source, 3))];
    const int sign = DrawBelow(source, 2) == 0 ? 1 : -1;
    const int distance = DrawBelow(source, 3);
    int position = startColumn + sign * distance;
    position = std::min(position, static_cast<int>(row.size()));
    position = std::max(position, 1);
    return RowCharacter(row, position);
}

template <class Source>
char VerySimpleCharacter(Source& source)
{
    const std::string_view row = VerySimpleRows[static_cast<std::size_t>(DrawBelow(source, 3))];
    return RowCharacter(row, 1 + DrawBelow(source, static_cast<int>(row.size())));
}

template <class Source>
char SimpleCharacter(Source& source)
{
    // The second draw follows the comparison in either branch: two draws per character.
    if (NextDraw(source) < SimpleDigitBelow)
        return static_cast<char>('0' + DrawBelow(source, 10));
    return static_cast<char>('a' + DrawBelow(source, 26));
}

template <class Source>
char AdvancedCharacter(Source& source)
{
    const float choice = NextDraw(source);
    if (choice < AdvancedDigitBelow)
        return static_cast<char>('0' + DrawBelow(source, 10));
    if (choice > AdvancedUpperAbove)
        return static_cast<char>('A' + DrawBelow(source, 26));
    return static_cast<char>('a' + DrawBelow(source, 26));
}

// count characters by one rule; the rule is chosen once per run of characters, not per one.
template <class Unit, class Rule>
Unit* DrawEach(Unit* out, std::int64_t count, Rule rule)
{
    for (std::int64_t i = 0; i < count; ++i)
        *out++ = AsUnit<Unit>(rule());
    return out;
}

} // namespace Drawing

// Re-seeds the source from the clock, then draws what comes before the first character: the
// length for RandomLengthText, then PassTypeChild's start column. For a type outside the
// catalogue only the re-seed: its password is shape.fallback, and nothing is drawn.
template <class Source>
PasswordStart StartPassword(const PasswordShape& shape, Source& source, const Platform::TimeOfDay& clock)
{
    // Every password re-seeds from the clock, as the program always has. The seed is mixed
    // into the key, never put in its place, so it makes the draws no easier to guess.
    source.Reseed(clock.SecondsSinceMidnight());
    PasswordStart start;
    if (!shape.known)
        return start;
    if (shape.randomLength)
        start.length = shape.range.first + Drawing::DrawBelow(source, shape.range.count);
    if (shape.type == PassTypeChild)
        start.startColumn = Drawing::DrawBelow(source, 10) + 1;
    if (!shape.randomLength)
        start.length = shape.fixedLength;
    return start;
}

// Draws the next count characters of a started password of a known type into out, each as
// one code unit of Unit (char, char16_t or QChar); returns the end of what it wrote.
template <class Source, class Unit>
Unit* DrawCharacters(const PasswordShape& shape, const PasswordStart& start, Source& source, Unit* out,
                     std::int64_t count)
{
    using namespace Drawing;
    switch (shape.type) {
    case PassTypeChild:
        return DrawEach(out, count, [&] { return ChildCharacter(source, start.startColumn); });
    case PassTypeVerySimple:
        return DrawEach(out, count, [&] { return VerySimpleCharacter(source); });
    case PassTypeSimple:
        return DrawEach(out, count, [&] { return SimpleCharacter(source); });
    case PassTypeAdvanced:
        return DrawEach(out, count, [&] { return AdvancedCharacter(source); });
    case PassTypeC2:
        return DrawEach(out, count, [&] { return static_cast<char>(C2FirstCode + DrawBelow(source, C2CodeCount)); });
    case PassTypeNumbers:
        return DrawEach(out, count, [&] { return static_cast<char>('0' + DrawBelow(source, 10)); });
    }
    throw std::logic_error("DrawCharacters called for a type outside the catalogue.");
}

} // namespace Kernel
