// SPDX-License-Identifier: MIT
// The time of day as seconds since local midnight, replaceable in tests.
#pragma once

namespace Platform {

class TimeOfDay {
public:
    virtual ~TimeOfDay() = default;
    // Single precision, as the seed of every re-seed has always been. Late in the day a step
    // of a float is about 8 ms, so calls close together share a seed; the random source
    // never repeats its draws for an equal seed.
    virtual float SecondsSinceMidnight() const = 0;
};

// The local wall clock.
const TimeOfDay& SystemTimeOfDay();

} // namespace Platform
