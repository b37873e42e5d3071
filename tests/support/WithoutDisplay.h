// SPDX-License-Identifier: MIT
// The environment of a program started as on a server or in CI: no display, no Wayland and
// no Qt platform chosen.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace Testing {

inline QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace Testing
