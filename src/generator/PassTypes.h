// SPDX-License-Identifier: MIT
// The catalogue of the six password types: display names, last index, default index.
#pragma once

#include "generator/PassType.h"
#include "generator/PassTypeTable.h" // PassTypeNamesContext, for a reader that translates the names

#include <QString>

#include <array>

namespace Kernel {

// Room for 1001 names though six are used: the catalogue has always been this size, and
// the entries past PassTypeLast stay empty and are never read.
inline constexpr int PassTypeNamesSize = 1001;

extern std::array<QString, PassTypeNamesSize> PassTypeNames;
extern PassType PassTypeLast;
extern PassType PassTypeDefault;

// Fills the catalogue from PassTypeTable; called once at start-up. Readers that cannot wait
// for it, such as the command line, read PassTypeTable itself.
void LoadPassTypes();

} // namespace Kernel
