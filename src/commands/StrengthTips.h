// SPDX-License-Identifier: MIT
// The tooltips that show how strong a setting is: one per item of the type list, and one for
// the length field, for the length text now set.
#pragma once

#include "generator/PassType.h"

#include <QCoreApplication>
#include <QString>

namespace Commands {

class StrengthTips {
    Q_DECLARE_TR_FUNCTIONS(StrengthTips)

public:
    // The type's characters in words, its range for "#", and its strength at lengthText.
    static QString ForType(Kernel::PassType type, const QString& lengthText);
    // The strength of the type at lengthText; for "#" its range over the type's lengths.
    static QString ForLength(Kernel::PassType type, const QString& lengthText);
};

} // namespace Commands
