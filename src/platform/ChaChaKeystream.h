// SPDX-License-Identifier: MIT
// Blocks of the ChaCha20 keystream in its original layout (a 64-bit nonce and a 64-bit block
// counter), the bytes libsodium's crypto_stream_chacha20_xor_ic gives over zeros.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

inline constexpr std::size_t ChaChaKeyBytes = 32;
inline constexpr std::size_t ChaChaNonceBytes = 8;
inline constexpr std::size_t ChaChaBlockBytes = 64;

// Writes `blocks` blocks, from block number `block` on, to out. Two blocks at a time with AVX2
// where the processor has it: a re-seed takes two blocks for every password, and the library
// makes fewer than four one at a time. Elsewhere the library's own.
void ChaChaKeystream(const unsigned char* key, const unsigned char* nonce, std::uint64_t block, unsigned char* out,
                     std::size_t blocks);

} // namespace Platform
