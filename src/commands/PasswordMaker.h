// SPDX-License-Identifier: MIT
// Makes one password of a type and a length text: the generator, or a fake in tests.
#pragma once

#include "generator/PassType.h"

#include <QString>

#include <functional>

namespace Commands {

using PasswordMaker = std::function<QString(Kernel::PassType, const QString&)>;

// Kernel::GeneratePassword on the process-wide random source.
PasswordMaker SystemPasswordMaker();

} // namespace Commands
