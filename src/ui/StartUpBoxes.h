// SPDX-License-Identifier: MIT
// The message boxes of the start-up checks, which run before anything of the window system
// starts: their notices and warnings are lines on standard error.
#pragma once

#include "commands/MessageBoxes.h"

namespace Gui {

// Writes each notice or warning to standard error as one line, "title: text", the text's
// line breaks made blanks. Start-up asks nothing: a question is a programming error and
// throws std::logic_error. Needs no QGuiApplication; texts are shown as given.
class StartUpBoxes final : public Commands::MessageBoxes {
public:
    bool AskYesNo(const QString& title, const QString& text) override;
    bool AskBeforeLoss(const QString& title, const QString& text) override;
    void Inform(const QString& title, const QString& text) override;
    void Warn(const QString& title, const QString& text) override;
};

} // namespace Gui
