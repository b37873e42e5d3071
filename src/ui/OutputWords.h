// SPDX-License-Identifier: MIT
// What a word is in the output box, within one line. Before the line's first TAB (or in the
// whole of a line without one) stands the password. A double-click takes it whole, blanks and
// punctuation included; word moves stop at each run of characters other than blanks in it.
// After the TABs, as in text views, a run of letters and digits is a word and so is a run of
// other visible characters: the 32 digits of a digest are one word, apart from "MD5:[" and "]".
#pragma once

#include <QStringView>

namespace Gui {

// A span of offsets, from `start` up to but excluding `end`.
struct TextSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const TextSpan&) const = default;
};

// What a double-click on the character at `offset` takes: the password, or after the TABs a word
// or a run of blanks; on a blank just after a word, or past the line's end, that word. Empty for
// an empty line.
TextSpan WordAt(QStringView line, qsizetype offset);

// The start of the first word after `offset`, or -1 when none follows in the line.
qsizetype NextWordStart(QStringView line, qsizetype offset);
// The start of the last word before `offset`, or -1 when none comes before it in the line.
qsizetype PreviousWordStart(QStringView line, qsizetype offset);

} // namespace Gui
