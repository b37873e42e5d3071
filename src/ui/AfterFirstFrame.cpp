// SPDX-License-Identifier: MIT
#include "ui/AfterFirstFrame.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace Gui {
namespace {

// Owned by the window, so that it goes with it; deletes itself once the action has run.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> action, std::chrono::milliseconds fallback)
        : QObject(&window)
        , action_(std::move(action))
    {
        window.installEventFilter(this);
        fallback_.setSingleShot(true);
        connect(&fallback_, &QTimer::timeout, this, &FirstFrameWatch::Run);
        fallback_.start(fallback);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // From the event loop: the rest of the paint pass, and its flush to the window
            // system, first.
            fallback_.start(0);
        }
        return false;
    }

private:
    void Run()
    {
        if (!action_)
            return;
        fallback_.stop();
        const std::function<void()> action = std::move(action_);
        action_ = nullptr;
        deleteLater();
        action();
    }

    std::function<void()> action_;
    QTimer fallback_;
};

} // namespace

void AfterFirstFrame(QWidget& window, std::function<void()> action, std::chrono::milliseconds fallback)
{
    new FirstFrameWatch(window, std::move(action), fallback);
}

} // namespace Gui
