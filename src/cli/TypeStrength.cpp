#include "cli/TypeStrength.h"

#include "generator/PassTypeRules.h"
#include "generator/PassTypes.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Cli {
namespace {

using Distribution = std::map<char, double>;

// One way the draws can be set up before a character, with its probability.
struct Situation {
    double weight;
    Distribution characters;
};

void AddRange(Distribution& characters, char first, int count, double probability)
{
    for (int i = 0; i < count; ++i)
        characters[char(first + i)] += probability / count;
}

std::vector<Situation> SituationsOf(Kernel::PassType type)
{
    constexpr int Digits = 10;
    constexpr int Letters = 26;
    switch (type) {
    case Kernel::PassTypeChild: {
        // Start column s, then row, sign and distance, each drawn evenly.
        constexpr int Columns = 10;
        std::vector<Situation> situations;
        for (int s = 1; s <= Columns; ++s) {
            Distribution characters;
            for (const std::string_view row : Kernel::ChildRows) {
                for (const int sign : {1, -1}) {
                    for (int distance = 0; distance < 3; ++distance) {
                        const int position = std::max(1, std::min(s + sign * distance, int(row.size())));
                        characters[row[position - 1]] += 1.0 / (3 * 2 * 3);
                    }
                }
            }
            situations.push_back({1.0 / Columns, characters});
        }
        return situations;
    }
    case Kernel::PassTypeVerySimple: {
        Distribution characters;
        for (const std::string_view row : Kernel::VerySimpleRows) {
            for (const char c : row)
                characters[c] += 1.0 / 3 / double(row.size());
        }
        return {{1, characters}};
    }
    case Kernel::PassTypeSimple: {
        Distribution characters;
        AddRange(characters, '0', Digits, Kernel::SimpleDigitBelow);
        AddRange(characters, 'a', Letters, 1 - double(Kernel::SimpleDigitBelow));
        return {{1, characters}};
    }
    case Kernel::PassTypeAdvanced: {
        Distribution characters;
        AddRange(characters, '0', Digits, Kernel::AdvancedDigitBelow);
        AddRange(characters, 'a', Letters, double(Kernel::AdvancedUpperAbove) - double(Kernel::AdvancedDigitBelow));
        AddRange(characters, 'A', Letters, 1 - double(Kernel::AdvancedUpperAbove));
        return {{1, characters}};
    }
    case Kernel::PassTypeC2: {
        Distribution characters;
        AddRange(characters, char(Kernel::C2FirstCode), Kernel::C2CodeCount, 1);
        return {{1, characters}};
    }
    case Kernel::PassTypeNumbers: {
        Distribution characters;
        AddRange(characters, '0', Digits, 1);
        return {{1, characters}};
    }
    default:
        throw std::invalid_argument("StrengthOf: no password type " + std::to_string(type));
    }
}

} // namespace

TypeStrength StrengthOf(Kernel::PassType type)
{
    Distribution all;
    double bits = 0;
    for (const Situation& situation : SituationsOf(type)) {
        for (const auto& [character, probability] : situation.characters) {
            all[character] += situation.weight * probability;
            bits -= situation.weight * probability * std::log2(probability);
        }
    }
    TypeStrength strength{{}, bits};
    for (const auto& entry : all)
        strength.alphabet += QLatin1Char(entry.first);
    return strength;
}

} // namespace Cli
