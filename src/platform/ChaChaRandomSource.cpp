// SPDX-License-Identifier: MIT
#include "platform/ChaChaRandomSource.h"

#include "platform/ChaChaKeystream.h"

#include <sodium.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace Platform {

namespace {

// The draws come from the stream under the current key with an all-zero nonce, the block
// counter restarting at every new key. A re-seed takes its block under a nonce whose upper
// half is this tag, so a re-seed block is never a block of the draws under the same key.
constexpr std::array<unsigned char, crypto_stream_chacha20_NONCEBYTES> StreamNonce{};
constexpr std::array<unsigned char, 4> ReseedNonceTag{'r', 's', 'e', 'd'};

static_assert(crypto_stream_chacha20_KEYBYTES == std::tuple_size_v<ChaChaRandomSource::Key>);
static_assert(crypto_stream_chacha20_NONCEBYTES == sizeof(float) + ReseedNonceTag.size());

void RequireLibrary()
{
    // sodium_init picks the fast implementations and is idempotent; a source may be made
    // before start-up has prepared the library, as in tests.
    if (sodium_init() < 0)
        throw std::runtime_error("The cryptographic library cannot be initialised.");
}

} // namespace

ChaChaRandomSource::ChaChaRandomSource(const Key& key) : key_(key) { RequireLibrary(); }

ChaChaRandomSource::~ChaChaRandomSource()
{
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(buffer_.data(), buffer_.size());
}

// Fast key erasure: two blocks of ChaCha20 under the current key, with the seed's 4 bytes and
// the tag as the nonce, give the next key (their first 32 bytes) and the next draws (the
// rest); the old key is overwritten at once. ChaCha20 is a pseudo-random function of key and
// nonce, so the new key is a keyed hash of the seed under the old key: the old key stays an
// input, an equal seed still gives a new key each time, and neither the new key nor a draw
// tells anything about the old key or about each other. One call of the cipher, cheaper than
// a hash, and the draws of a short password need no further block.
void ChaChaRandomSource::Reseed(float seed)
{
    std::array<unsigned char, crypto_stream_chacha20_NONCEBYTES> nonce{};
    const auto bits = std::bit_cast<std::uint32_t>(seed);
    for (std::size_t i = 0; i < sizeof bits; ++i)
        nonce[i] = static_cast<unsigned char>(bits >> (8 * i));
    std::copy(ReseedNonceTag.begin(), ReseedNonceTag.end(), nonce.begin() + sizeof bits);

    ChaChaKeystream(key_.data(), nonce.data(), 0, buffer_.data(), ReseedBytes / ChaChaBlockBytes);
    std::memcpy(key_.data(), buffer_.data(), key_.size());
    sodium_memzero(buffer_.data(), key_.size());
    next_ = key_.size();
    end_ = ReseedBytes;
    block_ = 0;
}

void ChaChaRandomSource::Refill()
{
    static_assert(RefillBytes % ChaChaBlockBytes == 0 && RefillBytes <= BufferSize);
    ChaChaKeystream(key_.data(), StreamNonce.data(), block_, buffer_.data(), RefillBytes / ChaChaBlockBytes);
    block_ += RefillBytes / ChaChaBlockBytes;
    next_ = 0;
    end_ = RefillBytes;
}

} // namespace Platform
