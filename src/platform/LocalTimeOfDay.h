// SPDX-License-Identifier: MIT
// The time of day from a wall clock and a time zone, with the zone asked once per second.
#pragma once

#include "platform/TimeOfDay.h"
#include "platform/WallClock.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace Platform {

// Every password reads the clock, and the C library's local time takes a process-wide lock on
// each call; a local second begins on a whole UTC second whatever the offset, so one
// conversion serves the whole second. The second last converted and its result are kept in
// one atomic word: threads share it without a lock, and one that misses converts again.
class LocalTimeOfDay final : public TimeOfDay {
public:
    using WallClock = std::function<WallTime()>;
    // The seconds since local midnight at a second since 1970 UTC: the zone.
    using SecondOfDayAt = std::function<long(std::int64_t second)>;

    LocalTimeOfDay(WallClock wallClock, SecondOfDayAt secondOfDayAt);

    float SecondsSinceMidnight() const override;

private:
    WallClock wallClock_;
    SecondOfDayAt secondOfDayAt_;
    // The second in the high bits, its second of the day in the low kDayBits; kNone there
    // while nothing has been converted.
    mutable std::atomic<std::uint64_t> last_;
};

} // namespace Platform
