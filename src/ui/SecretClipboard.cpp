// SPDX-License-Identifier: MIT
#include "ui/SecretClipboard.h"

#include "ui/SecretMimeData.h"

#include <QGuiApplication>

namespace Gui {

SecretClipboard::SecretClipboard(const AlarmFactory& alarms)
{
    clipboard_.expiry = alarms();
    selection_.expiry = alarms();
}

SecretClipboard::~SecretClipboard() { ClearOurs(); }

SecretClipboard::Held& SecretClipboard::HeldFor(QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? selection_ : clipboard_;
}

void SecretClipboard::Put(QClipboard::Mode mode, const QString& text, qsizetype start, qsizetype length)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    Held& held = HeldFor(mode);
    held.data = new SecretMimeData(text, start, length);
    clipboard->setMimeData(held.data, mode); // the clipboard owns it now
    held.expiry->Set(Lifetime, [this, mode] { ClearIfOurs(mode); });
}

void SecretClipboard::ClearOurs()
{
    ClearIfOurs(QClipboard::Clipboard);
    ClearIfOurs(QClipboard::Selection);
}

void SecretClipboard::ClearIfOurs(QClipboard::Mode mode)
{
    Held& held = HeldFor(mode);
    held.expiry->Cancel();
    // Without an application there is no clipboard left to clear.
    if (!held.data || !qGuiApp)
        return;
    // Another program's copy, or a later one of this program's, is not ours to clear.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->mimeData(mode) == held.data)
        clipboard->clear(mode);
    held.data = nullptr;
}

} // namespace Gui
