// SPDX-License-Identifier: MIT
// The message boxes of the start-up checks: a warning that ends the program also goes to
// standard error, and a platform that shows nothing to anyone gets no box to wait on.
#pragma once

#include "commands/MessageBoxes.h"

namespace Gui {

// Passes every box on to shown, except that a warning is first written to standard error
// (for a program started from a terminal, or by a script) and, on Qt's offscreen and
// minimal platforms, where no one could close a modal box, is not shown as one.
class StartUpBoxes final : public Commands::MessageBoxes {
public:
    explicit StartUpBoxes(Commands::MessageBoxes& shown) : shown_(shown) {}

    bool AskYesNo(const QString& title, const QString& text) override;
    bool AskBeforeLoss(const QString& title, const QString& text) override;
    void Inform(const QString& title, const QString& text) override;
    void Warn(const QString& title, const QString& text) override;

private:
    Commands::MessageBoxes& shown_;
};

} // namespace Gui
