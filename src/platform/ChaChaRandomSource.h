// The process-wide cryptographic random source: a ChaCha20 keystream under a secret key.
#pragma once

#include "platform/RandomSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

    // A source under a fresh key from the operating system. Throws RandomSourceUnavailable
    // unless PrepareProcessRandomSource has succeeded.
    static ChaChaRandomSource KeyedBySystem();

    ~ChaChaRandomSource() override;
    ChaChaRandomSource(const ChaChaRandomSource&) = delete;
    ChaChaRandomSource& operator=(const ChaChaRandomSource&) = delete;

    void Reseed(float seed) override;
    float Draw() override;

private:
    struct SystemKey {};
    explicit ChaChaRandomSource(SystemKey);

    void Refill();

    // One ChaCha20 block: 21 draws of 3 bytes, the last byte unused. One block is the cheapest
    // refill, and it covers a whole password of any random length after its re-seed.
    static constexpr std::size_t BufferSize = 64;

    Key key_{};
    std::array<unsigned char, BufferSize> buffer_{};
    std::size_t next_ = BufferSize;
    std::uint64_t block_ = 0;
};

// Initialises the cryptographic library; nullptr means libsodium's own initialiser, a test
// may pass another. Returns false when it fails: then ProcessRandomSource throws and no
// weaker source is ever used. Called once at start-up.
bool PrepareProcessRandomSource(int (*initialise)() = nullptr);

// The source that GeneratePassword uses by default, keyed from the operating system
// at first use. Throws RandomSourceUnavailable when that is impossible.
RandomSource& ProcessRandomSource();

} // namespace Platform
