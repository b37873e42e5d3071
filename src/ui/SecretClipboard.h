// SPDX-License-Identifier: MIT
// Puts copied passwords on the clipboard and the primary selection as secrets (SecretMimeData),
// and takes them off again a fixed time after each copy, when the text they came from is
// replaced, and when the program ends: each time only where the data is still what was put there.
#pragma once

#include "ui/Alarm.h"

#include <QClipboard>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>

class QMimeData;

namespace Gui {

class SecretClipboard {
public:
    // How long a copy stays; as the system keeps no such setting, neither does the program.
    static constexpr std::chrono::seconds Lifetime{30};

    explicit SecretClipboard(const AlarmFactory& alarms);
    SecretClipboard(const SecretClipboard&) = delete;
    SecretClipboard& operator=(const SecretClipboard&) = delete;
    ~SecretClipboard();

    // The characters of `text` from `start`, `length` of them, on the clipboard or the primary
    // selection; nothing where the system has no primary selection.
    void Put(QClipboard::Mode mode, const QString& text, qsizetype start, qsizetype length);
    // Empties the clipboard and the primary selection where they still hold what was put there.
    void ClearOurs();

private:
    struct Held {
        QPointer<QMimeData> data; // gone once the clipboard let go of it
        std::unique_ptr<Alarm> expiry;
    };

    Held& HeldFor(QClipboard::Mode mode);
    void ClearIfOurs(QClipboard::Mode mode);

    Held clipboard_;
    Held selection_;
};

} // namespace Gui
