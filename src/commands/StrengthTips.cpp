// SPDX-License-Identifier: MIT
#include "commands/StrengthTips.h"

#include "generator/PassTypeTable.h"
#include "generator/PasswordStrength.h"

#include <QLocale>

#include <cmath>

namespace Commands {

namespace {

// Whole bits, rounded down, so that a figure never claims more than the rule gives.
QString Bits(double bits) { return QLocale().toString(static_cast<qlonglong>(std::floor(bits))); }

QString Count(std::int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

} // namespace

QString StrengthTips::ForType(Kernel::PassType type, const QString& lengthText)
{
    // Checked before FactsOf, so that a value outside the types gives an empty tip and not a
    // lookup.
    if (!Kernel::IsPassType(type))
        return QString();
    const Kernel::PassTypeFacts& facts = Kernel::FactsOf(type);
    // One arg() call fills all four places in a single pass, so a percent sign inside the
    // description is never taken for a marker. When ForLength gives nothing, the tip ends after
    // the line break.
    return tr("%1.\nLength for \"#\": %2 to %3 characters.\n%4")
        .arg(QCoreApplication::translate(Kernel::PassTypeDescriptionContext, facts.description),
             Count(facts.randomLength.first), Count(facts.randomLength.last()), ForLength(type, lengthText));
}

QString StrengthTips::ForLength(Kernel::PassType type, const QString& lengthText)
{
    const std::optional<Kernel::PasswordStrength> strength = Kernel::StrengthOf(type, lengthText);
    if (!strength)
        return QString();
    if (strength->shortest == strength->longest)
        return tr("Strength: %1 bits at length %2.").arg(Bits(strength->mostBits), Count(strength->longest));
    // Both ends are floored separately: 47.6 to 95.3 bits at lengths 8 to 16 reads "Strength: 47
    // to 95 bits at lengths 8 to 16."
    return tr("Strength: %1 to %2 bits at lengths %3 to %4.")
        .arg(Bits(strength->fewestBits), Bits(strength->mostBits), Count(strength->shortest), Count(strength->longest));
}

} // namespace Commands
