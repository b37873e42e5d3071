// SPDX-License-Identifier: MIT
#include "generator/PasswordStrength.h"

#include "generator/GeneratePassword.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"

namespace Kernel {

std::optional<PasswordStrength> StrengthOf(PassType type, const QString& lengthText)
{
    if (!IsPassType(type))
        return std::nullopt;
    const PassTypeFacts& facts = FactsOf(type);
    std::int64_t shortest = 0;
    std::int64_t longest = 0;
    if (lengthText == QLatin1StringView(RandomLengthText)) {
        shortest = facts.randomLength.first;
        longest = facts.randomLength.last();
    } else {
        shortest = longest = FixedLength(lengthText);
    }
    // The characters are drawn independently (for PassTypeChild, given its start column), so
    // their bits add up.
    const double bits = facts.bitsPerCharacter;
    return PasswordStrength{shortest, longest, bits * static_cast<double>(shortest),
                            bits * static_cast<double>(longest)};
}

} // namespace Kernel
