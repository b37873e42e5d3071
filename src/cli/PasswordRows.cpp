// SPDX-License-Identifier: MIT
#include "cli/PasswordRows.h"

#include "cli/PasswordHash.h"

#include <QtConcurrent/QtConcurrentMap>

namespace Cli {

void HashRows(std::vector<PasswordRow>& rows, const HashRequest& request, const std::function<bool()>& stopped,
              const std::function<void()>& rowDone)
{
    if (request.formats.isEmpty())
        return;
    QtConcurrent::blockingMap(rows, [&](PasswordRow& row) {
        if (stopped && stopped())
            return;
        row.hashes.reserve(request.formats.size());
        for (const HashFormat format : request.formats) {
            // A default cost for the formats that have none.
            const std::optional<qint64> cost = InfoOf(format).cost ? request.cost : std::nullopt;
            row.hashes << HashPassword(format, row.password, cost);
        }
        if (rowDone)
            rowDone();
    });
}

} // namespace Cli
