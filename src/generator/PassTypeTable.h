// SPDX-License-Identifier: MIT
// The facts of the six password types, one row each: name, lengths for "#", alphabet,
// character classes, strength and description. Constant, so it can be read before
// LoadPassTypes runs, by the command line and the tooltips as much as by the generator.
#pragma once

#include "generator/PassType.h"

#include <QtGlobal>

#include <array>
#include <stdexcept>
#include <string_view>

namespace Kernel {

// The length for RandomLengthText: floor(count * u) + first, so first .. last().
struct LengthRange {
    int first;
    int count;
    constexpr int last() const { return first + count - 1; }
};

// Which kinds of character an alphabet holds; "other" is anything but a letter or digit,
// the space included.
struct CharacterClasses {
    bool lower = false;
    bool upper = false;
    bool digit = false;
    bool other = false;
    constexpr bool operator==(const CharacterClasses&) const = default;
};

// The translation contexts of the names and of the descriptions, for a reader that shows
// them translated; the table itself keeps them in English.
inline constexpr const char* PassTypeNamesContext = "Kernel::PassTypes";
inline constexpr const char* PassTypeDescriptionContext = "Kernel::PassTypeDescriptions";

struct PassTypeFacts {
    const char* name; // the display name, in PassTypeNamesContext
    LengthRange randomLength;
    std::string_view alphabet; // every character the type can yield, in code order
    CharacterClasses classes;
    // The Shannon entropy in bits of one character drawn by the type's rule, from the draws'
    // probabilities (a type-2 digit 0.3 / 10, a type-1 letter of row 2 1/3 / 9, ...). For
    // PassTypeChild the mean over the ten start columns of the entropy given the column,
    // which counts only the keys within reach after clamping; the column, drawn once per
    // password, adds at most log2(10) bits to a whole password and is left out.
    double bitsPerCharacter;
    const char* description; // the alphabet in words, in PassTypeDescriptionContext
};

// In type-index order: a row's position is its PassType value.
inline constexpr std::array<PassTypeFacts, 6> PassTypeTable{{
    {.name = QT_TRANSLATE_NOOP("Kernel::PassTypes", "Child..."),
     .randomLength = {.first = 3, .count = 4},
     .alphabet = "abcdefghijklmnopqrstuvwxyz",
     .classes = {.lower = true},
     .bitsPerCharacter = 3.3130426072,
     .description = QT_TRANSLATE_NOOP("Kernel::PassTypeDescriptions",
                                      "Lower-case letters of neighbouring keys: all within two keys of one keyboard "
                                      "column, chosen per password")},
    {.name = QT_TRANSLATE_NOOP("Kernel::PassTypes", "Very simple (lower case only)"),
     .randomLength = {.first = 5, .count = 3},
     .alphabet = " abcdefghijklmnopqrstuvwxyz",
     .classes = {.lower = true, .other = true},
     .bitsPerCharacter = 4.7489135328,
     .description = QT_TRANSLATE_NOOP("Kernel::PassTypeDescriptions", "Lower-case letters and the space")},
    {.name = QT_TRANSLATE_NOOP("Kernel::PassTypes", "Simple (lcase & numbers)"),
     .randomLength = {.first = 6, .count = 4},
     .alphabet = "0123456789abcdefghijklmnopqrstuvwxyz",
     .classes = {.lower = true, .digit = true},
     .bitsPerCharacter = 5.1681771304,
     .description = QT_TRANSLATE_NOOP("Kernel::PassTypeDescriptions",
                                      "Lower-case letters (about 70 %) and digits (about 30 %)")},
    {.name = QT_TRANSLATE_NOOP("Kernel::PassTypes", "Advanced (lcase, ucase, numbers)"),
     .randomLength = {.first = 6, .count = 4},
     .alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
     .classes = {.lower = true, .upper = true, .digit = true},
     .bitsPerCharacter = 5.7956879879,
     .description = QT_TRANSLATE_NOOP(
         "Kernel::PassTypeDescriptions",
         "Lower-case letters (about 60 %), upper-case letters (about 20 %) and digits (about 20 %)")},
    {.name = QT_TRANSLATE_NOOP("Kernel::PassTypes", "C2 specifications"),
     .randomLength = {.first = 8, .count = 6},
     .alphabet = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}",
     .classes = {.lower = true, .upper = true, .digit = true, .other = true},
     .bitsPerCharacter = 6.5545888517,
     .description = QT_TRANSLATE_NOOP("Kernel::PassTypeDescriptions",
                                      "The 94 printable characters from the space to \"}\": letters, digits, "
                                      "punctuation and the space, no tilde")},
    {.name = QT_TRANSLATE_NOOP("Kernel::PassTypes", "Numbers"),
     .randomLength = {.first = 6, .count = 6},
     .alphabet = "0123456789",
     .classes = {.digit = true},
     .bitsPerCharacter = 3.3219280949,
     .description = QT_TRANSLATE_NOOP("Kernel::PassTypeDescriptions", "Decimal digits")},
}};
static_assert(PassTypeTable.size() == PassTypeNumbers + 1, "one row per type, in index order");

// The type used when none is chosen: the one the window selects at start-up (LoadPassTypes
// puts it into PassTypeDefault) and the command line's.
inline constexpr PassType StartUpPassType = PassTypeC2;

// Whether the index names one of the six types; any other PassType value is accepted by
// GeneratePassword, which gives it the fallback text.
constexpr bool IsPassType(PassType type) { return type >= 0 && static_cast<std::size_t>(type) < PassTypeTable.size(); }

// The row of a type. Throws std::out_of_range for an index that IsPassType refuses: each
// caller settles such an index first.
constexpr const PassTypeFacts& FactsOf(PassType type)
{
    if (!IsPassType(type))
        throw std::out_of_range("FactsOf: no password type of that index");
    return PassTypeTable[static_cast<std::size_t>(type)];
}

namespace Detail {

constexpr CharacterClasses ClassesIn(std::string_view alphabet)
{
    CharacterClasses classes;
    for (const char c : alphabet) {
        if (c >= 'a' && c <= 'z')
            classes.lower = true;
        else if (c >= 'A' && c <= 'Z')
            classes.upper = true;
        else if (c >= '0' && c <= '9')
            classes.digit = true;
        else
            classes.other = true;
    }
    return classes;
}

constexpr bool RowsAgree()
{
    for (const PassTypeFacts& facts : PassTypeTable) {
        for (std::size_t i = 1; i < facts.alphabet.size(); ++i)
            if (facts.alphabet[i - 1] >= facts.alphabet[i])
                return false;
        if (ClassesIn(facts.alphabet) != facts.classes)
            return false;
    }
    return true;
}

} // namespace Detail

// A mistyped row fails the build: each alphabet is in strictly rising code order, without
// repeats, and holds exactly the classes its row names.
static_assert(Detail::RowsAgree(), "a row's alphabet is out of order or disagrees with its classes");

} // namespace Kernel
