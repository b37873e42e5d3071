// Reads the number a text begins with, leniently; used for the length text.
#pragma once

#include <QString>

namespace Kernel {

// The value of the number at the start of the text; 0 when it begins with none. Never fails.
double LeadingNumber(const QString& text);

} // namespace Kernel
