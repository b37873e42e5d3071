// SPDX-License-Identifier: MIT
// A word written as its four bytes, least significant first, two uppercase hex digits each.
#pragma once

#include <array>
#include <cstdint>

namespace MD5_core {

// Eight characters; a byte below 16 keeps its leading zero. Uppercase, as a word has always
// been written here; Md5Hex lowercases the joined digits.
std::array<char, 8> WordBytesHex(std::uint32_t word);

} // namespace MD5_core
