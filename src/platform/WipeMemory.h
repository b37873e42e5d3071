// SPDX-License-Identifier: MIT
// Overwriting memory that held passwords before it is let go, so that no copy outlives its use.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace Platform {

// Zeroes size bytes at data in a way the compiler cannot leave out as a dead store.
void WipeMemory(void* data, std::size_t size);

// Zeroes the whole buffer, reserved room included, when `text` is its only holder; a text that
// shares its data, or that refers to data it does not own, is left as it is. Returns whether it
// wiped. The text keeps its buffer and size; it then holds only zeros.
bool WipeUnsharedText(QString& text);

// The same for bytes.
bool WipeUnsharedBytes(QByteArray& bytes);

} // namespace Platform
