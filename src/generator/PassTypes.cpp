#include "generator/PassTypes.h"

namespace Kernel {

std::array<QString, PassTypeNamesSize> PassTypeNames;
PassType PassTypeLast = -1;
PassType PassTypeDefault = -1;

void LoadPassTypes() {}

} // namespace Kernel
