#include "generator/PassTypes.h"

namespace Kernel {

namespace {

// In type-index order: a name's position is its PassType value.
constexpr const char* DisplayNames[] = {
    "Child...",
    "Very simple (lower case only)",
    "Simple (lcase & numbers)",
    "Advanced (lcase, ucase, numbers)",
    "C2 specifications",
    "Numbers",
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
