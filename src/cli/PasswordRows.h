// SPDX-License-Identifier: MIT
// A chunk of generate's output before it is laid out: each password with its name, if any,
// and its hashes.
#pragma once

#include "cli/HashFormats.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace Cli {

struct PasswordRow {
    QString name; // empty without --users
    QString password;
    QStringList hashes; // one per format asked for, in the order asked
};

struct HashRequest {
    QList<HashFormat> formats;
    std::optional<qint64> cost; // for every format that has one; nothing for the defaults
};

// Computes every row's hashes on all cores, each row on one thread. rowDone is called after
// each row, from the thread that hashed it, and may be called from several at once. Once
// stopped() is true, the rows not yet begun stay without hashes. Nothing is done without formats.
void HashRows(std::vector<PasswordRow>& rows, const HashRequest& request, const std::function<bool()>& stopped = {},
              const std::function<void()>& rowDone = {});

} // namespace Cli
