// SPDX-License-Identifier: MIT
// A call made once, a while later: how the output box acts after a delay. The program's alarms
// run on Qt's timers; tests hand in alarms of their own that ring when they move a clock on.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace Gui {

class Alarm {
public:
    virtual ~Alarm() = default;
    // Calls `ring` once, `delay` from now, in place of any call set before and not yet made.
    virtual void Set(std::chrono::milliseconds delay, std::function<void()> ring) = 0;
    virtual void Cancel() = 0;
};

using AlarmFactory = std::function<std::unique_ptr<Alarm>()>;

// Alarms on Qt's timers, ringing from the thread's event loop.
AlarmFactory TimerAlarms();

} // namespace Gui
