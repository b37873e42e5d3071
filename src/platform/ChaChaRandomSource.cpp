#include "platform/ChaChaRandomSource.h"

#include <sodium.h>

#include <bit>
#include <cstring>
#include <stdexcept>

namespace Platform {

namespace {

// The key changes at every re-seed and the block counter restarts, so one fixed nonce
// never meets the same key twice.
constexpr std::array<unsigned char, crypto_stream_chacha20_NONCEBYTES> StreamNonce{};

static_assert(crypto_stream_chacha20_KEYBYTES == std::tuple_size_v<ChaChaRandomSource::Key>);
static_assert(crypto_generichash_BYTES == std::tuple_size_v<ChaChaRandomSource::Key>);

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

// key <- BLAKE2b-256(key || seed as 4 little-endian bytes). The old key stays an input, so
// a re-seed only adds to what must be guessed, and an equal seed gives a new key each time.
void ChaChaRandomSource::Reseed(float seed)
{
    std::array<unsigned char, sizeof(Key) + sizeof(float)> input;
    std::memcpy(input.data(), key_.data(), key_.size());
    const auto bits = std::bit_cast<std::uint32_t>(seed);
    for (std::size_t i = 0; i < sizeof bits; ++i)
        input[key_.size() + i] = static_cast<unsigned char>(bits >> (8 * i));
    crypto_generichash(key_.data(), key_.size(), input.data(), input.size(), nullptr, 0);
    sodium_memzero(input.data(), input.size());
    sodium_memzero(buffer_.data(), buffer_.size());
    next_ = BufferSize;
    block_ = 0;
}

// Draws k / 2^24 for 24 stream bits k: every value k = 0 .. 2^24-1 is equally likely and 1
// never occurs. A character floor(n*u) then gets either floor(2^24/n) or ceil(2^24/n) of the
// 2^24 values, so its probability is within 1/2^24 of 1/n: a relative bias below n/2^24,
// under 6 in a million for n = 94.
float ChaChaRandomSource::Draw()
{
    if (next_ + 3 > BufferSize)
        Refill();
    const std::uint32_t k = std::uint32_t{buffer_[next_]} | std::uint32_t{buffer_[next_ + 1]} << 8
        | std::uint32_t{buffer_[next_ + 2]} << 16;
    next_ += 3;
    return static_cast<float>(k) * 0x1p-24f;
}

void ChaChaRandomSource::Refill()
{
    static_assert(BufferSize % 64 == 0);
    buffer_.fill(0);
    crypto_stream_chacha20_xor_ic(buffer_.data(), buffer_.data(), buffer_.size(), StreamNonce.data(), block_,
                                  key_.data());
    block_ += BufferSize / 64;
    next_ = 0;
}

} // namespace Platform
