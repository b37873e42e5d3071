// SPDX-License-Identifier: MIT
// The padded MD5 message words of a text: one byte per UTF-16 unit, the 0x80 marker, and
// the length in bits in the last two words.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace MD5_core {

// ((L + 8) div 64 + 1) x 16 words for a text of L units; byte p is byte p mod 4 of word
// p div 4, least significant first. Each unit is its byte in the code page.
std::vector<std::uint32_t> PackTextWords(const QString& text, int codePage);

} // namespace MD5_core
