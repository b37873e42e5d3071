// SPDX-License-Identifier: MIT
#include "ui/NoQtSettings.h"

#include <QSettings>
#include <QString>

namespace Gui {

void KeepNoQtSettings()
{
    // Qt's dialogs save their history when destroyed and read it back when made, always
    // through QSettings; its file formats cannot be turned off, only moved. Under a device
    // no folder can be made, so every open fails and Qt goes on with its defaults.
    // The Windows registry, Qt's native format there, does not follow these paths.
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

} // namespace Gui
