// SPDX-License-Identifier: MIT
#include "cli/PasswordHash.h"

#include "cli/CryptHash.h"
#include "digest/Md5Hex.h"
#include "platform/SystemRandomBytes.h"

#include <QCryptographicHash>

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace Cli {
namespace {

// OpenLDAP's slappasswd uses 4 bytes; 8 make a collision of two salts unlikely in any batch.
constexpr std::size_t SshaSaltBytes = 8;

// libsodium draws the salt itself and writes salt, passes and memory into the string, so nothing
// else has to be kept to verify it. The result ends in a zero byte, where fromLatin1 stops.
QString Argon2id(const QByteArray& phrase, unsigned long long passes)
{
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    if (crypto_pwhash_argon2id_str(hash.data(), phrase.constData(), static_cast<unsigned long long>(phrase.size()),
                                   passes, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("crypto_pwhash_argon2id_str ran out of memory");
    return QString::fromLatin1(hash.data());
}

// "{SSHA}" and the base64 of SHA-1(password + salt) followed by the salt (RFC 2307's
// userPassword as OpenLDAP writes it). SHA-1 is Qt's: libsodium has none.
QString Ssha(const QByteArray& phrase)
{
    std::array<unsigned char, SshaSaltBytes> salt{};
    Platform::FillWithSystemRandom(salt.data(), salt.size());
    // Copies the salt, as it is used twice: in the digest and, in the clear, behind it.
    const QByteArray saltBytes(reinterpret_cast<const char*>(salt.data()), qsizetype(salt.size()));
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(phrase);
    sha1.addData(saltBytes);
    // A reader takes the first 20 bytes as the digest and the rest as salt. Here 20 + 8 = 28 bytes
    // make 40 base64 characters, 46 with the prefix.
    return QStringLiteral("{SSHA}") + QString::fromLatin1((sha1.result() + saltBytes).toBase64());
}

} // namespace

QString HashPassword(HashFormat format, const QString& password, std::optional<qint64> cost)
{
    const HashFormatInfo& info = InfoOf(format);
    // Any cost is refused for a format that has none, such as md5. For bcrypt 4 and 31 pass, 3 and
    // 32 throw; no cost at all passes for every format.
    if (cost && (!info.cost || *cost < info.cost->least || *cost > info.cost->most))
        throw std::logic_error(std::string("HashPassword: a cost outside the range of ") + info.name);
    if (!HashFormatAvailable(format))
        throw std::logic_error(std::string("HashPassword: ") + info.name + " is not available here");
    const QByteArray phrase = password.toUtf8();
    switch (format) {
    case HashFormat::Md5:
        // Takes the password and not phrase, because this digest is made over code page bytes
        // instead of UTF-8.
        return MD5_core::Md5Hex(password);
    case HashFormat::Yescrypt:
    case HashFormat::Sha512crypt:
    case HashFormat::Bcrypt:
        // 0 lies below every crypt format's range, so it can only mean that no cost was given.
        return QString::fromLatin1(CryptHash(info.cryptPrefix, static_cast<unsigned long>(cost.value_or(0)), phrase));
    case HashFormat::Argon2id:
        return Argon2id(phrase,
                        static_cast<unsigned long long>(cost.value_or(crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE)));
    case HashFormat::Ssha:
        return Ssha(phrase);
    }
    // InfoOf has already thrown for a format without a row, so this is reached only by one that
    // has a row but no case above.
    throw std::logic_error("HashPassword: a hash format outside the table");
}

} // namespace Cli
