// SPDX-License-Identifier: MIT
// The MD5 digest of a text as 32 lowercase hexadecimal digits.
#pragma once

#include <QString>

#include <cstddef>

namespace MD5_core {

// Each character counts as one byte of the system's ANSI code page.
QString Md5Hex(const QString& text);

// The same, with the code page given.
QString Md5Hex(const QString& text, int codePage);

// The digest of ASCII bytes, which every ANSI code page keeps as they are, so Md5Hex of the same
// characters: its 32 digits written to out, with no text made on the way. For a batch's lines,
// written as bytes, whose digests cost no more than their passwords.
void Md5HexOfAscii(const char* bytes, std::size_t size, char* out);

} // namespace MD5_core
