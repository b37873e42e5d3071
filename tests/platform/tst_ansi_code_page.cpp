// SPDX-License-Identifier: MIT
// The ANSI code page stand-in: bytes of characters per page, "?" for what a page lacks, and
// the page a locale leads to.
#include "platform/AnsiCodePage.h"

#include <QTest>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

using namespace Platform;

class TestAnsiCodePage : public QObject {
    Q_OBJECT

private slots:
    // Runs first, before anything in this process has asked for the system page.
    void system_page_follows_lc_all_first()
    {
        qputenv("LANG", "pl_PL.UTF-8");
        qunsetenv("LC_CTYPE");
        qputenv("LC_ALL", "ru_RU.UTF-8");
        QCOMPARE(SystemAnsiCodePage(), 1251);
        // Resolved once: a later change of the locale does not move it.
        qputenv("LC_ALL", "el_GR.UTF-8");
        QCOMPARE(SystemAnsiCodePage(), 1251);
    }

    void bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("e acute in 1252") << QString(QChar(0xE9)) << 1252 << QByteArray("\xE9");
        QTest::newRow("zhe in 1251") << QString(QChar(0x0416)) << 1251 << QByteArray("\xC6");
        QTest::newRow("euro in 1252") << QString(QChar(0x20AC)) << 1252 << QByteArray("\x80");
        QTest::newRow("euro in 1251") << QString(QChar(0x20AC)) << 1251 << QByteArray("\x88");
        QTest::newRow("zhe lacking in 1252") << QString(QChar(0x0416)) << 1252 << QByteArray("?");
        QTest::newRow("e acute lacking in 1251") << QString(QChar(0xE9)) << 1251 << QByteArray("?");
        QTest::newRow("U+0081, undefined byte of 1252") << QString(QChar(0x81)) << 1252 << QByteArray("?");
        QTest::newRow("surrogate pair is two ?")
            << QString::fromUtf8("a\xF0\x9F\x98\x80z") << 1252 << QByteArray("a??z");
        QTest::newRow("lone surrogate is ?") << QString(QChar(0xDC00)) << 1252 << QByteArray("?");
        QTest::newRow("code 0 is a zero byte") << QString::fromUtf16(u"a\0b", 3) << 1252 << QByteArray("a\0b", 3);
        QTest::newRow("ko kai in 874") << QString(QChar(0x0E01)) << 874 << QByteArray("\xA1");
        QTest::newRow("s caron in 1250") << QString(QChar(0x0161)) << 1250 << QByteArray("\x9A");
        QTest::newRow("alpha in 1253") << QString(QChar(0x03B1)) << 1253 << QByteArray("\xE1");
        QTest::newRow("dotless i in 1254") << QString(QChar(0x0131)) << 1254 << QByteArray("\xFD");
        QTest::newRow("alef in 1255") << QString(QChar(0x05D0)) << 1255 << QByteArray("\xE0");
        QTest::newRow("alef in 1256") << QString(QChar(0x0627)) << 1256 << QByteArray("\xC7");
        QTest::newRow("a macron in 1257") << QString(QChar(0x0101)) << 1257 << QByteArray("\xE2");
        QTest::newRow("a breve in 1258") << QString(QChar(0x0103)) << 1258 << QByteArray("\xE3");
        // Windows would decompose it into base and tone mark; one unit stays one byte here.
        QTest::newRow("precomposed e circumflex acute in 1258") << QString(QChar(0x1EBF)) << 1258 << QByteArray("?");
    }

    void bytes()
    {
        QFETCH(QString, text);
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ToAnsiBytes(text, codePage), bytes);
        for (qsizetype i = 0; i < text.size(); ++i)
            QCOMPARE(AnsiCode(text[i], codePage), static_cast<unsigned char>(bytes[i]));
    }

    void every_page_data()
    {
        QTest::addColumn<int>("codePage");
        for (const int codePage : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258})
            QTest::addRow("%d", codePage) << codePage;
    }

    // ASCII is itself in every page, and each byte has at most one character.
    void every_page()
    {
        QFETCH(int, codePage);
        const AnsiCodeTable& table = AnsiCodeTableFor(codePage);
        for (int unit = 0; unit < 128; ++unit)
            QVERIFY2(table[std::size_t(unit)] == unit, qPrintable(QStringLiteral("ASCII %1").arg(unit)));

        int charactersOfByte[256] = {};
        for (int unit = 0; unit <= 0xFFFF; ++unit)
            ++charactersOfByte[table[std::size_t(unit)]];
        for (int byte = 0; byte < 256; ++byte) {
            if (byte != '?')
                QVERIFY2(charactersOfByte[byte] <= 1, qPrintable(QStringLiteral("byte %1").arg(byte)));
        }
    }

    void runs_of_units_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QChar>("background");
        for (const int codePage : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
            QTest::addRow("%d among ASCII", codePage) << codePage << QChar(u'a');
            QTest::addRow("%d among e acute", codePage) << codePage << QChar(0xE9);
        }
    }

    // The conversion of units in bulk, which copies runs of units that are their own bytes
    // without the table, against each unit's byte: one telling unit at every place of texts of
    // every length up to past two runs of sixteen, among units that can be copied or not.
    void runs_of_units()
    {
        QFETCH(int, codePage);
        QFETCH(QChar, background);
        // Each side of every bound of the copied ranges, and units whose low byte alone would
        // look like one that is copied.
        const char16_t telling[] = {0x00,  0x41,  0x7F,  0x80,  0x9F,  0xA0,   0xE9,   0xFF,
                                    0x100, 0x180, 0x1E9, 0x416, 0xE01, 0x20AC, 0xD800, 0xFFFF};
        constexpr std::size_t kLongest = 40;
        for (std::size_t count = 0; count <= kLongest; ++count) {
            for (const char16_t unit : telling) {
                for (std::size_t at = 0; at < std::max<std::size_t>(count, 1); ++at) {
                    QString text(qsizetype(count), background);
                    if (count > 0)
                        text[qsizetype(at)] = QChar(unit);
                    char bytes[kLongest + 1];
                    bytes[count] = '#'; // nothing is written past count
                    ToAnsiBytes(text.constData(), count, codePage, bytes);
                    QCOMPARE(bytes[count], '#');
                    for (std::size_t i = 0; i < count; ++i) {
                        if (static_cast<unsigned char>(bytes[i]) != AnsiCode(text[qsizetype(i)], codePage))
                            QFAIL(qPrintable(QStringLiteral("unit %1 at %2 of %3, byte %4")
                                                 .arg(int(unit), 4, 16, QLatin1Char('0'))
                                                 .arg(at)
                                                 .arg(count)
                                                 .arg(i)));
                    }
                }
            }
        }
    }

    void unknown_page_is_rejected_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::newRow("UTF-8") << 65001;
        QTest::newRow("OEM 437") << 437;
        QTest::newRow("Shift JIS, double-byte") << 932;
        QTest::newRow("zero") << 0;
    }

    void unknown_page_is_rejected()
    {
        QFETCH(int, codePage);
        QVERIFY(!IsAnsiCodePage(codePage));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ToAnsiBytes(QStringLiteral("a"), codePage));
    }

    void locale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("codePage");

        QTest::newRow("ru_RU") << "ru_RU" << 1251;
        QTest::newRow("pl_PL") << "pl_PL" << 1250;
        QTest::newRow("en_US") << "en_US" << 1252;
        QTest::newRow("de_DE") << "de_DE" << 1252;
        QTest::newRow("ja_JP, double-byte not used") << "ja_JP" << 1252;
        QTest::newRow("C") << "C" << 1252;
        QTest::newRow("POSIX") << "POSIX" << 1252;
        QTest::newRow("unset") << "" << 1252;
        QTest::newRow("codeset ignored") << "uk_UA.UTF-8" << 1251;
        QTest::newRow("language alone") << "cs" << 1250;
        QTest::newRow("Serbian Cyrillic by default") << "sr_RS" << 1251;
        QTest::newRow("Serbian Latin modifier") << "sr_RS.UTF-8@latin" << 1250;
        QTest::newRow("Serbian Latin script tag") << "sr-Latn-RS" << 1250;
        QTest::newRow("tr_TR") << "tr_TR" << 1254;
        QTest::newRow("el_GR") << "el_GR.UTF-8" << 1253;
        QTest::newRow("he_IL") << "he_IL" << 1255;
        QTest::newRow("fa_IR") << "fa_IR" << 1256;
        QTest::newRow("lt_LT") << "lt_LT" << 1257;
        QTest::newRow("vi_VN") << "vi_VN" << 1258;
        QTest::newRow("th_TH") << "th_TH" << 874;
        QTest::newRow("upper-case language") << "RU_ru" << 1251;
        QTest::newRow("Swedish is western") << "sv_SE" << 1252;
    }

    void locale()
    {
        QFETCH(QString, locale);
        QFETCH(int, codePage);
        QCOMPARE(AnsiCodePageForLocale(locale), codePage);
    }
};

QTEST_APPLESS_MAIN(TestAnsiCodePage)
#include "tst_ansi_code_page.moc"
