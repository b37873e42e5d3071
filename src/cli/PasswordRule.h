// SPDX-License-Identifier: MIT
// Rules a password must meet beyond its type: characters left out, and one of each class.
// A password that breaks the rule is drawn again, never patched, so that every password is
// as likely as it was among those that meet the rule.
#pragma once

#include "commands/PasswordMaker.h"
#include "generator/PassType.h"

#include <QString>

namespace Cli {

// The look-alikes and the quote marks that --exclude-similar leaves out.
inline constexpr const char* SimilarCharacters = "Il1|O0o'\"`";

struct PasswordRule {
    QString excluded;        // never drawn
    bool everyClass = false; // one of each class the type's characters have, after excluded

    bool IsEmpty() const { return excluded.isEmpty() && !everyClass; }
};

// What a type makes under a rule: the problem that leaves it nothing (or too little) to draw
// from, or the characters it draws from and the bits of a password: the Shannon entropy of
// the passwords that meet the rule, as the generator makes them, given Child's start column.
struct RuledStrength {
    QString problem; // empty when the rule can be met
    QString alphabet;
    double bitsPerCharacter = 0;
    qint64 shortest = 0;
    qint64 longest = 0;
    double fewestBits = 0; // at the shortest length
    double mostBits = 0;   // at the longest
};

// lengthText: "#" or a whole number from 1 up. Needs the type catalogue loaded.
RuledStrength StrengthUnder(Kernel::PassType type, const QString& lengthText, const PasswordRule& rule);

// makePassword under the rule, for lengthText "#" or a whole number and a rule that
// StrengthUnder accepts. Each type but Child draws its characters independently, so a
// character that is left out is drawn again by itself (the type's own draw of one character);
// a password without every class, and a Child password with a character left out, is drawn
// again whole, its length included.
Commands::PasswordMaker RuledMaker(Commands::PasswordMaker makePassword, PasswordRule rule);

} // namespace Cli
