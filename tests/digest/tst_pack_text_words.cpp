// SPDX-License-Identifier: MIT
// The padded message words: byte order, the marker, the length words and the block count.
#include "digest/PackTextWords.h"

#include <QTest>

#include <cstdint>
#include <vector>

using MD5_core::PackTextWords;
using Words = std::vector<std::uint32_t>;

// Qt runs each test slot once per row of its _data slot. layout compares a whole block, so a stray
// non-zero word fails too; block_count varies the length alone and looks at the size, the length
// words and the marker.
class TestPackTextWords : public QObject {
    Q_OBJECT

private slots:
    // Whole one-block layouts: the words that differ from zero, everything else zero.
    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<QList<std::uint32_t>>("values");

        QTest::newRow("empty: marker only") << QString() << QList<int>{0} << QList<std::uint32_t>{0x00000080};
        // The bytes 61, 62, 63 and the marker 80 fill word 0 from its low end; word 14 holds the
        // length in bits, 3 * 8 = 24.
        QTest::newRow("abc: lowest byte first, 24 bits")
            << "abc" << QList<int>{0, 14} << QList<std::uint32_t>{0x80636261, 24};
        QTest::newRow("abcd: marker in the next word")
            << "abcd" << QList<int>{0, 1, 14} << QList<std::uint32_t>{0x64636261, 0x80, 32};
        // A length that stopped at the first zero character would give 0 bits here, not 16.
        QTest::newRow("code 0 is a byte and counts")
            << QString(QChar(0)) + "b" << QList<int>{0, 14} << QList<std::uint32_t>{0x00806200, 16};
        QTest::newRow("e acute is 0xE9") << QString(QChar(0xE9)) << QList<int>{0, 14}
                                         << QList<std::uint32_t>{0x000080E9, 8};
        // The replacement is one byte, 0x3F, so the length is still 8 bits.
        QTest::newRow("character the page lacks is ?")
            << QString(QChar(0x0416)) << QList<int>{0, 14} << QList<std::uint32_t>{0x0000803F, 8};
    }

    void layout()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, indices);
        QFETCH(QList<std::uint32_t>, values);

        Words expected(16, 0);
        for (qsizetype i = 0; i < indices.size(); ++i)
            expected[std::size_t(indices[i])] = values[i];
        QCOMPARE(PackTextWords(text, 1252), expected);
    }

    void block_count_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("words");

        // A message needs room for its bytes, one marker byte and eight length bytes: 55 + 9 = 64
        // fills one block exactly, while 56 + 9 = 65 opens a second. Likewise 119 + 9 = 128 and
        // 120 + 9 = 129.
        QTest::newRow("55: one block") << 55 << 16;
        QTest::newRow("56: two blocks") << 56 << 32;
        QTest::newRow("63: two blocks") << 63 << 32;
        QTest::newRow("64: two blocks") << 64 << 32;
        QTest::newRow("119: two blocks") << 119 << 32;
        QTest::newRow("120: three blocks") << 120 << 48;
    }

    void block_count()
    {
        QFETCH(int, length);
        QFETCH(int, words);

        const Words packed = PackTextWords(QString(length, u'x'), 1252);
        QCOMPARE(int(packed.size()), words);
        QCOMPARE(packed[packed.size() - 2], std::uint32_t(8 * length));
        // The high length word stays zero because the longest row has only 960 bits.
        QCOMPARE(packed[packed.size() - 1], std::uint32_t(0));
        // The marker sits right behind the last character.
        QCOMPARE((packed[std::size_t(length / 4)] >> (8 * (length % 4))) & 0xFF, std::uint32_t(0x80));
    }
};

QTEST_APPLESS_MAIN(TestPackTextWords)
#include "tst_pack_text_words.moc"
