// SPDX-License-Identifier: MIT
#include "commands/FirstSaveFolder.h"

#include "platform/FolderAccess.h"
#include "platform/ProgramInfo.h"

#include <QDir>
#include <QStandardPaths>

namespace Commands {

QString FirstSaveFolder(const SaveFolderCandidates& folders, const std::function<bool(const QString&)>& userCanWriteTo)
{
    // An installed program lives in a system folder; starting a save there ends in a warning.
    if (!folders.program.isEmpty() && userCanWriteTo(folders.program))
        return folders.program;
    if (!folders.documents.isEmpty() && userCanWriteTo(folders.documents))
        return folders.documents;
    return folders.home;
}

QString FirstSaveFolder()
{
    return FirstSaveFolder({Platform::ProgramFolder(),
                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()},
                           UserCanWriteTo);
}

bool UserCanWriteTo(const QString& folder) { return Platform::UserCanCreateFilesIn(folder); }

} // namespace Commands
