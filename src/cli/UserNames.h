// SPDX-License-Identifier: MIT
// The names of --users: one a line, in UTF-8, checked for what the chosen layout can carry.
#pragma once

#include "cli/RowLayout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cli {

struct UserNames {
    QStringList names;
    QString problem; // the first bad line, "line N: ...", for the refusal; empty when all are good
};

// One name a line, a last line break or none; a byte-order mark at the start and a CR before
// each LF are dropped. Refused: a line that is not UTF-8, an empty line, a control character,
// a name given before, and a character the layout uses as its separator.
UserNames ReadUserNames(const QByteArray& bytes, const RowLayoutInfo& layout);

} // namespace Cli
