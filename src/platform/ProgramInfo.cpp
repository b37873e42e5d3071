// SPDX-License-Identifier: MIT
#include "platform/ProgramInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Platform {

QString ProgramFolder()
{
    // Without an application object Qt cannot tell; /proc names the executable on Linux.
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace Platform
