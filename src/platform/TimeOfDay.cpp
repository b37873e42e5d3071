// SPDX-License-Identifier: MIT
#include "platform/TimeOfDay.h"

#include "platform/LocalTimeOfDay.h"
#include "platform/WallClock.h"

namespace Platform {

const TimeOfDay& SystemTimeOfDay()
{
    // The C library's clock and local time: a tenth of the cost of QTime::currentTime, which
    // matters as every password reads the clock.
    static const LocalTimeOfDay clock(SystemWallTime, SystemSecondOfDayAt);
    return clock;
}

} // namespace Platform
