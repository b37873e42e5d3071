// SPDX-License-Identifier: MIT
// The text digest: RFC 1321's vectors, OpenSSL's MD5 of the same bytes, block boundaries and
// characters beyond ASCII.
#include "ReferenceMd5.h"
#include "digest/Md5Hex.h"
#include "platform/AnsiCodePage.h"

#include <QTest>

#include <array>
#include <random>

using MD5_core::Md5Hex;

namespace {

// A page whose 256 bytes all are characters, so random bytes become a text and back.
constexpr int kTotalCodePage = 1256;

// The character of each byte of a code page, read back from the page's own table.
std::array<QChar, 256> CharactersOfBytes(int codePage)
{
    const Platform::AnsiCodeTable& table = Platform::AnsiCodeTableFor(codePage);
    std::array<QChar, 256> characters{};
    std::array<bool, 256> found{};
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const unsigned char byte = table[std::size_t(unit)];
        if ((byte != '?' || unit == '?') && !found[byte]) {
            characters[byte] = QChar(char16_t(unit));
            found[byte] = true;
        }
    }
    for (int byte = 0; byte < 256; ++byte) {
        if (!found[std::size_t(byte)])
            throw std::logic_error("code page " + std::to_string(codePage) + " has no character for byte "
                                   + std::to_string(byte));
    }
    return characters;
}

} // namespace

class TestMd5Hex : public QObject {
    Q_OBJECT

private slots:
    void rfc1321_vectors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");

        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("a") << "a"
                           << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("message digest") << "message digest"
                                        << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("a to z") << "abcdefghijklmnopqrstuvwxyz"
                                << "c3fcd3d76192e4007dfb496cca67e13b";
        QTest::newRow("A to Z, a to z, 0 to 9") << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                                << "d174ab98d277d9f5a5611c2c9f419d9f";
        QTest::newRow("1234567890 eight times")
            << QStringLiteral("1234567890").repeated(8) << "57edf4a22be3c955ac49da2e2107b67a";
        QTest::newRow("0123456789 a thousand times")
            << QStringLiteral("0123456789").repeated(1000) << ReferenceMd5Hex(QByteArray("0123456789").repeated(1000));
    }

    void rfc1321_vectors()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(Md5Hex(text, 1252), digest);
    }

    void matches_openssl_data()
    {
        QTest::addColumn<int>("length");
        for (int length = 0; length <= 300; ++length)
            QTest::addRow("length %d", length) << length;
        QTest::newRow("length 10000") << 10000;
        QTest::newRow("length 1000000") << 1000000;
    }

    // Pseudo-random bytes of each length, as characters of a page that maps all 256 of them.
    void matches_openssl()
    {
        QFETCH(int, length);
        static const std::array<QChar, 256> characters = CharactersOfBytes(kTotalCodePage);

        std::mt19937 generator(std::uint32_t(length) * 2654435761u + 1);
        std::uniform_int_distribution<int> byteOf(0, 255);
        QByteArray bytes(length, Qt::Uninitialized);
        QString text(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i) {
            const int byte = byteOf(generator);
            bytes[i] = char(byte);
            text[i] = characters[std::size_t(byte)];
        }
        QCOMPARE(Md5Hex(text, kTotalCodePage), ReferenceMd5Hex(bytes));
    }

    void block_boundaries_data()
    {
        QTest::addColumn<int>("length");
        for (const int length : {55, 56, 63, 64, 119, 120})
            QTest::addRow("%d characters", length) << length;
    }

    void block_boundaries()
    {
        QFETCH(int, length);
        QString text;
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            const char c = char('A' + i % 26);
            text += QLatin1Char(c);
            bytes += c;
        }
        QCOMPARE(Md5Hex(text, 1252), ReferenceMd5Hex(bytes));
    }

    // The digest of ASCII bytes is OpenSSL's for every length up to three blocks, each padding
    // case among them, and writes its 32 digits and nothing beyond them.
    void ascii_bytes_match_openssl()
    {
        for (int length = 0; length <= 3 * 64; ++length) {
            QByteArray bytes;
            for (int i = 0; i < length; ++i)
                bytes += char(' ' + (i * 37 + length) % 95);
            QByteArray digits(33, '#');
            MD5_core::Md5HexOfAscii(bytes.constData(), std::size_t(bytes.size()), digits.data());
            QCOMPARE(digits.back(), '#');
            digits.chop(1);
            QVERIFY2(QString::fromLatin1(digits) == ReferenceMd5Hex(bytes), qPrintable(QString::number(length)));
        }
    }

    void beyond_ascii_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("e acute in 1252") << QString(QChar(0xE9)) << 1252 << QByteArray("\xE9");
        QTest::newRow("zhe in 1251") << QString(QChar(0x0416)) << 1251 << QByteArray("\xC6");
        QTest::newRow("zhe in 1252 is ?") << QString(QChar(0x0416)) << 1252 << QByteArray("?");
        QTest::newRow("surrogate pair is ??") << QString::fromUtf8("x\xF0\x9F\x94\x91y") << 1252 << QByteArray("x??y");
        QTest::newRow("code 0 counts") << QString::fromUtf16(u"a\0b", 3) << 1252 << QByteArray("a\0b", 3);
    }

    void beyond_ascii()
    {
        QFETCH(QString, text);
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Md5Hex(text, codePage), ReferenceMd5Hex(bytes));
    }

    void system_code_page_is_the_default()
    {
        const QString text = QString::fromUtf8("p\xC3\xA4ss \xD0\x96");
        QCOMPARE(Md5Hex(text), Md5Hex(text, Platform::SystemAnsiCodePage()));
    }
};

QTEST_APPLESS_MAIN(TestMd5Hex)
#include "tst_md5_hex.moc"
