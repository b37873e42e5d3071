// SPDX-License-Identifier: MIT
#include "commands/StrengthTips.h"

#include "generator/PassTypeRules.h"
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
    const std::optional<Kernel::PasswordStrength> atLength = Kernel::StrengthOf(type, lengthText);
    const std::optional<Kernel::PasswordStrength> random = Kernel::StrengthOf(
        type, QString::fromLatin1(Kernel::RandomLengthText));
    if (!atLength || !random)
        return QString();
    const char* alphabet = Kernel::PassTypeStrengths[static_cast<std::size_t>(type)].alphabet;
    return tr("%1.\nLength for \"#\": %2 to %3 characters.\n%4")
        .arg(QCoreApplication::translate(Kernel::PassTypeStrengthContext, alphabet), Count(random->shortest),
             Count(random->longest), ForLength(type, lengthText));
}

QString StrengthTips::ForLength(Kernel::PassType type, const QString& lengthText)
{
    const std::optional<Kernel::PasswordStrength> strength = Kernel::StrengthOf(type, lengthText);
    if (!strength)
        return QString();
    if (strength->shortest == strength->longest)
        return tr("Strength: %1 bits at length %2.").arg(Bits(strength->mostBits), Count(strength->longest));
    return tr("Strength: %1 to %2 bits at lengths %3 to %4.")
        .arg(Bits(strength->fewestBits), Bits(strength->mostBits), Count(strength->shortest), Count(strength->longest));
}

} // namespace Commands
