// SPDX-License-Identifier: MIT
// Reads the number of passwords a batch should make from the amount text.
#pragma once

#include <QLocale>
#include <QString>

namespace Commands {

// The most passwords one batch makes; more would exhaust memory and freeze the window.
inline constexpr qint64 AmountLimit = 1'000'000;

enum class AmountProblem {
    None,
    NotANumber, // not a number as a whole, or beyond the range of a double
    AboveLimit, // a number, but more passwords than the limit
};

struct ParsedAmount {
    qint64 count = 0; // 0 to the limit, AmountLimit unless given; 0 unless problem is None
    AmountProblem problem = AmountProblem::None;

    bool ok() const { return problem == AmountProblem::None; }
};

// The locale's strict number conversion, then the absolute value rounded down. Accepts
// blanks around the number, a sign, the locale's decimal and grouping separators and an
// exponent; refuses everything else, infinities and NaN included.
ParsedAmount ParseAmount(const QString& text, const QLocale& locale);

// In the user's locale.
ParsedAmount ParseAmount(const QString& text);

// The same reading with another bound: for callers that stream their lines instead of
// holding them, such as the command line. limit must be at most 2^53.
ParsedAmount ParseAmount(const QString& text, const QLocale& locale, qint64 limit);

} // namespace Commands
