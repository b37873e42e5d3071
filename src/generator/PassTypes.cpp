// SPDX-License-Identifier: MIT
#include "generator/PassTypes.h"

#include <QtGlobal>

namespace Kernel {

namespace {

// In type-index order: a name's position is its PassType value. Marked for translation in
// the context PassTypeNamesContext; the catalogue itself keeps them in English.
constexpr const char* DisplayNames[] = {
    QT_TRANSLATE_NOOP("Kernel::PassTypes", "Child..."),
    QT_TRANSLATE_NOOP("Kernel::PassTypes", "Very simple (lower case only)"),
    QT_TRANSLATE_NOOP("Kernel::PassTypes", "Simple (lcase & numbers)"),
    QT_TRANSLATE_NOOP("Kernel::PassTypes", "Advanced (lcase, ucase, numbers)"),
    QT_TRANSLATE_NOOP("Kernel::PassTypes", "C2 specifications"),
    QT_TRANSLATE_NOOP("Kernel::PassTypes", "Numbers"),
};

} // namespace

std::array<QString, PassTypeNamesSize> PassTypeNames;
PassType PassTypeLast = -1;
PassType PassTypeDefault = -1;

void LoadPassTypes()
{
    PassType index = 0;
    for (const char* name : DisplayNames)
        PassTypeNames[index++] = QString::fromLatin1(name);
    PassTypeLast = PassTypeNumbers;
    PassTypeDefault = PassTypeC2;
}

} // namespace Kernel
