// SPDX-License-Identifier: MIT
#include "cli/TypeStrength.h"

#include "generator/PassTypeRules.h"

#include <set>
#include <stdexcept>
#include <string>

namespace Cli {
namespace {

// Rebuilds a type's alphabet from its rows or code ranges and pairs it with the catalogue's bits
// per character. CharactersOf collects into a std::set, which drops repeated characters and keeps
// the rest sorted, so StrengthOf can append them as they come. The bits are looked up, not worked
// out from the alphabet, so a change to the ranges here leaves the figure as it was.
void AddRange(std::set<char>& characters, char first, int count)
{
    // The last code added is first + count - 1: '0' with a count of 10 ends at '9'.
    for (int i = 0; i < count; ++i)
        characters.insert(char(first + i));
}

void AddRows(std::set<char>& characters, const std::array<std::string_view, 3>& rows)
{
    for (const std::string_view row : rows)
        characters.insert(row.begin(), row.end());
}

std::set<char> CharactersOf(Kernel::PassType type)
{
    std::set<char> characters;
    switch (type) {
    case Kernel::PassTypeChild:
        AddRows(characters, Kernel::ChildRows);
        break;
    case Kernel::PassTypeVerySimple:
        AddRows(characters, Kernel::VerySimpleRows);
        break;
    case Kernel::PassTypeSimple:
        AddRange(characters, '0', 10);
        AddRange(characters, 'a', 26);
        break;
    case Kernel::PassTypeAdvanced:
        AddRange(characters, '0', 10);
        AddRange(characters, 'a', 26);
        AddRange(characters, 'A', 26);
        break;
    case Kernel::PassTypeC2:
        AddRange(characters, char(Kernel::C2FirstCode), Kernel::C2CodeCount);
        break;
    case Kernel::PassTypeNumbers:
        AddRange(characters, '0', 10);
        break;
    // A type added to the catalogue needs a case of its own above, or StrengthOf throws for it.
    default:
        throw std::invalid_argument("StrengthOf: no password type " + std::to_string(type));
    }
    return characters;
}

} // namespace

TypeStrength StrengthOf(Kernel::PassType type)
{
    TypeStrength strength{{}, 0};
    // Has to run before the lookup below: CharactersOf throws for an unknown type, which keeps
    // such a number from being used as an index.
    for (const char c : CharactersOf(type))
        strength.alphabet += QLatin1Char(c);
    strength.bitsPerCharacter = Kernel::PassTypeStrengths[static_cast<std::size_t>(type)].bitsPerCharacter;
    return strength;
}

} // namespace Cli
