// SPDX-License-Identifier: MIT
// Reads the password type a command line names: by position, by name or by a prefix of one.
#pragma once

#include "generator/PassType.h"

#include <QString>

#include <optional>

namespace Cli {

struct TypeChoice {
    std::optional<Kernel::PassType> type;
    QString problem; // why no type was chosen, for the message; empty when one was
};

// A position in decimal digits, an alias (TypeAliases.h), or a type's name or a prefix that
// only one name has, compared without regard to case; a whole name wins over a longer name
// it begins.
TypeChoice ChooseType(const QString& text);

} // namespace Cli
