// SPDX-License-Identifier: MIT
// The time of day as seconds since local midnight, replaceable in tests.
#pragma once

namespace Platform {

class TimeOfDay {
public:
    virtual ~TimeOfDay() = default;
    virtual float SecondsSinceMidnight() const = 0;
};

// The local wall clock.
const TimeOfDay& SystemTimeOfDay();

} // namespace Platform
