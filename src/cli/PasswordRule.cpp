// SPDX-License-Identifier: MIT
#include "cli/PasswordRule.h"

#include "cli/ArgumentText.h"
#include "cli/CharacterOdds.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

namespace Cli {
namespace {

enum CharacterClass { Lower, Upper, Digit, Other, ClassCount };

constexpr std::array<const char*, ClassCount> ClassNames{"lower-case letters", "upper-case letters", "digits",
                                                         "other characters"};

// Below this share of the passwords meeting the rule, drawing again would take too long.
constexpr double LeastShareMeeting = 1e-3;

CharacterClass ClassOf(QChar character)
{
    if (character >= u'a' && character <= u'z')
        return Lower;
    if (character >= u'A' && character <= u'Z')
        return Upper;
    if (character >= u'0' && character <= u'9')
        return Digit;
    return Other;
}

// One distribution of characters, those left out taken away and the rest scaled to 1.
struct Remaining {
    QList<CharacterOdds> odds;
    double share = 0; // of the draws before the scaling: the chance a drawn character is kept
    std::array<double, ClassCount> classShare{}; // each class's part after the scaling
};

Remaining Without(const QList<CharacterOdds>& odds, const QString& excluded)
{
    Remaining remaining;
    for (const CharacterOdds& entry : odds) {
        if (!excluded.contains(entry.character)) {
            remaining.odds.append(entry);
            remaining.share += entry.probability;
        }
    }
    for (CharacterOdds& entry : remaining.odds) {
        entry.probability /= remaining.share;
        remaining.classShare[ClassOf(entry.character)] += entry.probability;
    }
    return remaining;
}

QList<int> ClassesOf(const Remaining& remaining)
{
    QList<int> classes;
    for (int c = 0; c < ClassCount; ++c) {
        if (remaining.classShare[c] > 0)
            classes << c;
    }
    return classes;
}

// The entropy in bits of the characters outside the classes of mask.
double EntropyOutside(const Remaining& remaining, unsigned mask)
{
    double bits = 0;
    for (const CharacterOdds& entry : remaining.odds) {
        if (!(mask & (1U << ClassOf(entry.character))))
            bits -= entry.probability * std::log2(entry.probability);
    }
    return bits;
}

struct LengthOutcome {
    double meeting; // the chance that n characters drawn independently meet the class rule
    double bits;    // the entropy of the n characters given that they meet it
};

// By inclusion and exclusion over the sets S of classes that are missing: the chance that
// none of S occurs is (1 - q_S)^n, and the entropy sum over those passwords is
// n (1 - q_S)^(n-1) times the entropy of the characters outside S.
LengthOutcome OutcomeOf(const Remaining& remaining, qint64 n, bool everyClass)
{
    const double perCharacter = EntropyOutside(remaining, 0);
    if (!everyClass)
        return {1, double(n) * perCharacter};
    unsigned present = 0;
    for (const int c : ClassesOf(remaining))
        present |= 1U << c;
    double meeting = 0;
    double bitsSum = 0;
    for (unsigned mask = 0; mask < (1U << ClassCount); ++mask) {
        if ((mask & present) != mask)
            continue;
        double missing = 0;
        for (int c = 0; c < ClassCount; ++c) {
            if (mask & (1U << c))
                missing += remaining.classShare[c];
        }
        const double sign = (std::popcount(mask) % 2) ? -1 : 1;
        const double left = std::max(0.0, 1 - missing);
        meeting += sign * std::pow(left, double(n));
        bitsSum += sign * double(n) * std::pow(left, double(n - 1)) * EntropyOutside(remaining, mask);
    }
    // Rounding may leave a hair below zero where nothing meets the rule.
    if (meeting <= 1e-300)
        return {0, 0};
    return {meeting, bitsSum / meeting + std::log2(meeting)};
}

// The chance that a whole draw meets the rule and the bits of one that does, at length n,
// over the type's distributions (Child: the ten start columns, weighted by how often each
// column's passwords meet the rule; the column's own bits are left out, as the catalogue's are).
LengthOutcome OutcomeAt(const QList<Remaining>& columns, bool redrawsWhole, qint64 n, bool everyClass)
{
    double meeting = 0;
    double weightedBits = 0;
    for (const Remaining& column : columns) {
        if (column.odds.isEmpty())
            continue;
        const LengthOutcome given = OutcomeOf(column, n, everyClass);
        // A character left out is drawn again by itself, except where the whole is drawn again.
        const double kept = redrawsWhole ? std::pow(column.share, double(n)) : 1.0;
        const double weight = kept * given.meeting / double(columns.size());
        meeting += weight;
        weightedBits += weight * given.bits;
    }
    return {meeting, meeting > 0 ? weightedBits / meeting : 0};
}

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

} // namespace

RuledStrength StrengthUnder(Kernel::PassType type, const QString& lengthText, const PasswordRule& rule)
{
    const QString typeName = Quoted(QString::fromLatin1(Kernel::FactsOf(type).name));
    RuledStrength strength;
    if (lengthText == QLatin1StringView(Kernel::RandomLengthText)) {
        const Kernel::LengthRange range = Kernel::FactsOf(type).randomLength;
        strength.shortest = range.first;
        strength.longest = range.last();
    } else {
        strength.shortest = strength.longest = lengthText.toLongLong();
    }

    QList<Remaining> columns;
    QString alphabet;
    for (const QList<CharacterOdds>& odds : OddsOf(type)) {
        columns.append(Without(odds, rule.excluded));
        for (const CharacterOdds& entry : columns.constLast().odds) {
            if (!alphabet.contains(entry.character))
                alphabet += entry.character;
        }
    }
    std::sort(alphabet.begin(), alphabet.end());
    if (alphabet.isEmpty()) {
        strength.problem = QStringLiteral("leaving out %1 leaves %2 nothing to draw from")
                               .arg(QuotedArgument(rule.excluded), typeName);
        return strength;
    }
    strength.alphabet = alphabet;

    const bool redrawsWhole = type == Kernel::PassTypeChild;
    const LengthOutcome one = OutcomeAt(columns, redrawsWhole, 1, false);
    strength.bitsPerCharacter = one.bits;

    if (rule.everyClass) {
        QList<int> classes;
        for (const QChar character : alphabet) {
            if (!classes.contains(ClassOf(character)))
                classes << ClassOf(character);
        }
        // Every length the rule may draw must hold one of each.
        if (strength.shortest < classes.size()) {
            QStringList names;
            std::sort(classes.begin(), classes.end());
            for (const int c : classes)
                names << QLatin1String(ClassNames[std::size_t(c)]);
            strength.problem = QStringLiteral("--every-class needs a length of %1 or more: %2 draws %3")
                                   .arg(classes.size())
                                   .arg(typeName, names.join(QStringLiteral(", ")));
            return strength;
        }
    }

    double meeting = 0;
    for (qint64 n = strength.shortest; n <= strength.longest; ++n)
        meeting += OutcomeAt(columns, redrawsWhole, n, rule.everyClass).meeting;
    meeting /= double(strength.longest - strength.shortest + 1);
    if (meeting < LeastShareMeeting) {
        strength.problem = QStringLiteral("the rule leaves too few passwords of %1 to draw: about one draw in %2 "
                                          "would meet it; exclude fewer characters or give a shorter --length")
                               .arg(typeName)
                               .arg(meeting > 0 ? 1 / meeting : HUGE_VAL, 0, 'g', 3);
        return strength;
    }
    strength.fewestBits = OutcomeAt(columns, redrawsWhole, strength.shortest, rule.everyClass).bits;
    strength.mostBits = OutcomeAt(columns, redrawsWhole, strength.longest, rule.everyClass).bits;
    return strength;
}

Commands::PasswordMaker RuledMaker(Commands::PasswordMaker makePassword, PasswordRule rule)
{
    if (rule.IsEmpty())
        return makePassword;
    // The classes each type must show: those its characters have once the rule's are left out.
    std::array<unsigned, 6> required{};
    for (Kernel::PassType type = 0; type < Kernel::PassType(required.size()); ++type) {
        for (const QList<CharacterOdds>& odds : OddsOf(type)) {
            for (const CharacterOdds& entry : odds) {
                if (!rule.excluded.contains(entry.character))
                    required[std::size_t(type)] |= 1U << ClassOf(entry.character);
            }
        }
    }
    return [makePassword = std::move(makePassword), rule = std::move(rule), required](Kernel::PassType type,
                                                                                      const QString& lengthText) {
        const QString one = QStringLiteral("1");
        const auto kept = [&](const QString& text) {
            for (const QChar character : text) {
                if (rule.excluded.contains(character))
                    return false;
            }
            return true;
        };
        for (;;) {
            QString password;
            if (type == Kernel::PassTypeChild) {
                password = makePassword(type, lengthText);
                if (!kept(password))
                    continue;
            } else {
                const qint64 length = lengthText == QLatin1StringView(Kernel::RandomLengthText)
                    ? makePassword(type, lengthText).size()
                    : lengthText.toLongLong();
                password.reserve(qsizetype(length));
                for (qint64 i = 0; i < length; ++i) {
                    QString character;
                    do
                        character = makePassword(type, one);
                    while (!kept(character));
                    password += character;
                }
            }
            unsigned present = 0;
            for (const QChar character : password)
                present |= 1U << ClassOf(character);
            if (!rule.everyClass || (present & required[std::size_t(type)]) == required[std::size_t(type)])
                return password;
        }
    };
}

} // namespace Cli
