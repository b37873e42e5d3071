// SPDX-License-Identifier: MIT
#include "generator/LeadingNumber.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace Kernel {

namespace {

// Scans the text once, copying digits and point into a plain ASCII buffer that from_chars then
// converts. The sign is kept apart and applied last, and flags set during the scan settle the
// cases that the conversion leaves open.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    // The number, copied as ASCII for from_chars, which takes no leading plus sign.
    std::string number;
    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool wholeDigitsNotZero = false;
    bool anyDigit = false;
    for (; i < size && IsDigit(text[i]); ++i) {
        number += static_cast<char>(text[i].unicode());
        anyDigit = true;
        wholeDigitsNotZero = wholeDigitsNotZero || text[i] != u'0';
    }
    if (i < size && text[i] == u'.') {
        number += '.';
        for (++i; i < size && IsDigit(text[i]); ++i) {
            number += static_cast<char>(text[i].unicode());
            anyDigit = true;
        }
    }
    // A lone sign or point, as in "-" or ".", ends here.
    if (!anyDigit)
        return 0;

    double value = 0;
    const std::from_chars_result read = std::from_chars(number.data(), number.data() + number.size(), value,
                                                        std::chars_format::fixed);
    // from_chars leaves value untouched and reports overflow and underflow alike. A nonzero digit
    // before the point means too large; without one, the number was a tiny fraction.
    if (read.ec == std::errc::result_out_of_range)
        value = wholeDigitsNotZero ? std::numeric_limits<double>::max() : 0.0;
    return negative ? -value : value;
}

} // namespace Kernel
