// SPDX-License-Identifier: MIT
// The MD5 digest of a text as 32 lowercase hexadecimal digits.
#pragma once

#include <QString>

#include <cstddef>
#include <span>

namespace MD5_core {

// Each character counts as one byte of the system's ANSI code page.
QString Md5Hex(const QString& text);

// The same, with the code page given.
QString Md5Hex(const QString& text, int codePage);

// The digest of ASCII bytes, which every ANSI code page keeps as they are, so Md5Hex of the same
// characters: its 32 digits written to out, with no text made on the way. For a batch's lines,
// written as bytes, whose digests cost no more than their passwords.
void Md5HexOfAscii(const char* bytes, std::size_t size, char* out);

// One of several ASCII messages digested together: its units and the room for its 32 digits.
// Unit is char, or char16_t for UTF-16 units below 128.
template <class Unit>
struct AsciiMessage {
    const Unit* units = nullptr;
    std::size_t size = 0;
    Unit* digits = nullptr;
};

// The most units of a message that Md5HexOfAsciiMessages digests side by side with others: one
// block's, less the marker and the length.
inline constexpr std::size_t LongestLaneMessage = 55;
// How many such messages it digests at once; a caller that gathers this many fills every lane.
inline constexpr std::size_t Md5HexGroupSize = 8;

// Md5HexOfAscii of each message, written to its own digits: those of LongestLaneMessage units or
// fewer Md5HexGroupSize at a time through one digest's steps, longer ones one by one. A UTF-16
// unit beyond ASCII is a caller's error (std::invalid_argument); bytes count as they are.
template <class Unit>
void Md5HexOfAsciiMessages(std::span<const AsciiMessage<Unit>> messages);

} // namespace MD5_core
