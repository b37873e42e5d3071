// SPDX-License-Identifier: MIT
// GeneratePassword on any type and length text, with a fixed-key source: a type outside the
// catalogue gives the fallback text; a valid type gives exactly the count the length text
// asks for (or a length from the type's range for "#"), only characters of the type's
// alphabet, and for the child type only letters within two columns of one start column.
#include "support/FixedTimeOfDay.h"

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "generator/GeneratePassword.h"
#include "generator/LeadingNumber.h"
#include "generator/PassTypeRules.h"
#include "generator/PassTypeTable.h"
#include "platform/ChaChaRandomSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using namespace Kernel;

// Longer passwords would only measure memory; their count is still checked up to here.
constexpr double LongestChecked = 4096;

// The table's alphabet, which the generator's rules must never leave.
bool InAlphabet(PassType type, QChar c)
{
    const std::string_view alphabet = FactsOf(type).alphabet;
    return c.unicode() < 128 && alphabet.find(static_cast<char>(c.unicode())) != std::string_view::npos;
}

// Some start column s from 1 to 10 reaches every letter: each is at s - 2 .. s + 2 of its
// row, held within the row's first and last position.
bool WithinOneStartColumn(const QString& password)
{
    for (int start = 1; start <= 10; ++start) {
        const bool reachesAll = std::all_of(password.begin(), password.end(), [start](QChar c) {
            for (const std::string_view row : ChildRows) {
                const auto found = row.find(static_cast<char>(c.unicode()));
                if (found == std::string_view::npos)
                    continue;
                const int position = static_cast<int>(found) + 1;
                const int rowLength = static_cast<int>(row.size());
                for (int distance = -2; distance <= 2; ++distance)
                    if (std::clamp(start + distance, 1, rowLength) == position)
                        return true;
                return false;
            }
            return false;
        });
        if (reachesAll)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const PassType type = input.TakeInt16();
    const float seconds = static_cast<float>(input.TakeByte()) * 337.5f;
    const QString lengthText = input.TakeRest();
    const auto where = [&] { return QString::asprintf("type %d, length text ", type) + FuzzUnits(lengthText); };

    const bool valid = IsPassType(type);
    const bool randomLength = lengthText == QLatin1StringView(RandomLengthText);
    const double leading = LeadingNumber(lengthText);
    const double count = leading >= 1 ? std::floor(leading) : 0;
    if (valid && !randomLength && count > LongestChecked)
        return 0;

    Platform::ChaChaRandomSource::Key key{};
    key.fill(0x5a);
    Platform::ChaChaRandomSource source(key);
    const Testing::FixedTimeOfDay clock(seconds);
    const QString password = GeneratePassword(type, lengthText, source, clock);

    if (!valid) {
        const QString fallback = QString::fromLatin1(FallbackPrefix) + QString::fromStdString(std::to_string(type))
            + QChar(u'\t') + lengthText;
        FuzzRequire(password == fallback, "a type outside the catalogue gives the fallback text", where);
        return 0;
    }

    if (randomLength) {
        const LengthRange range = FactsOf(type).randomLength;
        FuzzRequire(password.size() >= range.first && password.size() <= range.last(),
                    "a random length lies in the type's range", [&] { return where() + u" -> "_qs + password; });
    } else {
        FuzzRequire(static_cast<double>(password.size()) == count, "the length is the count the text asks for", [&] {
            return where() + QString::asprintf(" -> %lld characters", static_cast<long long>(password.size()));
        });
    }
    for (const QChar c : password)
        FuzzRequire(InAlphabet(type, c), "every character is of the type's alphabet",
                    [&] { return where() + u" -> "_qs + password; });
    if (type == PassTypeChild)
        FuzzRequire(WithinOneStartColumn(password), "child letters lie within two columns of one start column",
                    [&] { return where() + u" -> "_qs + password; });
    return 0;
}
