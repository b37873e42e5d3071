// SPDX-License-Identifier: MIT
// Turns the output box's plain text into an RTF 1.x document in the box's font.
#pragma once

#include "save/ReplaceFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Save {

// The whole RtfEncoder document of the text, in memory; for short texts.
// Throws std::invalid_argument for a code page that is not an ANSI code page.
QByteArray RtfDocument(const QString& text, int codePage);

// The same document, written in chunks, replacing the file at the path atomically.
[[nodiscard]] std::optional<WriteFailure> WriteRtfFile(const QString& path, const QString& text, int codePage);

} // namespace Save
