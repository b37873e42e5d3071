// SPDX-License-Identifier: MIT
// The system's wall clock and its local time zone, the two readings the time of day is made of.
#pragma once

#include <cstdint>

namespace Platform {

// An instant as seconds and nanoseconds since 1970-01-01 00:00 UTC.
struct WallTime {
    std::int64_t seconds = 0;
    long nanoseconds = 0;
};

// Now, from the C library's UTC clock. Throws std::runtime_error should the clock fail.
WallTime SystemWallTime();

// The seconds since local midnight, 0 to 86399 (86400 in a leap second), at a second since
// 1970 UTC in the process's time zone (TZ, else the system's). Throws std::runtime_error for a
// second the C library cannot convert. Takes the C library's time zone lock.
long SystemSecondOfDayAt(std::int64_t second);

} // namespace Platform
