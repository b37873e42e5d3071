// SPDX-License-Identifier: MIT
// The layouts generate writes its rows in, chosen by --format.
#pragma once

#include "cli/HashFormats.h"
#include "cli/PasswordRows.h"

#include <QList>
#include <QString>

#include <vector>

namespace Cli {

enum class RowLayout {
    Lines, // the window's: the password, and per hash two tabs and the hash (MD5:[...] for md5)
};

// The text of the rows in the layout, every line ended by lineEnd.
QString LaidOut(RowLayout layout, const std::vector<PasswordRow>& rows, const QList<HashFormat>& formats,
                const QString& lineEnd);

} // namespace Cli
