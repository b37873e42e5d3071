// SPDX-License-Identifier: MIT
// Ctrl+C as a request to stop at the next safe point, instead of the end of the process.
#pragma once

namespace Platform {

// While one lives, SIGINT and SIGTERM only set a flag that work can poll, so that a long run
// stops cleanly: files left as they were, no partial output file. The old handlers come back
// when it goes. One at a time.
class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Whether a signal came since the watch began; safe from any thread.
    static bool Requested();
    // The number of the first signal that came, or 0.
    static int Signal();
};

} // namespace Platform
