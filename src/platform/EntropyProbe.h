// SPDX-License-Identifier: MIT
// Whether the operating system's random source answers, asked as the cryptographic library
// and the C library will ask it, before either can abort or stall the process over a source
// that does not.
#pragma once

namespace Platform {

// How often getrandom may fail as interrupted (EINTR) or busy (EAGAIN) before the source
// counts as not answering. Neither happens to a working source with nothing to interrupt
// it; a source that keeps failing so would hold both libraries in their retry loops forever.
inline constexpr int RandomSourceRetries = 64;

// Draws a few bytes with getrandom. True when it gives them; false when it refuses them
// otherwise than by not existing (a seccomp policy's EPERM, or EINTR or EAGAIN more than
// RandomSourceRetries times), since the C library's own draws (arc4random, which the
// window's fonts use) then end the process. Where the kernel has no getrandom (ENOSYS),
// true when /dev/urandom or /dev/random gives the bytes, the devices both libraries fall
// back to. Bounded: it never spins or waits on a source that only refuses.
bool SystemRandomSourceAnswers();

} // namespace Platform
