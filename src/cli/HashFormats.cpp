// SPDX-License-Identifier: MIT
#include "cli/HashFormats.h"

#include "cli/CryptHash.h"

#include <sodium.h>

#include <stdexcept>

namespace Cli {

// Keeps the hash formats in one table and answers questions about them by walking it in order.
// InfoOf finds a row by enum value and FindHashFormat by name, while the two name lists keep the
// table's order. The table is built on the first call and lives until the program ends, so
// references to its rows stay good.
const QList<HashFormatInfo>& HashFormats()
{
    // Costs as crypt(5) gives them; argon2id's is its number of passes over its memory, which
    // stays at libsodium's interactive limit.
    static const QList<HashFormatInfo> formats{
        {HashFormat::Md5, "md5", nullptr, std::nullopt, nullptr},
        {HashFormat::Yescrypt, "yescrypt", "$y$", CostRange{1, 11}, "the base-2 logarithm of its work"},
        {HashFormat::Sha512crypt, "sha512crypt", "$6$", CostRange{1000, 999'999'999}, "its rounds"},
        {HashFormat::Bcrypt, "bcrypt", "$2y$", CostRange{4, 31}, "the base-2 logarithm of its rounds"},
        {HashFormat::Argon2id, "argon2id", nullptr,
         CostRange{crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_OPSLIMIT_MAX}, "its passes"},
        {HashFormat::Ssha, "ssha", nullptr, std::nullopt, nullptr},
    };
    return formats;
}

const HashFormatInfo& InfoOf(HashFormat format)
{
    for (const HashFormatInfo& info : HashFormats()) {
        if (info.format == format)
            return info;
    }
    // A format without a row is a programming error, so a new HashFormat enumerator needs its row
    // in HashFormats.
    throw std::logic_error("InfoOf: a hash format outside the table");
}

std::optional<HashFormat> FindHashFormat(const QString& name)
{
    for (const HashFormatInfo& info : HashFormats()) {
        // The comparison heeds case: "md5" is found, "MD5" gives nothing.
        if (name == QLatin1String(info.name))
            return info.format;
    }
    return std::nullopt;
}

bool HashFormatAvailable(HashFormat format)
{
    const HashFormatInfo& info = InfoOf(format);
    // A null prefix ends the test here, so CryptSupports is never asked about a null pointer.
    return !info.cryptPrefix || CryptSupports(info.cryptPrefix);
}

QStringList HashFormatNames()
{
    QStringList names;
    for (const HashFormatInfo& info : HashFormats())
        names << QLatin1String(info.name);
    return names;
}

QStringList AvailableHashFormatNames()
{
    QStringList names;
    for (const HashFormatInfo& info : HashFormats()) {
        if (HashFormatAvailable(info.format))
            names << QLatin1String(info.name);
    }
    return names;
}

} // namespace Cli
