// SPDX-License-Identifier: MIT
// Message boxes that answer Yes and show nothing, so that a click in a benchmark runs straight
// through.
#pragma once

#include "commands/MessageBoxes.h"

class SilentBoxes final : public Commands::MessageBoxes {
public:
    bool AskYesNo(const QString&, const QString&) override { return true; }
    bool AskBeforeLoss(const QString&, const QString&) override { return true; }
    void Inform(const QString&, const QString&) override {}
    void Warn(const QString&, const QString&) override {}
};
