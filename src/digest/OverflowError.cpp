// SPDX-License-Identifier: MIT
#include "digest/OverflowError.h"

namespace MD5_core {

// Builds and throws the error for shift counts outside 0 to 31.
OverflowError::OverflowError() : std::overflow_error("Overflow") {}

void ThrowOverflow() { throw OverflowError(); }

} // namespace MD5_core
