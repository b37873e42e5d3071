// SPDX-License-Identifier: MIT
#include "commands/PasswordMaker.h"

#include "generator/GeneratePassword.h"

namespace Commands {

PasswordMaker SystemPasswordMaker()
{
    return [](Kernel::PassType type, const QString& lengthText) { return Kernel::GeneratePassword(type, lengthText); };
}

} // namespace Commands
