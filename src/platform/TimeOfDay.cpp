// SPDX-License-Identifier: MIT
#include "platform/TimeOfDay.h"

#include <ctime>
#include <stdexcept>

namespace Platform {

namespace {

// The C library's local time: a tenth of the cost of QTime::currentTime, which matters as
// every password reads the clock.
class SystemClock final : public TimeOfDay {
public:
    float SecondsSinceMidnight() const override
    {
        std::timespec now{};
        std::tm local{};
        if (std::timespec_get(&now, TIME_UTC) != TIME_UTC || !ToLocal(now.tv_sec, local))
            throw std::runtime_error("The local time of day cannot be read.");
        const long milliseconds = ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 1000L
            + now.tv_nsec / 1'000'000L;
        return static_cast<float>(milliseconds) / 1000.0f;
    }

private:
    static bool ToLocal(std::time_t time, std::tm& local)
    {
#ifdef _WIN32
        return localtime_s(&local, &time) == 0;
#else
        return localtime_r(&time, &local) != nullptr;
#endif
    }
};

} // namespace

const TimeOfDay& SystemTimeOfDay()
{
    static const SystemClock clock;
    return clock;
}

} // namespace Platform
