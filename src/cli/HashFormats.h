// SPDX-License-Identifier: MIT
// The password hashes the command line writes beside a password: their names, costs and
// which systems read them, in one table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Cli {

enum class HashFormat {
    Md5,         // the window's digest, 32 hexadecimal digits
    Yescrypt,    // crypt(3) "$y$", libxcrypt
    Sha512crypt, // crypt(3) "$6$", libxcrypt
    Bcrypt,      // crypt(3) "$2y$", libxcrypt; "2y" is what Apache and PHP read
    Argon2id,    // "$argon2id$v=19$...", libsodium
    Ssha,        // LDAP's "{SSHA}": salted SHA-1 in base64
};

struct CostRange {
    qint64 least;
    qint64 most;
};

struct HashFormatInfo {
    HashFormat format;
    const char* name;              // as --hash names it, and the column's title
    const char* cryptPrefix;       // the crypt(3) method, or nullptr for a hash of another kind
    std::optional<CostRange> cost; // what --hash-cost may be; none for a hash without a cost
    const char* costMeaning;       // what the cost counts, for messages
};

const QList<HashFormatInfo>& HashFormats();
const HashFormatInfo& InfoOf(HashFormat format);

// The format of that name, exactly; nothing for another text.
std::optional<HashFormat> FindHashFormat(const QString& name);

// Whether this build and this system's libraries make the format.
bool HashFormatAvailable(HashFormat format);

// The names of every format, and of those available here, in the table's order.
QStringList HashFormatNames();
QStringList AvailableHashFormatNames();

} // namespace Cli
