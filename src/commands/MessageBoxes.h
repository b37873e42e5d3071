// SPDX-License-Identifier: MIT
// The modal message boxes the commands show, behind an interface tests answer in advance.
#pragma once

#include <QString>

class QWidget;

namespace Commands {

// parent is only passed through to the implementation, which centres the box over it.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Yes and No, Yes the default, question icon; true when the answer is Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Yes and No, No the default, warning icon: before something is lost; true for Yes.
    virtual bool AskBeforeLoss(QWidget* parent, const QString& title, const QString& text) = 0;
    // OK with an information icon.
    virtual void Inform(QWidget* parent, const QString& title, const QString& text) = 0;
    // OK with a warning icon.
    virtual void Warn(QWidget* parent, const QString& title, const QString& text) = 0;
};

} // namespace Commands
