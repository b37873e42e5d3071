// SPDX-License-Identifier: MIT
// Whether this user may create files in a folder, as the system decides it now.
#pragma once

#include <QString>

namespace Platform {

// True for an existing folder in which this user may create files. On POSIX systems by the
// permission bits (write and search); on Windows by creating a file there, which asks the
// folder's access rights and a read-only medium alike, and removing it at once.
bool UserCanCreateFilesIn(const QString& folder);

} // namespace Platform
