// SPDX-License-Identifier: MIT
// The window's caption: a base text followed by the program's version.
#pragma once

#include "platform/ProgramVersion.h"

#include <QString>

#include <cstdint>

namespace Commands {

// "base major.minor.0.revision"; the third part is always the literal 0.
QString BuildCaption(const QString& base, std::int16_t major, std::int16_t minor, std::int16_t revision);

inline QString BuildCaption(const QString& base, const Platform::ProgramVersion& version)
{
    return BuildCaption(base, version.major, version.minor, version.revision);
}

} // namespace Commands
