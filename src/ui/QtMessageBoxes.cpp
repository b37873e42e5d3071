// SPDX-License-Identifier: MIT
#include "ui/QtMessageBoxes.h"

#include <QMessageBox>

namespace Gui {

// Shows each message in a modal QMessageBox over the parent and returns once it is closed; the two
// questions give true for Yes alone.
bool QtMessageBoxes::AskYesNo(const QString& title, const QString& text)
{
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

bool QtMessageBoxes::AskBeforeLoss(const QString& title, const QString& text)
{
    // No is the default button, so a bare Enter gives false, unlike in AskYesNo.
    return QMessageBox::warning(parent_, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void QtMessageBoxes::Inform(const QString& title, const QString& text)
{
    QMessageBox::information(parent_, title, text);
}

void QtMessageBoxes::Warn(const QString& title, const QString& text) { QMessageBox::warning(parent_, title, text); }

} // namespace Gui
