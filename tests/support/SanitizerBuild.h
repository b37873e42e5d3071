// SPDX-License-Identifier: MIT
// Whether the tests run under AddressSanitizer, whose runtime reserves terabytes of address
// space and keeps freed memory aside: limits on address space and searches of the process's
// memory mean nothing there.
#pragma once

namespace Testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SanitizerBuild = true;
#else
inline constexpr bool SanitizerBuild = false;
#endif
#else
inline constexpr bool SanitizerBuild = false;
#endif

} // namespace Testing
