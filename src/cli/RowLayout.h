// SPDX-License-Identifier: MIT
// The layouts generate writes its rows in, chosen by --format, and what each can carry.
#pragma once

#include "cli/HashFormats.h"
#include "cli/PasswordRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace Cli {

enum class RowLayout {
    Lines,    // the window's: the password, then per hash two tabs and the hash (MD5:[...] for md5)
    Tsv,      // a header row, then name, password and hashes separated by tabs
    Csv,      // the same as RFC 4180 comma-separated values, quoted where needed, CR LF
    Jsonl,    // one JSON object a line, named by the header's titles
    Chpasswd, // name:password, or name:hash for chpasswd -e
    Htpasswd, // name:hash, bcrypt unless another crypt hash is asked for
};

struct RowLayoutInfo {
    RowLayout layout;
    const char* name; // as --format names it
    bool takesNames;  // has a column for --users
    bool needsNames;  // makes no sense without them
    // What a name must not hold in this layout, beside control characters, which no layout
    // carries: the layout's own separator, where it cannot quote it.
    const char* forbidden;
};

const QList<RowLayoutInfo>& RowLayouts();
const RowLayoutInfo& InfoOf(RowLayout layout);
std::optional<RowLayout> FindRowLayout(const QString& name);
QStringList RowLayoutNames();

// The crypt hashes a system's password file takes: yescrypt, sha512crypt, bcrypt.
bool IsCryptFormat(HashFormat format);

// The text of the rows, every line ended by lineEnd (CSV's always by CR LF, as RFC 4180
// has it). withHeader: the header row first, for the layouts that have one.
QString LaidOut(RowLayout layout, std::span<const PasswordRow> rows, const QList<HashFormat>& formats, bool withNames,
                bool withHeader, const QString& lineEnd);

} // namespace Cli
