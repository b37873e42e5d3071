// SPDX-License-Identifier: MIT
// Each hash format checked by another implementation that reads it: libxcrypt's crypt_rn for
// the crypt(3) strings, libsodium's verifier for argon2id, OpenSSL's SHA-1 and MD5 for ssha
// and md5; fresh salts, and the costs the strings carry.
#include "cli/HashFormats.h"
#include "cli/PasswordHash.h"
#include "platform/ProcessRandomSource.h"

#include <QTest>

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <sodium.h>

#include <crypt.h>

#include <memory>

using Cli::HashFormat;

namespace {

// A password with what breaks careless quoting: blanks, quotes, a backslash, a colon.
const QString Awkward = QStringLiteral(" a\"b'c\\d:e,f$g ");

// What libxcrypt computes for the password under the setting the hash carries.
QByteArray Recrypted(const QString& password, const QString& hash)
{
    const auto data = std::make_unique<crypt_data>();
    const char* result = crypt_rn(password.toUtf8().constData(), hash.toLatin1().constData(), data.get(),
                                  int(sizeof(crypt_data)));
    return result ? QByteArray(result) : QByteArray("(refused)");
}

} // namespace

class TestPasswordHash : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    // The crypt(3) strings verify under libxcrypt, carry the cost, and a wrong password fails.
    void cryptStringsVerify_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<qint64>("cost"); // -1: the default
        QTest::addColumn<QString>("begins");
        QTest::newRow("yescrypt") << int(HashFormat::Yescrypt) << qint64(-1) << "$y$j9T$";
        QTest::newRow("yescrypt, cost 3") << int(HashFormat::Yescrypt) << qint64(3) << "$y$j7T$";
        QTest::newRow("sha512crypt") << int(HashFormat::Sha512crypt) << qint64(-1) << "$6$";
        QTest::newRow("sha512crypt, 1000 rounds") << int(HashFormat::Sha512crypt) << qint64(1000) << "$6$rounds=1000$";
        QTest::newRow("bcrypt") << int(HashFormat::Bcrypt) << qint64(-1) << "$2y$05$";
        QTest::newRow("bcrypt, cost 4") << int(HashFormat::Bcrypt) << qint64(4) << "$2y$04$";
    }

    void cryptStringsVerify()
    {
        QFETCH(int, format);
        QFETCH(qint64, cost);
        QFETCH(QString, begins);
        const std::optional<qint64> given = cost < 0 ? std::nullopt : std::optional<qint64>(cost);
        const QString hash = Cli::HashPassword(HashFormat(format), Awkward, given);
        QVERIFY2(hash.startsWith(begins), qPrintable(hash));
        QCOMPARE(Recrypted(Awkward, hash), hash.toLatin1());
        QVERIFY(Recrypted(Awkward + u'x', hash) != hash.toLatin1());
        // A fresh salt each time: the same password hashes differently.
        QVERIFY(Cli::HashPassword(HashFormat(format), Awkward, given) != hash);
    }

    void argon2idVerifies()
    {
        const QString hash = Cli::HashPassword(HashFormat::Argon2id, Awkward, std::nullopt);
        QVERIFY2(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")), qPrintable(hash));
        const QByteArray phrase = Awkward.toUtf8();
        QCOMPARE(crypto_pwhash_str_verify(hash.toLatin1().constData(), phrase.constData(), quint64(phrase.size())), 0);
        QVERIFY(crypto_pwhash_str_verify(hash.toLatin1().constData(), "other", 5) != 0);
        const QString cheaper = Cli::HashPassword(HashFormat::Argon2id, Awkward, 1);
        QVERIFY2(cheaper.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=1,p=1$")), qPrintable(cheaper));
        QVERIFY(Cli::HashPassword(HashFormat::Argon2id, Awkward, std::nullopt) != hash);
    }

    // {SSHA}: base64 of SHA-1(password + salt) + salt, checked with OpenSSL's SHA-1.
    void sshaIsSaltedSha1()
    {
        const QString hash = Cli::HashPassword(HashFormat::Ssha, Awkward, std::nullopt);
        QVERIFY(hash.startsWith(QStringLiteral("{SSHA}")));
        const QByteArray decoded = QByteArray::fromBase64(hash.mid(6).toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        QCOMPARE(decoded.size(), SHA_DIGEST_LENGTH + 8);
        const QByteArray salted = Awkward.toUtf8() + decoded.mid(SHA_DIGEST_LENGTH);
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1(reinterpret_cast<const unsigned char*>(salted.constData()), std::size_t(salted.size()), digest);
        QCOMPARE(decoded.left(SHA_DIGEST_LENGTH), QByteArray(reinterpret_cast<const char*>(digest), SHA_DIGEST_LENGTH));
        QVERIFY(Cli::HashPassword(HashFormat::Ssha, Awkward, std::nullopt) != hash);
    }

    void md5IsTheDigest()
    {
        const QByteArray phrase = Awkward.toLatin1();
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        QVERIFY(EVP_Digest(phrase.constData(), std::size_t(phrase.size()), digest, &size, EVP_md5(), nullptr));
        QCOMPARE(Cli::HashPassword(HashFormat::Md5, Awkward, std::nullopt),
                 QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex()));
    }

    void everyFormatIsAvailableHere() { QCOMPARE(Cli::AvailableHashFormatNames(), Cli::HashFormatNames()); }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_password_hash.moc"
