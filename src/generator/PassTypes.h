// SPDX-License-Identifier: MIT
// The catalogue of the six password types: display names, last index, default index.
#pragma once

#include "generator/PassType.h"

#include <QString>

#include <array>

namespace Kernel {

inline constexpr int PassTypeNamesSize = 1001;
// The translation context of the display names, for a window that shows them translated.
inline constexpr const char* PassTypeNamesContext = "Kernel::PassTypes";

extern std::array<QString, PassTypeNamesSize> PassTypeNames;
extern PassType PassTypeLast;
extern PassType PassTypeDefault;

// Fills the catalogue; called once at start-up.
void LoadPassTypes();

} // namespace Kernel
