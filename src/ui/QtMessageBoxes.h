// SPDX-License-Identifier: MIT
// The platform's modal message boxes, through QMessageBox.
#pragma once

#include "commands/MessageBoxes.h"

namespace Gui {

class QtMessageBoxes final : public Commands::MessageBoxes {
public:
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
    bool AskBeforeLoss(QWidget* parent, const QString& title, const QString& text) override;
    void Inform(QWidget* parent, const QString& title, const QString& text) override;
    void Warn(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace Gui
