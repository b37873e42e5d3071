// SPDX-License-Identifier: MIT
// Reads the number a text begins with, leniently; used for the length text.
#pragma once

#include <QString>

namespace Kernel {

// The value of the number at the start of the text; 0 when it begins with none. Never fails.
//
// Leading spaces and tabs are skipped; then come an optional sign, ASCII decimal digits and an
// optional fractional part ("5.", ".5"), with no blank inside. There are no exponents and no
// radix prefixes: "1e3" reads as 1 and "0x10" as 0. A value beyond the double range reads as
// the largest finite double of its sign, one too small for it as 0; never an infinity or NaN.
double LeadingNumber(const QString& text);

} // namespace Kernel
