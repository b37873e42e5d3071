// SPDX-License-Identifier: MIT
#include "platform/LocalTimeOfDay.h"

#include <stdexcept>
#include <utility>

namespace Platform {

namespace {

// 86401 values (a leap second included) fit in 17 bits, which leaves 47 for the second: over
// four million years before two seconds could share a key.
constexpr int kDayBits = 17;
constexpr std::uint64_t kDayMask = (std::uint64_t(1) << kDayBits) - 1;
constexpr std::uint64_t kNone = kDayMask;

// The key of a second: its bits moved above the second of the day.
std::uint64_t KeyOf(std::int64_t second) { return std::uint64_t(second) << kDayBits; }

static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the time of day must not take a lock");

} // namespace

LocalTimeOfDay::LocalTimeOfDay(WallClock wallClock, SecondOfDayAt secondOfDayAt)
    : wallClock_(std::move(wallClock))
    , secondOfDayAt_(std::move(secondOfDayAt))
    , last_(kNone)
{
}

float LocalTimeOfDay::SecondsSinceMidnight() const
{
    const WallTime now = wallClock_();
    const std::uint64_t key = KeyOf(now.seconds);
    // One word holds both halves, so a relaxed load never pairs a second with another's value.
    std::uint64_t last = last_.load(std::memory_order_relaxed);
    if ((last & ~kDayMask) != key || (last & kDayMask) == kNone) {
        const long secondOfDay = secondOfDayAt_(now.seconds);
        if (secondOfDay < 0 || secondOfDay > 86400)
            throw std::runtime_error("The local time of day cannot be read.");
        last = key | std::uint64_t(secondOfDay);
        last_.store(last, std::memory_order_relaxed);
    }
    const long milliseconds = long(last & kDayMask) * 1000L + now.nanoseconds / 1'000'000L;
    return static_cast<float>(milliseconds) / 1000.0f;
}

} // namespace Platform
