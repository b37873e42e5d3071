// SPDX-License-Identifier: MIT
// How likely each character of a password type is, from the type's rule: the model behind
// the bits that --exclude, --exclude-similar and --every-class leave a password.
#pragma once

#include "generator/PassType.h"

#include <QChar>
#include <QList>

namespace Cli {

struct CharacterOdds {
    QChar character;
    double probability;
};

// The odds of one character, in code order, every probability above 0. Every type but Child
// draws its characters independently by one rule, so one list says it all. Child draws a
// start column per password and then its characters independently given the column: one list
// per column, each column as likely as the others. Throws std::invalid_argument for a type
// outside the catalogue.
QList<QList<CharacterOdds>> OddsOf(Kernel::PassType type);

} // namespace Cli
