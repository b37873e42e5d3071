// SPDX-License-Identifier: MIT
// The modal message boxes the commands show, behind an interface tests answer in advance.
#pragma once

#include <QString>

namespace Commands {

// Titles and texts only: where a box appears, and over which window, is the implementation's.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Yes and No, Yes the default, question icon; true when the answer is Yes.
    virtual bool AskYesNo(const QString& title, const QString& text) = 0;
    // Yes and No, No the default, warning icon: before something is lost; true for Yes.
    virtual bool AskBeforeLoss(const QString& title, const QString& text) = 0;
    // OK with an information icon.
    virtual void Inform(const QString& title, const QString& text) = 0;
    // OK with a warning icon.
    virtual void Warn(const QString& title, const QString& text) = 0;
};

} // namespace Commands
