// SPDX-License-Identifier: MIT
// Whether a folder takes new files, on Windows: Qt reads only the read-only attribute, which
// says nothing about a folder's access rights (Program Files lets a user read, not create),
// so a file is created there and removed as it is closed.
#include "platform/FolderAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

namespace Platform {

bool UserCanCreateFilesIn(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    const QString probe = QDir::toNativeSeparators(
        QDir(folder).filePath(QStringLiteral(".vornak-probe-%1").arg(QRandomGenerator::system()->generate64(), 0, 16)));
    const HANDLE handle = ::CreateFileW(probe.toStdWString().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}

} // namespace Platform
