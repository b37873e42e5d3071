// SPDX-License-Identifier: MIT
// Acts on every widget of one kind as it comes up, such as a message box or a progress
// dialog, from the event loop right after it shows: as a user acts once a box is up.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>

namespace Testing {

template <typename Widget>
class WhenShown final : public QObject {
public:
    explicit WhenShown(std::function<void(Widget&)> act) : act_(std::move(act))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WhenShown() override { QCoreApplication::instance()->removeEventFilter(this); }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    // How many have shown so far.
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* widget = qobject_cast<Widget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        ++shown;
        // Queued: the widget finishes showing, and a modal box starts its own loop, first.
        QMetaObject::invokeMethod(
            this,
            [this, shownWidget = QPointer<Widget>(widget)] {
                if (shownWidget)
                    act_(*shownWidget);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(Widget&)> act_;
};

} // namespace Testing
