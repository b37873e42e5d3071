// SPDX-License-Identifier: MIT
// A chunk of generate's output before it is laid out: each password with its name, if any,
// and its hashes; and the work of hashing and laying out a chunk on every core.
#pragma once

#include "cli/HashFormats.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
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

// The text of some rows; first: whether they begin the whole output.
using RowsLayOut = std::function<QString(std::span<const PasswordRow> rows, bool first)>;

// Hashes the rows and lays them out, a piece of neighbouring rows at a time on each core the
// system gives a thread for, the calling thread among them, and returns the pieces' texts in
// order; the hashes are cleared again on the way. Without formats, or without any thread to
// be had, all on the calling thread. rowDone is called after each row is hashed, from the
// thread that hashed it, maybe from several at once. Once stopped() is true the rows not yet
// hashed stay without hashes and the text is of no use.
QString HashAndLayOut(std::vector<PasswordRow>& rows, const HashRequest& request, const RowsLayOut& layOut, bool first,
                      const std::function<bool()>& stopped = {}, const std::function<void()>& rowDone = {});

} // namespace Cli
