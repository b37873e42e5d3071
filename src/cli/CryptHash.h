// SPDX-License-Identifier: MIT
// crypt(3) strings from the system's libxcrypt, the strings /etc/shadow holds.
#pragma once

#include <QByteArray>

namespace Cli {

// Whether the library makes hashes of the method that begins with prefix, such as "$y$";
// false on a platform without libxcrypt.
bool CryptSupports(const char* prefix);

// The crypt string of the phrase under a fresh salt of 16 random bytes from the system source
// (FillWithSystemRandom), at cost count (0: the library's default). Safe from any thread.
// Throws std::runtime_error when the library refuses, which checked costs never cause.
QByteArray CryptHash(const char* prefix, unsigned long count, const QByteArray& phrase);

} // namespace Cli
