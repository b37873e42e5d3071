// SPDX-License-Identifier: MIT
// Work that a window's first frame does not need, run once that frame is painted, so that the
// window comes up without waiting for it.
#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace Gui {

// Runs action once, from the event loop right after the paint pass of window's first paint,
// or once fallback has passed from now, should the window not have been painted by then (a
// window that starts minimised is not). Nothing runs if the window goes first.
void AfterFirstFrame(QWidget& window, std::function<void()> action, std::chrono::milliseconds fallback);

} // namespace Gui
