// SPDX-License-Identifier: MIT
// Writes a text as a plain text file in a single-byte ANSI code page.
#pragma once

#include "save/ReplaceFile.h"

#include <QString>

#include <optional>

namespace Save {

// Each UTF-16 unit of the text as one byte of the code page ("?" where it has none),
// replacing the file at the path atomically; the failure's reason if it could not.
[[nodiscard]] std::optional<WriteFailure> WriteTextFile(const QString& path, const QString& text, int codePage);

} // namespace Save
