// Turns the output box's plain text into an RTF 1.x document in the box's font.
#pragma once

#include "save/ReplaceFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Save {

// A 7-bit ASCII RTF document: the code page in \ansicpg, one font (the output box's),
// backslash and braces escaped, TAB as \tab, every line break (CR LF, and also a lone CR
// or LF) as \par, every other character outside printable ASCII as \uN with a "?" fallback.
// Throws std::invalid_argument for a code page that is not an ANSI code page.
QByteArray RtfDocument(const QString& text, int codePage);

// RtfDocument of the text, replacing the file at the path atomically.
[[nodiscard]] std::optional<WriteFailure> WriteRtfFile(const QString& path, const QString& text, int codePage);

} // namespace Save
