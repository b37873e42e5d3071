// SPDX-License-Identifier: MIT
#include "platform/FolderAccess.h"

#include <QFileInfo>

namespace Platform {

bool UserCanCreateFilesIn(const QString& folder)
{
    QFileInfo info(folder);
    info.setCaching(false);
    // Creating a file takes both the right to write the folder and to enter it.
    return info.isDir() && info.isWritable() && info.isExecutable();
}

} // namespace Platform
