// SPDX-License-Identifier: MIT
// The everyday words a command line may name a password type by, beside its catalogue name.
#pragma once

#include "generator/PassType.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Cli {

// The type that a whole alias names, in any case; nothing for any other text.
std::optional<Kernel::PassType> AliasedType(const QString& text);

// The aliases of one type, in the table's order; none for most types.
QStringList AliasesOf(Kernel::PassType type);

// Every word that names a type alone: the positions, the first word of each catalogue name
// in lower case (a prefix that only that name has) and the aliases; for completion.
QStringList TypeWords();

} // namespace Cli
