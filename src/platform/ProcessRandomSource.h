// SPDX-License-Identifier: MIT
// The random source the whole process draws passwords from, keyed by the operating system.
#pragma once

#include "platform/RandomSource.h"

#include <memory>
#include <stdexcept>

namespace Platform {

// The operating system's random source cannot be had.
class RandomSourceUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Initialises the cryptographic library; nullptr means libsodium's own initialiser, run
// only once the system's random source has answered; a test may pass another. Returns
// false when it fails: then ProcessRandomSource throws and no weaker source is ever used.
// Called once at start-up.
bool PrepareProcessRandomSource(int (*initialise)() = nullptr);

// Whether PrepareProcessRandomSource has succeeded.
bool ProcessRandomSourceReady();

// A new source under a fresh key from the operating system. Throws RandomSourceUnavailable
// unless PrepareProcessRandomSource has succeeded.
std::unique_ptr<RandomSource> MakeSystemKeyedSource();

// The source that GeneratePassword uses by default, keyed from the operating system at
// first use. Throws RandomSourceUnavailable when that is impossible.
RandomSource& ProcessRandomSource();

} // namespace Platform
