// SPDX-License-Identifier: MIT
// The line of the output text that one password makes, optionally with its digest.
#pragma once

#include <QString>

#include <string_view>

namespace Commands {

// What a line holds beyond its password: with the digest TAB TAB "MD5:[" 32 digits "]", then
// the line end, CR LF in the window and its files.
inline constexpr std::string_view DigestOpening = "\t\tMD5:[";
inline constexpr std::string_view DigestClosing = "]";
inline constexpr qsizetype DigestDigits = 32;
inline constexpr qsizetype DigestExtra = qsizetype(DigestOpening.size()) + DigestDigits
    + qsizetype(DigestClosing.size());
inline constexpr std::string_view CrLf = "\r\n";

// How a line ends: CR LF as in the window, or LF as command-line tools write.
enum class LineEnd { CrLf, Lf };

inline constexpr std::string_view LineEndText(LineEnd end) { return end == LineEnd::CrLf ? CrLf : CrLf.substr(1); }

// "password CR LF", or with the digest "password TAB TAB MD5:[digest] CR LF".
QString FormatOutputLine(const QString& password, bool withDigest);

// Appends that line to text, sparing a temporary string per line in long batches.
void AppendOutputLine(QString& text, const QString& password, bool withDigest);

} // namespace Commands
