// SPDX-License-Identifier: MIT
// A clock that stands still until the test moves it on; the alarms it hands out ring then, in
// the order they fall due, and never with time passing.
#pragma once

#include "ui/Alarm.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Testing {

class ManualClock {
public:
    ManualClock() = default;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // For the code under test; the clock must outlive the alarms it makes.
    Gui::AlarmFactory Alarms()
    {
        return [this] { return std::make_unique<ManualAlarm>(*this); };
    }

    void Advance(std::chrono::milliseconds by)
    {
        const std::chrono::milliseconds until = now_ + by;
        for (;;) {
            ManualAlarm* next = nullptr;
            for (ManualAlarm* alarm : alarms_)
                if (alarm->ring_ && alarm->due_ <= until && (!next || alarm->due_ < next->due_))
                    next = alarm;
            if (!next)
                break;
            now_ = next->due_;
            const std::function<void()> ring = std::exchange(next->ring_, nullptr);
            ring();
        }
        now_ = until;
    }

private:
    class ManualAlarm final : public Gui::Alarm {
    public:
        explicit ManualAlarm(ManualClock& clock) : clock_(clock) { clock_.alarms_.push_back(this); }
        ~ManualAlarm() override { std::erase(clock_.alarms_, this); }
        ManualAlarm(const ManualAlarm&) = delete;
        ManualAlarm& operator=(const ManualAlarm&) = delete;

        void Set(std::chrono::milliseconds delay, std::function<void()> ring) override
        {
            due_ = clock_.now_ + delay;
            ring_ = std::move(ring);
        }
        void Cancel() override { ring_ = nullptr; }

        ManualClock& clock_;
        std::chrono::milliseconds due_{0};
        std::function<void()> ring_;
    };

    std::chrono::milliseconds now_{0};
    std::vector<ManualAlarm*> alarms_;
};

} // namespace Testing
