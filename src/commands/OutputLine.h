// SPDX-License-Identifier: MIT
// The line of the output text that one password makes, optionally with its digest.
#pragma once

#include <QString>

namespace Commands {

// "password CR LF", or with the digest "password TAB TAB MD5:[digest] CR LF".
QString FormatOutputLine(const QString& password, bool withDigest);

// Appends that line to text, sparing a temporary string per line in long batches.
void AppendOutputLine(QString& text, const QString& password, bool withDigest);

} // namespace Commands
