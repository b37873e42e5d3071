// SPDX-License-Identifier: MIT
// Encodes text as an RTF 1.x document piece by piece: header, body chunks, footer.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace Save {

// The document is 7-bit ASCII: the code page in \ansicpg, one font (the output box's),
// backslash and braces escaped, TAB as \tab, every line break (CR LF, and also a lone CR or
// LF) as \par, every other character outside printable ASCII as \uN with a "?" fallback.
// A CR LF split between two chunks still makes one \par.
// "\\u-32768?" is the longest that one UTF-16 unit of a body chunk becomes.
inline constexpr qsizetype RtfMostBytesPerUnit = 9;

class RtfEncoder {
public:
    // Throws std::invalid_argument for a code page that is not an ANSI code page.
    explicit RtfEncoder(int codePage);

    void AppendHeader(QByteArray& rtf) const;
    void AppendBody(QByteArray& rtf, QStringView chunk);
    void AppendFooter(QByteArray& rtf) const;

private:
    int codePage_;
    bool skipLineFeed_ = false; // the last chunk ended in a CR, whose \par is written already
};

} // namespace Save
