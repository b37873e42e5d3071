// SPDX-License-Identifier: MIT
// A whole number as a command line gives it: ASCII digits only, whatever the locale.
#pragma once

#include <QString>

#include <optional>

namespace Cli {

// The value of a text made only of the digits 0 to 9 (no sign, blank, separator or
// exponent), when it is at most limit; nothing otherwise. Scripts pass the same text in every
// locale, so the C locale's reading is the only one.
std::optional<qint64> ReadWholeNumber(const QString& text, qint64 limit);

} // namespace Cli
