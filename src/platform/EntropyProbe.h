// SPDX-License-Identifier: MIT
// Whether the operating system's random source answers, asked as the cryptographic library
// will ask it, before the library can abort the process over a source that does not.
#pragma once

namespace Platform {

// Draws a few bytes with getrandom; where that call fails, from /dev/urandom and then
// /dev/random, the devices libsodium falls back to. True when any of them gave the bytes.
bool SystemRandomSourceAnswers();

} // namespace Platform
