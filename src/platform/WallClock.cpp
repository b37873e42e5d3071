// SPDX-License-Identifier: MIT
#include "platform/WallClock.h"

#include <ctime>
#include <stdexcept>

namespace Platform {

// Reads the clock in UTC and, as a separate step, turns a UTC second into the local second of the
// day; both throw rather than return a made-up time.
WallTime SystemWallTime()
{
    std::timespec now{};
    if (std::timespec_get(&now, TIME_UTC) != TIME_UTC)
        throw std::runtime_error("The local time of day cannot be read.");
    return {std::int64_t(now.tv_sec), long(now.tv_nsec)};
}

long SystemSecondOfDayAt(std::int64_t second)
{
    const std::time_t time = std::time_t(second);
    std::tm local{};
#ifdef _WIN32
    const bool converted = localtime_s(&local, &time) == 0;
#else
    const bool converted = localtime_r(&time, &local) != nullptr;
#endif
    if (!converted)
        throw std::runtime_error("The local time of day cannot be read.");
    // 13:05:09 gives (13 * 60 + 5) * 60 + 9 = 47109.
    return (local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec;
}

} // namespace Platform
