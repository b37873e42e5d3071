#include "platform/TimeOfDay.h"

#include <QTime>

namespace Platform {

namespace {

class SystemClock final : public TimeOfDay {
public:
    float SecondsSinceMidnight() const override
    {
        return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
    }
};

} // namespace

const TimeOfDay& SystemTimeOfDay()
{
    static const SystemClock clock;
    return clock;
}

} // namespace Platform
