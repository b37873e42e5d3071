// SPDX-License-Identifier: MIT
// One password's hash in one of the formats of HashFormats.h, each under a fresh salt.
#pragma once

#include "cli/HashFormats.h"

#include <QString>

#include <optional>

namespace Cli {

// The hash's text: for md5 the 32 digits of the window's digest (the password in the locale's
// code page), for the others the string their readers take. cost: the format's cost, or
// nothing for its default (the library's for crypt(3), libsodium's interactive passes for
// argon2id). Safe from any thread. Throws std::logic_error for a cost outside the format's
// range or a format not available here, and RandomSourceUnavailable without a prepared
// random source.
QString HashPassword(HashFormat format, const QString& password, std::optional<qint64> cost);

} // namespace Cli
