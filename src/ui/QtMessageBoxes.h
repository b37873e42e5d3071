// SPDX-License-Identifier: MIT
// The platform's modal message boxes, through QMessageBox, each centred over one window.
#pragma once

#include "commands/MessageBoxes.h"

#include <QPointer>

class QWidget;

namespace Gui {

class QtMessageBoxes final : public Commands::MessageBoxes {
public:
    // Over parent and modal to it; nullptr, or a parent that has gone, centres them on the
    // screen, as before the window exists.
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

    bool AskYesNo(const QString& title, const QString& text) override;
    bool AskBeforeLoss(const QString& title, const QString& text) override;
    void Inform(const QString& title, const QString& text) override;
    void Warn(const QString& title, const QString& text) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace Gui
