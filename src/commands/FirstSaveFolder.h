// SPDX-License-Identifier: MIT
// The folder the first save of a run starts in: one the user can write to.
#pragma once

#include <QString>

#include <functional>

namespace Commands {

struct SaveFolderCandidates {
    QString program;   // the folder of the program's executable file
    QString documents; // the user's documents folder; it need not exist
    QString home;
};

// The program's folder when the user can write there (a build run from its own folder),
// else the documents folder when it exists and can be written, else the home folder.
QString FirstSaveFolder(const SaveFolderCandidates& folders, const std::function<bool(const QString&)>& userCanWriteTo);

// The same for this program, this user and the file system as it is now.
QString FirstSaveFolder();

// True for an existing folder in which this user may create files.
bool UserCanWriteTo(const QString& folder);

} // namespace Commands
