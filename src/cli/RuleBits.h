// SPDX-License-Identifier: MIT
// The bits of a password as the help and the types table write them.
#pragma once

#include "cli/PasswordRule.h"

#include <QString>

namespace Cli {

// "85.2 bits (13 characters)", or for a range of lengths "52.4 to 85.2 bits (8 to 13 characters)".
QString BitsText(const RuledStrength& strength);

// "85.2" or "52.4-85.2", for a table.
QString BitsField(const RuledStrength& strength);

} // namespace Cli
