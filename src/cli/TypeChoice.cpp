// SPDX-License-Identifier: MIT
#include "cli/TypeChoice.h"

#include "cli/ArgumentText.h"
#include "cli/TypeAliases.h"
#include "generator/PassTypeTable.h"

#include <QStringList>

namespace Cli {
namespace {

// Turns the text of --type into a type or a message, trying the readings in a fixed order: alias,
// position, whole name, then prefix. ChooseType returns at the first reading that settles the
// matter, so the order decides which one wins. AllDigits picks out positions, and Accepted
// supplies the hint that two of the refusals share.
bool AllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar unit : text) {
        if (unit < u'0' || unit > u'9')
            return false;
    }
    return true;
}

constexpr auto TypeCount = static_cast<Kernel::PassType>(Kernel::PassTypeTable.size());

QString NameOf(Kernel::PassType type) { return QString::fromLatin1(Kernel::FactsOf(type).name); }

QString Accepted()
{
    return QStringLiteral("give 0 to %1, or a type's name or the start of one (see 'vornak types')").arg(TypeCount - 1);
}

} // namespace

TypeChoice ChooseType(const QString& text)
{
    if (const std::optional<Kernel::PassType> aliased = AliasedType(text))
        return {*aliased, {}};
    // Digits are settled here and are not tried as names. A number too large for int leaves
    // converted false and is refused like a position past the last type.
    if (AllDigits(text)) {
        bool converted = false;
        const int position = text.toInt(&converted);
        if (converted && position < TypeCount)
            return {static_cast<Kernel::PassType>(position), {}};
        return {std::nullopt,
                QStringLiteral("--type %1 is not a type's position; %2").arg(QuotedArgument(text), Accepted())};
    }

    QList<Kernel::PassType> matches;
    for (Kernel::PassType type = 0; type < TypeCount; ++type) {
        const QString name = NameOf(type);
        // A whole name returns at once, even when a longer name that begins with it is already in
        // matches.
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return {type, {}};
        // Every name starts with the empty string, so without the first test an empty text would
        // be reported as ambiguous instead of as naming no type.
        if (!text.isEmpty() && name.startsWith(text, Qt::CaseInsensitive))
            matches << type;
    }
    if (matches.size() == 1)
        return {matches.front(), {}};
    if (matches.isEmpty())
        return {std::nullopt,
                QStringLiteral("--type %1 names no password type; %2").arg(QuotedArgument(text), Accepted())};

    QStringList names;
    for (const Kernel::PassType type : matches)
        names << NameOf(type);
    return {std::nullopt,
            QStringLiteral("--type %1 begins more than one type's name (%2); give more of it")
                .arg(QuotedArgument(text), names.join(QStringLiteral(", ")))};
}

} // namespace Cli
