// SPDX-License-Identifier: MIT
// The text digest: RFC 1321's vectors, OpenSSL's MD5 of the same bytes, block boundaries and
// characters beyond ASCII.
#include "ReferenceMd5.h"
#include "digest/Md5Hex.h"
#include "platform/AnsiCodePage.h"

#include <QTest>

#include <array>
#include <random>
#include <vector>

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

// A message of printable ASCII of the length, different for each index.
QByteArray AsciiMessageBytes(int length, int index)
{
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes += char(' ' + (i * 37 + length + 11 * index) % 95);
    return bytes;
}

// Messages of those lengths, digested together as bytes or as UTF-16 units, each against
// OpenSSL's digest of its bytes; each message's room has a unit past its 32 digits, which must
// stay as it was. Returns what went wrong, or nothing.
template <class Unit>
QString CheckMessagesTogether(const QList<int>& lengths)
{
    std::vector<std::basic_string<Unit>> units;
    std::vector<std::basic_string<Unit>> digits;
    for (int i = 0; i < lengths.size(); ++i) {
        const QByteArray bytes = AsciiMessageBytes(lengths[i], i);
        units.emplace_back(bytes.begin(), bytes.end());
        digits.emplace_back(33, Unit('#'));
    }
    std::vector<MD5_core::AsciiMessage<Unit>> messages;
    for (std::size_t i = 0; i < units.size(); ++i)
        messages.push_back({units[i].data(), units[i].size(), digits[i].data()});
    MD5_core::Md5HexOfAsciiMessages<Unit>(messages);
    for (int i = 0; i < lengths.size(); ++i) {
        const std::basic_string<Unit>& room = digits[std::size_t(i)];
        QString got;
        for (const Unit unit : room)
            got += QChar(char16_t(unit));
        const QString expected = ReferenceMd5Hex(AsciiMessageBytes(lengths[i], i)) + QLatin1Char('#');
        if (got != expected)
            return QStringLiteral("message %1 of %2 units: %3, OpenSSL's %4").arg(i).arg(lengths[i]).arg(got, expected);
    }
    return {};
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

    void ascii_messages_together_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        const int group = int(MD5_core::Md5HexGroupSize);
        const int longest = int(MD5_core::LongestLaneMessage);
        // Every length of one block in every lane: the lengths of row r start at r and rise.
        for (int first = 0; first <= longest; ++first) {
            QList<int> lengths;
            for (int lane = 0; lane < group; ++lane)
                lengths << (first + lane) % (longest + 1);
            QTest::addRow("lengths from %d in a full group", first) << lengths;
        }
        for (int count = 1; count < group; ++count)
            QTest::addRow("a group of %d of 13", count) << QList<int>(count, 13);
        QTest::newRow("a full group, then 3") << QList<int>{13, 8, 55, 0, 1, 20, 31, 4, 12, 9, 10};
        QTest::newRow("two full groups") << QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        QTest::newRow("the longest of one block beside one of two") << QList<int>{longest, longest + 1};
        QTest::newRow("longer ones among a group")
            << QList<int>{56, 13, 63, 64, 13, 200, 13, 13, 119, 13, 13, 13, 120, 13, 0};
        QTest::newRow("none") << QList<int>{};
    }

    // Several messages at once give each the digest OpenSSL gives it, as bytes and as UTF-16,
    // every message in its own room and nothing past its digits.
    void ascii_messages_together()
    {
        QFETCH(QList<int>, lengths);
        const QString bytes = CheckMessagesTogether<char>(lengths);
        QVERIFY2(bytes.isEmpty(), qPrintable(QStringLiteral("bytes: ") + bytes));
        const QString utf16 = CheckMessagesTogether<char16_t>(lengths);
        QVERIFY2(utf16.isEmpty(), qPrintable(QStringLiteral("UTF-16: ") + utf16));
    }

    void utf16_beyond_ascii_is_refused_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("in one block") << 13;
        QTest::newRow("in two blocks") << 100;
    }

    // A UTF-16 unit that is no byte of ASCII has no digest here, rather than that of its low byte.
    void utf16_beyond_ascii_is_refused()
    {
        QFETCH(int, length);
        std::u16string units(std::size_t(length), u'a');
        units[std::size_t(length) - 2] = u'\u0161'; // s caron, 0x61 in its low byte
        std::u16string digits(32, u'#');
        const MD5_core::AsciiMessage<char16_t> message{units.data(), units.size(), digits.data()};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MD5_core::Md5HexOfAsciiMessages<char16_t>({&message, 1}));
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
