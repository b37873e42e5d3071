// SPDX-License-Identifier: MIT
#include "cli/TypeAliases.h"

#include "generator/PassTypeTable.h"

#include <array>
#include <string_view>

namespace Cli {
namespace {

// Links a fixed table of words with password types in both directions: AliasedType goes from word
// to type, AliasesOf from type to words, and TypeWords joins the words with positions and
// catalogue names. All three walk Aliases, so a row added there reaches each of them.
struct TypeAlias {
    std::string_view word;
    Kernel::PassType type;
};

// The words of other tools' character classes (POSIX's digit, lower, alnum, print), each for
// the type that draws from that class.
constexpr std::array<TypeAlias, 4> Aliases{{
    {"digits", Kernel::PassTypeNumbers},
    {"lower", Kernel::PassTypeVerySimple},
    {"alnum", Kernel::PassTypeAdvanced},
    {"printable", Kernel::PassTypeC2},
}};

QString Word(std::string_view word) { return QString::fromLatin1(word.data(), qsizetype(word.size())); }

} // namespace

std::optional<Kernel::PassType> AliasedType(const QString& text)
{
    for (const TypeAlias& alias : Aliases) {
        // Compares the whole word: "DIGITS" gives PassTypeNumbers, "digit" gives nothing.
        if (text.compare(Word(alias.word), Qt::CaseInsensitive) == 0)
            return alias.type;
    }
    return std::nullopt;
}

QStringList AliasesOf(Kernel::PassType type)
{
    QStringList words;
    for (const TypeAlias& alias : Aliases) {
        if (alias.type == type)
            words << Word(alias.word);
    }
    return words;
}

QStringList TypeWords()
{
    QStringList words;
    // Relies on types being numbered from 0 without gaps, since the loop ends at the first number
    // IsPassType rejects.
    for (Kernel::PassType type = 0; Kernel::IsPassType(type); ++type)
        words << QString::number(type);
    for (Kernel::PassType type = 0; Kernel::IsPassType(type); ++type) {
        QString first = QString::fromLatin1(Kernel::FactsOf(type).name).section(u' ', 0, 0).toLower();
        // Drops punctuation left at the end of the name's first word, so "word," becomes "word";
        // the test for empty comes first because back() needs a character.
        while (!first.isEmpty() && !first.back().isLetterOrNumber())
            first.chop(1);
        words << first;
    }
    for (const TypeAlias& alias : Aliases)
        words << Word(alias.word);
    return words;
}

} // namespace Cli
