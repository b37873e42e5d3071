// SPDX-License-Identifier: MIT
// Holds the length text's number at 128 or below.
#pragma once

#include <QString>

namespace Commands {

inline constexpr double PassLenLimit = 128;
inline constexpr const char* PassLenCapText = "128";

// "128" when the number the text begins with is above PassLenLimit, else the text unchanged.
QString CapPassLen(const QString& lengthText);

} // namespace Commands
