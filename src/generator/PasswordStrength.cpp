// SPDX-License-Identifier: MIT
#include "generator/PasswordStrength.h"

#include "generator/GeneratePassword.h"
#include "generator/PassTypeRules.h"

namespace Kernel {

std::optional<PasswordStrength> StrengthOf(PassType type, const QString& lengthText)
{
    if (type < PassTypeChild || type > PassTypeNumbers)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(type);
    std::int64_t shortest = 0;
    std::int64_t longest = 0;
    if (lengthText == QLatin1StringView(RandomLengthText)) {
        shortest = RandomLengths[index].first;
        longest = RandomLengths[index].first + RandomLengths[index].count - 1;
    } else {
        shortest = longest = FixedLength(lengthText);
    }
    // The characters are drawn independently (for PassTypeChild, given its start column), so
    // their bits add up.
    const double bits = PassTypeStrengths[index].bitsPerCharacter;
    return PasswordStrength{shortest, longest, bits * static_cast<double>(shortest),
                            bits * static_cast<double>(longest)};
}

} // namespace Kernel
