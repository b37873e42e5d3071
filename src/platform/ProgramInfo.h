// SPDX-License-Identifier: MIT
// What the program knows about itself: its version and the folder of its executable.
#pragma once

#include "platform/ProgramVersion.h"

#include <QString>

namespace Platform {

// The folder that holds the running program's executable file.
QString ProgramFolder();

} // namespace Platform
