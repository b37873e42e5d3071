// SPDX-License-Identifier: MIT
#include "platform/ChaChaKeystream.h"

#include <sodium.h>

#include <algorithm>
#include <array>

// Not on Windows: MinGW's GCC does not align its stack for 32-byte spills, which a debug
// build makes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#include <immintrin.h>
#define VORNAK_CHACHA_AVX2 1
#else
#define VORNAK_CHACHA_AVX2 0
#endif

namespace Platform {

namespace {

static_assert(crypto_stream_chacha20_KEYBYTES == ChaChaKeyBytes);
static_assert(crypto_stream_chacha20_NONCEBYTES == ChaChaNonceBytes);

void LibraryKeystream(const unsigned char* key, const unsigned char* nonce, std::uint64_t block, unsigned char* out,
                      std::size_t blocks)
{
    const std::size_t size = blocks * ChaChaBlockBytes;
    std::fill_n(out, size, static_cast<unsigned char>(0));
    crypto_stream_chacha20_xor_ic(out, out, size, nonce, block, key);
}

#if VORNAK_CHACHA_AVX2

// Each 256-bit register holds one row of the 4x4 state of two blocks: the first block in its
// low half, the next one in its high half. The rows' words are rotated within each half so
// that the diagonal rounds run as column rounds.
[[gnu::target("avx2")]] inline __m256i RotateLeft(__m256i x, int bits)
{
    return _mm256_or_si256(_mm256_slli_epi32(x, bits), _mm256_srli_epi32(x, 32 - bits));
}

[[gnu::target("avx2"), gnu::always_inline]] inline void QuarterRounds(__m256i& a, __m256i& b, __m256i& c, __m256i& d,
                                                                      __m256i rotate16, __m256i rotate8)
{
    a = _mm256_add_epi32(a, b);
    d = _mm256_shuffle_epi8(_mm256_xor_si256(d, a), rotate16);
    c = _mm256_add_epi32(c, d);
    b = RotateLeft(_mm256_xor_si256(b, c), 12);
    a = _mm256_add_epi32(a, b);
    d = _mm256_shuffle_epi8(_mm256_xor_si256(d, a), rotate8);
    c = _mm256_add_epi32(c, d);
    b = RotateLeft(_mm256_xor_si256(b, c), 7);
}

// Blocks `block` and `block + 1` into out, 128 bytes.
[[gnu::target("avx2")]] void TwoBlocks(const unsigned char* key, const unsigned char* nonce, std::uint64_t block,
                                       unsigned char* out)
{
    // The bytes of each word moved as a rotation left by 16 and by 8 bits would move them.
    const __m256i rotate16 = _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2, 3, 0, 1, 6, 7, 4,
                                              5, 10, 11, 8, 9, 14, 15, 12, 13);
    const __m256i rotate8 = _mm256_setr_epi8(3, 0, 1, 2, 7, 4, 5, 6, 11, 8, 9, 10, 15, 12, 13, 14, 3, 0, 1, 2, 7, 4, 5,
                                             6, 11, 8, 9, 10, 15, 12, 13, 14);
    // "expand 32-byte k"
    const __m256i row0 = _mm256_setr_epi32(0x61707865, 0x3320646e, 0x79622d32, 0x6b206574, 0x61707865, 0x3320646e,
                                           0x79622d32, 0x6b206574);
    const __m256i row1 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(key)));
    const __m256i row2 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(key + 16)));
    std::uint32_t nonceWords[2];
    __builtin_memcpy(nonceWords, nonce, sizeof nonceWords);
    const std::uint64_t next = block + 1;
    const __m256i row3 = _mm256_setr_epi32(static_cast<int>(block), static_cast<int>(block >> 32),
                                           static_cast<int>(nonceWords[0]), static_cast<int>(nonceWords[1]),
                                           static_cast<int>(next), static_cast<int>(next >> 32),
                                           static_cast<int>(nonceWords[0]), static_cast<int>(nonceWords[1]));

    __m256i a = row0, b = row1, c = row2, d = row3;
    for (int round = 0; round < 10; ++round) {
        QuarterRounds(a, b, c, d, rotate16, rotate8);
        b = _mm256_shuffle_epi32(b, 0x39);
        c = _mm256_shuffle_epi32(c, 0x4E);
        d = _mm256_shuffle_epi32(d, 0x93);
        QuarterRounds(a, b, c, d, rotate16, rotate8);
        b = _mm256_shuffle_epi32(b, 0x93);
        c = _mm256_shuffle_epi32(c, 0x4E);
        d = _mm256_shuffle_epi32(d, 0x39);
    }
    a = _mm256_add_epi32(a, row0);
    b = _mm256_add_epi32(b, row1);
    c = _mm256_add_epi32(c, row2);
    d = _mm256_add_epi32(d, row3);
    auto* const to = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(to, _mm256_permute2x128_si256(a, b, 0x20));
    _mm256_storeu_si256(to + 1, _mm256_permute2x128_si256(c, d, 0x20));
    _mm256_storeu_si256(to + 2, _mm256_permute2x128_si256(a, b, 0x31));
    _mm256_storeu_si256(to + 3, _mm256_permute2x128_si256(c, d, 0x31));
}

void Avx2Keystream(const unsigned char* key, const unsigned char* nonce, std::uint64_t block, unsigned char* out,
                   std::size_t blocks)
{
    for (; blocks >= 2; blocks -= 2, block += 2, out += 2 * ChaChaBlockBytes)
        TwoBlocks(key, nonce, block, out);
    if (blocks == 0)
        return;
    // The last odd block: two made, the one not asked for wiped.
    std::array<unsigned char, 2 * ChaChaBlockBytes> pair;
    TwoBlocks(key, nonce, block, pair.data());
    std::copy_n(pair.data(), ChaChaBlockBytes, out);
    sodium_memzero(pair.data(), pair.size());
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

} // namespace

void ChaChaKeystream(const unsigned char* key, const unsigned char* nonce, std::uint64_t block, unsigned char* out,
                     std::size_t blocks)
{
#if VORNAK_CHACHA_AVX2
    if (HasAvx2()) {
        Avx2Keystream(key, nonce, block, out, blocks);
        return;
    }
#endif
    LibraryKeystream(key, nonce, block, out, blocks);
}

} // namespace Platform
