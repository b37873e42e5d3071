// SPDX-License-Identifier: MIT
#include "ui/UserInputDrop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace Gui {

namespace {

// What the user does to a window: presses, keys, wheels, touches, drops. Moves and hovers
// pass, so that the window looks as alive as it is.
bool IsUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

UserInputDrop::UserInputDrop(QWidget* window) : window_(window ? window->window() : nullptr)
{
    if (window_)
        QCoreApplication::instance()->installEventFilter(this);
}

UserInputDrop::~UserInputDrop()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool UserInputDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (!window_ || !IsUserAction(event->type()))
        return false;
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == window_;
    return watched == window_->windowHandle();
}

} // namespace Gui
