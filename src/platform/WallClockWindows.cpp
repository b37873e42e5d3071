// SPDX-License-Identifier: MIT
// The wall clock on Windows: the system time as a FILETIME, which MinGW's C library has no
// timespec_get for, and the local time of a second in the system's time zone, as every Windows
// program shows it (the C runtime's localtime_s would read TZ instead, without its rules for
// summer time).
#include "platform/WallClock.h"

#include <windows.h>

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
    // FILETIME begins in 1601 and SYSTEMTIME ends in 30827: seconds outside cannot be converted.
    constexpr std::int64_t First = -StepsBefore1970 / StepsPerSecond;
    constexpr std::int64_t Last = std::int64_t(0x7FFF'FFFF'FFFF'FFFF) / StepsPerSecond + First;
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    bool converted = second >= First && second <= Last;
    if (converted) {
        const auto steps = std::uint64_t(second - First) * std::uint64_t(StepsPerSecond);
        const FILETIME utcTime{DWORD(steps & 0xFFFF'FFFFu), DWORD(steps >> 32)};
        converted = ::FileTimeToSystemTime(&utcTime, &utc) && ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    }
    if (!converted)
        throw std::runtime_error("The local time of day cannot be read.");
    return (local.wHour * 60L + local.wMinute) * 60L + local.wSecond;
}

} // namespace Platform
