// SPDX-License-Identifier: MIT
// Drops the user's clicks and keys to one window while it lives, instead of holding them
// back: what reaches the window meanwhile is lost, and nothing of it runs later.
#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace Gui {

class UserInputDrop final : public QObject {
public:
    // Watches the application's events for window and every widget in it; nullptr drops nothing.
    explicit UserInputDrop(QWidget* window);
    ~UserInputDrop() override;
    UserInputDrop(const UserInputDrop&) = delete;
    UserInputDrop& operator=(const UserInputDrop&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

} // namespace Gui
