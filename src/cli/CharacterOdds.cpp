// SPDX-License-Identifier: MIT
#include "cli/CharacterOdds.h"

#include "generator/PassTypeRules.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace Cli {
namespace {

using Odds = std::map<char, double>;

// Adds to what is already there, so ranges that overlap would sum; each is the probability of one
// character, not of the whole range.
void AddRange(Odds& odds, char first, int count, double each)
{
    for (int i = 0; i < count; ++i)
        odds[char(first + i)] += each;
}

// Child, start column s: row, sign and distance each uniform; the position s + sign * distance
// held within the row.
Odds ChildColumn(int column)
{
    Odds odds;
    for (const std::string_view row : Kernel::ChildRows) {
        for (const int sign : {1, -1}) {
            for (int distance = 0; distance < 3; ++distance) {
                // Distance 0 counts under both signs, and positions off the row pile up on its
                // end: for column 1, in a row of three or more letters, the first gets 4/18 and
                // the next two 1/18 each.
                const int position = std::max(1, std::min(column + sign * distance, int(row.size())));
                odds[row[std::size_t(position - 1)]] += 1.0 / 18.0;
            }
        }
    }
    return odds;
}

// The map iterates by key, so the list is in ascending character order and holds no character
// twice.
QList<CharacterOdds> Listed(const Odds& odds)
{
    QList<CharacterOdds> list;
    for (const auto& [character, probability] : odds)
        list.append({QLatin1Char(character), probability});
    return list;
}

} // namespace

// Child gives ten lists, one per start column, each conditional on that column; the other types
// give a single list. An unknown type throws.
QList<QList<CharacterOdds>> OddsOf(Kernel::PassType type)
{
    Odds odds;
    switch (type) {
    case Kernel::PassTypeChild: {
        QList<QList<CharacterOdds>> columns;
        for (int column = 1; column <= 10; ++column)
            columns.append(Listed(ChildColumn(column)));
        return columns;
    }
    case Kernel::PassTypeVerySimple:
        for (const std::string_view row : Kernel::VerySimpleRows) {
            // A row weighs 1/3 whatever its length, so letters of a shorter row are likelier.
            for (const char character : row)
                odds[character] += 1.0 / 3.0 / double(row.size());
        }
        break;
    case Kernel::PassTypeSimple:
        AddRange(odds, '0', 10, double(Kernel::SimpleDigitBelow) / 10);
        AddRange(odds, 'a', 26, (1 - double(Kernel::SimpleDigitBelow)) / 26);
        break;
    case Kernel::PassTypeAdvanced:
        AddRange(odds, '0', 10, double(Kernel::AdvancedDigitBelow) / 10);
        AddRange(odds, 'A', 26, (1 - double(Kernel::AdvancedUpperAbove)) / 26);
        // Lower case takes the band between the two thresholds, so the three shares add up to 1.
        AddRange(odds, 'a', 26, (double(Kernel::AdvancedUpperAbove) - double(Kernel::AdvancedDigitBelow)) / 26);
        break;
    case Kernel::PassTypeC2:
        AddRange(odds, char(Kernel::C2FirstCode), Kernel::C2CodeCount, 1.0 / Kernel::C2CodeCount);
        break;
    case Kernel::PassTypeNumbers:
        AddRange(odds, '0', 10, 0.1);
        break;
    default:
        throw std::invalid_argument("OddsOf: no password type " + std::to_string(type));
    }
    return {Listed(odds)};
}

} // namespace Cli
