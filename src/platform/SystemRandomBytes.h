// SPDX-License-Identifier: MIT
// Random bytes straight from the cryptographic library's system source, for salts: never the
// password source, whose draws make the passwords themselves.
#pragma once

#include <cstddef>

namespace Platform {

// Fills the bytes; safe from any thread. Throws RandomSourceUnavailable unless
// PrepareProcessRandomSource has succeeded.
void FillWithSystemRandom(unsigned char* bytes, std::size_t size);

} // namespace Platform
