// SPDX-License-Identifier: MIT
// The wall clock on Windows: the system time as a FILETIME, which MinGW's C library has no
// timespec_get for, and the local time of a second from the C library's localtime_s.
#include "platform/WallClock.h"

#include <windows.h>

#include <ctime>
#include <stdexcept>

namespace Platform {

namespace {

// FILETIME counts 100 ns steps since 1601-01-01 UTC; 1970 begins this many steps later.
constexpr std::int64_t StepsPerSecond = 10'000'000;
constexpr std::int64_t StepsBefore1970 = 116'444'736'000'000'000;

} // namespace

WallTime SystemWallTime()
{
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    const std::int64_t steps = std::int64_t((std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime)
        - StepsBefore1970;
    return {steps / StepsPerSecond, long(steps % StepsPerSecond) * 100L};
}

long SystemSecondOfDayAt(std::int64_t second)
{
    const std::time_t time = std::time_t(second);
    std::tm local{};
    if (localtime_s(&local, &time) != 0)
        throw std::runtime_error("The local time of day cannot be read.");
    return (local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec;
}

} // namespace Platform
