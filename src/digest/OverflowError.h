// SPDX-License-Identifier: MIT
// Run-time error 6 (overflow): a shift count that the word operations cannot take.
#pragma once

#include <stdexcept>

namespace MD5_core {

class OverflowError : public std::overflow_error {
public:
    static constexpr int Number = 6;

    OverflowError();
    int number() const noexcept { return Number; }
};

// Kept out of line so that the inlined word operations stay small.
[[noreturn]] void ThrowOverflow();

} // namespace MD5_core
