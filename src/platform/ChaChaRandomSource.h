// The process-wide cryptographic random source: a ChaCha20 keystream under a secret key.
#pragma once

#include "platform/RandomSource.h"

#include <array>
#include <stdexcept>

namespace Platform {

// The operating system's random source cannot be had.
class RandomSourceUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChaChaRandomSource final : public RandomSource {
public:
    using Key = std::array<unsigned char, 32>;

    // A deterministic source for tests that need many reproducible draws.
    explicit ChaChaRandomSource(const Key& key);

    void Reseed(float seed) override;
    float Draw() override;
};

// The source that GeneratePassword uses by default, keyed from the operating system
// at first use. Throws RandomSourceUnavailable when that is impossible.
RandomSource& ProcessRandomSource();

} // namespace Platform
