// SPDX-License-Identifier: MIT
#include "generator/PassTypes.h"

namespace Kernel {

std::array<QString, PassTypeNamesSize> PassTypeNames;
// Unset, as the catalogue is before loading: no valid index.
PassType PassTypeLast = -1;
PassType PassTypeDefault = -1;

void LoadPassTypes()
{
    PassType index = 0;
    for (const PassTypeFacts& facts : PassTypeTable)
        PassTypeNames[static_cast<std::size_t>(index++)] = QString::fromLatin1(facts.name);
    // The last index, not the number of types.
    PassTypeLast = static_cast<PassType>(PassTypeTable.size() - 1);
    PassTypeDefault = StartUpPassType;
}

} // namespace Kernel
