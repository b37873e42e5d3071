// SPDX-License-Identifier: MIT
// The MD5 digest of a text as 32 lowercase hexadecimal digits.
#pragma once

#include <QString>

namespace MD5_core {

// Each character counts as one byte of the system's ANSI code page.
QString Md5Hex(const QString& text);

// The same, with the code page given.
QString Md5Hex(const QString& text, int codePage);

} // namespace MD5_core
