// SPDX-License-Identifier: MIT
// Message boxes that answer Yes and show nothing, so that a click in a benchmark runs straight
// through.
#pragma once

#include "commands/MessageBoxes.h"

class SilentBoxes final : public Commands::MessageBoxes {
public:
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    bool AskBeforeLoss(QWidget*, const QString&, const QString&) override { return true; }
    void Inform(QWidget*, const QString&, const QString&) override {}
    void Warn(QWidget*, const QString&, const QString&) override {}
};
