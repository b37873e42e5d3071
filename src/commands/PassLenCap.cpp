// SPDX-License-Identifier: MIT
#include "commands/PassLenCap.h"

#include "generator/LeadingNumber.h"

namespace Commands {

QString CapPassLen(const QString& lengthText)
{
    // The generator reads the length through the same LeadingNumber, so both agree on it.
    if (Kernel::LeadingNumber(lengthText) > PassLenLimit)
        return QString::fromLatin1(PassLenCapText);
    return lengthText;
}

} // namespace Commands
