// A cryptographic random source: a ChaCha20 keystream under a secret key.
#pragma once

#include "platform/RandomSource.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Platform {

class ChaChaRandomSource final : public RandomSource {
public:
    using Key = std::array<unsigned char, 32>;

    // The stream under this key; the same key gives the same draws, as tests need.
    explicit ChaChaRandomSource(const Key& key);

    ~ChaChaRandomSource() override;
    ChaChaRandomSource(const ChaChaRandomSource&) = delete;
    ChaChaRandomSource& operator=(const ChaChaRandomSource&) = delete;

    void Reseed(float seed) override;
    float Draw() override;

private:
    void Refill();

    // One ChaCha20 block: 21 draws of 3 bytes, the last byte unused. One block is the cheapest
    // refill, and it covers a whole password of any random length after its re-seed.
    static constexpr std::size_t BufferSize = 64;

    Key key_{};
    std::array<unsigned char, BufferSize> buffer_{};
    std::size_t next_ = BufferSize;
    std::uint64_t block_ = 0;
};

} // namespace Platform
