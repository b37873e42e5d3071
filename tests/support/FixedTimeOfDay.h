// SPDX-License-Identifier: MIT
// A clock that always tells the time it was set to.
#pragma once

#include "platform/TimeOfDay.h"

namespace Testing {

class FixedTimeOfDay final : public Platform::TimeOfDay {
public:
    explicit FixedTimeOfDay(float secondsSinceMidnight = 0.0f) : seconds_(secondsSinceMidnight) {}

    void Set(float secondsSinceMidnight) { seconds_ = secondsSinceMidnight; }
    float SecondsSinceMidnight() const override { return seconds_; }

private:
    float seconds_;
};

} // namespace Testing
