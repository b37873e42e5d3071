// SPDX-License-Identifier: MIT
#include "ui/Alarm.h"

#include <QTimer>

#include <utility>

namespace Gui {
namespace {

class TimerAlarm final : public Alarm {
public:
    TimerAlarm()
    {
        timer_.setSingleShot(true);
        // Seconds from now, not to the millisecond: a coarse timer lets the system batch wake-ups.
        timer_.setTimerType(Qt::CoarseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The call may set the alarm anew; it is taken out first.
            const std::function<void()> ring = std::exchange(ring_, nullptr);
            if (ring)
                ring();
        });
    }

    void Set(std::chrono::milliseconds delay, std::function<void()> ring) override
    {
        ring_ = std::move(ring);
        timer_.start(delay);
    }

    void Cancel() override
    {
        timer_.stop();
        ring_ = nullptr;
    }

private:
    QTimer timer_;
    std::function<void()> ring_;
};

} // namespace

AlarmFactory TimerAlarms()
{
    return [] { return std::make_unique<TimerAlarm>(); };
}

} // namespace Gui
