// SPDX-License-Identifier: MIT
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

    // Draws k / 2^24 for 24 stream bits k: every value k = 0 .. 2^24-1 is equally likely and 1
    // never occurs. A character floor(n*u) then gets either floor(2^24/n) or ceil(2^24/n) of the
    // 2^24 values, so its probability is within 1/2^24 of 1/n: a relative bias below n/2^24,
    // under 6 in a million for n = 94.
    float Draw() override { return static_cast<float>(DrawBits()) * 0x1p-24f; }

    // The bits k of the next draw k / 2^DrawBitCount, for code that computes with them exactly:
    // floor(n * u) is (k * n) >> DrawBitCount. Defined here, as is Draw, so that code which
    // knows the source's type draws without a call.
    static constexpr int DrawBitCount = 24;
    std::uint32_t DrawBits()
    {
        if (next_ + 3 > end_)
            Refill();
        const unsigned char* bytes = buffer_.data() + next_;
        next_ += 3;
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16;
    }

private:
    void Refill();

    // A refill is one ChaCha20 block: 21 draws of 3 bytes, the last byte unused. A re-seed
    // makes two blocks, the next key and 32 draws, which cover a whole password of any
    // random length.
    static constexpr std::size_t RefillBytes = 64;
    static constexpr std::size_t ReseedBytes = 128;
    static constexpr std::size_t BufferSize = ReseedBytes;

    Key key_{};
    std::array<unsigned char, BufferSize> buffer_{};
    std::size_t next_ = 0; // the next unused byte of buffer_
    std::size_t end_ = 0;  // the end of the bytes not yet drawn from
    std::uint64_t block_ = 0;
};

} // namespace Platform
