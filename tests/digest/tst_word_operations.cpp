// SPDX-License-Identifier: MIT
// The word operations the digest is built from: shifts, rotation, addition, hex bytes, error 6.
#include "digest/OverflowError.h"
#include "digest/WordBytesHex.h"
#include "digest/WordLanes.h"
#include "digest/WordOperations.h"

#include <QTest>

#include <cstdint>
#include <functional>

using namespace MD5_core;

namespace {

using Word = std::uint32_t;

// Values at the edges of the 30-bit pieces and of the sign bit.
constexpr Word kEdgeWords[] = {0x00000000, 0x00000001, 0x3FFFFFFF, 0x40000000, 0x40000001, 0x7FFFFFFF,
                               0x80000000, 0x80000001, 0xBFFFFFFF, 0xC0000000, 0xFFFFFFFE, 0xFFFFFFFF,
                               0x12345678, 0xDEADBEEF, 0x5A5A5A5A, 0xA5A5A5A5};

// Eight digits with leading zeros, so that words in failure messages line up and can be compared
// digit by digit.
QString Hex(Word word) { return QStringLiteral("0x%1").arg(word, 8, 16, QLatin1Char('0')); }

// The error number that a word operation on lanes of that kind raises for the count; 0 for none.
template <class Lanes>
int ErrorNumber(int operation, int count)
{
    // The order is a contract with the enum in overflow_data: 0 is left, 1 is right, 2 is
    // rotation. The common function type lets one index choose between the templates.
    const std::function<Lanes(Lanes, int)> operations[] = {ShiftWordLeft<Lanes>, ShiftWordRight<Lanes>,
                                                           RotateWordLeft<Lanes>};
    try {
        // The result is dropped, because the throw alone matters here. The word is arbitrary; the
        // count is what is refused.
        operations[operation](InEveryLane<Lanes>(0x12345678), count);
        // Reached when nothing was thrown. The tests expect 6, so a missing error shows up as a
        // plain mismatch of 0 against 6.
        return 0;
    } catch (const OverflowError& error) {
        return error.number();
    }
}

// One lane's word.
template <class Lanes>
Word LaneOf(const Lanes& word, std::size_t lane)
{
    // Eight words are enough for the widest lane type used here. With four lanes the rest stays
    // unset, so lane must be below LaneCount<Lanes>.
    Word values[8];
    StoreLanes(word, values);
    return values[lane];
}

// Every operation on lanes holding x and y, for every count, against the same operation on
// each lane's own words. Returns the first lane that differs, or nothing.
template <class Lanes>
QString LaneDifference(const Word* x, const Word* y)
{
    // Both pointers must have at least LaneCount<Lanes> words behind them; the caller passes
    // arrays of eight for either width.
    const Lanes xs = LoadLanes<Lanes>(x);
    const Lanes ys = LoadLanes<Lanes>(y);
    for (std::size_t lane = 0; lane < LaneCount<Lanes>; ++lane) {
        const QString where = QStringLiteral("lane %1 of %2, %3 and %4: ")
                                  .arg(lane)
                                  .arg(LaneCount<Lanes>)
                                  .arg(Hex(x[lane]), Hex(y[lane]));
        // The single-word operation is the reference. It is held against the machine's own
        // arithmetic in other slots, so a difference here points to the lane version.
        if (LaneOf(AddWords<Lanes>(xs, ys), lane) != AddWords(x[lane], y[lane]))
            return where + "add";
        for (int count = 0; count <= 31; ++count) {
            if (LaneOf(ShiftWordLeft<Lanes>(xs, count), lane) != ShiftWordLeft(x[lane], count))
                return where + QStringLiteral("left by %1").arg(count);
            if (LaneOf(ShiftWordRight<Lanes>(xs, count), lane) != ShiftWordRight(x[lane], count))
                return where + QStringLiteral("right by %1").arg(count);
            // Count 0 is left out because rotation refuses it with error 6, while both shifts
            // accept it.
            if (count > 0 && LaneOf(RotateWordLeft<Lanes>(xs, count), lane) != RotateWordLeft(x[lane], count))
                return where + QStringLiteral("rotation by %1").arg(count);
        }
    }
    // An empty string means that the lanes agree; the caller tests it with isEmpty().
    return {};
}

} // namespace

// The single-word operations are checked first with chosen rows and then with edge words against
// the machine's operators. On that footing the lane versions are compared with the single-word
// ones, so a fault in a single-word operation can make several slots fail at once.
class TestWordOperations : public QObject {
    Q_OBJECT

private slots:
    void shifts_data()
    {
        // QFETCH looks a column up by name and exact type, so the types here and in shifts() have
        // to change together.
        QTest::addColumn<bool>("left");
        QTest::addColumn<Word>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<Word>("expected");

        QTest::newRow("left 1 by 31") << true << Word(1) << 31 << Word(0x80000000);
        QTest::newRow("left by 0 keeps value") << true << Word(0xDEADBEEF) << 0 << Word(0xDEADBEEF);
        // 3 is bits 0 and 1. Shifted by 31, bit 0 lands on bit 31 and bit 1 falls off the top.
        QTest::newRow("left 3 by 31 keeps bit 0 only") << true << Word(3) << 31 << Word(0x80000000);
        QTest::newRow("left into bit 31") << true << Word(0x40000000) << 1 << Word(0x80000000);
        // Bit 30 moves up to 31 and bit 0 to bit 1, giving 0x80000002; the old bit 31 must not
        // survive.
        QTest::newRow("left drops bit 31") << true << Word(0xC0000001) << 1 << Word(0x80000002);
        // A byte count turned into bits: 0x20000001 * 8 is 0x100000008, of which the low word
        // keeps 8.
        QTest::newRow("left by 3, length in bits") << true << Word(0x20000001) << 3 << Word(0x00000008);
        QTest::newRow("left all ones by 24") << true << Word(0xFFFFFFFF) << 24 << Word(0xFF000000);
        QTest::newRow("right 0x80000000 by 31") << false << Word(0x80000000) << 31 << Word(1);
        QTest::newRow("right by 0 keeps value") << false << Word(0xDEADBEEF) << 0 << Word(0xDEADBEEF);
        QTest::newRow("right 0x7FFFFFFF by 31") << false << Word(0x7FFFFFFF) << 31 << Word(0);
        QTest::newRow("right brings bit 31 down by 1") << false << Word(0x80000001) << 1 << Word(0x40000000);
        QTest::newRow("right all ones by 8") << false << Word(0xFFFFFFFF) << 8 << Word(0x00FFFFFF);
        // The counterpart of the left shift by 3: the three bits lost there, here 111, come down
        // as the value 7.
        QTest::newRow("right by 29, length high bits") << false << Word(0xE0000000) << 29 << Word(7);
    }

    void shifts()
    {
        QFETCH(bool, left);
        QFETCH(Word, value);
        QFETCH(int, count);
        QFETCH(Word, expected);
        QCOMPARE(left ? ShiftWordLeft(value, count) : ShiftWordRight(value, count), expected);
    }

    // Every count on words with the sign bit and the mask edges set, against the machine's shifts.
    void shifts_match_machine_shifts()
    {
        for (const Word value : kEdgeWords) {
            for (int count = 0; count <= 31; ++count) {
                // The machine's shift is defined for counts 0 to 31 on a 32-bit unsigned word,
                // which is why the loop ends there. The first failure leaves the slot, and the
                // message names its word and count.
                QVERIFY2(ShiftWordLeft(value, count) == Word(value << count),
                         qPrintable(QStringLiteral("left %1 by %2").arg(Hex(value)).arg(count)));
                QVERIFY2(ShiftWordRight(value, count) == Word(value >> count),
                         qPrintable(QStringLiteral("right %1 by %2").arg(Hex(value)).arg(count)));
            }
        }
    }

    void rotation_data()
    {
        QTest::addColumn<Word>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<Word>("expected");

        // 0x80000001 moves left to 0x00000002, and the bit pushed out returns as bit 0, which
        // makes 3.
        QTest::newRow("by 1 wraps bit 31") << Word(0x80000001) << 1 << Word(0x00000003);
        // The largest count allowed. Bit 0 ends up in bit 31 and bit 1 in bit 0, so 3 becomes
        // 0x80000001.
        QTest::newRow("by 31 is right by 1") << Word(0x00000003) << 31 << Word(0x80000001);
        QTest::newRow("by 8") << Word(0x12345678) << 8 << Word(0x34567812);
        QTest::newRow("by 4") << Word(0x12345678) << 4 << Word(0x23456781);
        QTest::newRow("by 22, an MD5 count") << Word(0x00000001) << 22 << Word(0x00400000);
        QTest::newRow("all ones stay") << Word(0xFFFFFFFF) << 17 << Word(0xFFFFFFFF);
    }

    void rotation()
    {
        QFETCH(Word, value);
        QFETCH(int, count);
        QFETCH(Word, expected);
        QCOMPARE(RotateWordLeft(value, count), expected);
    }

    void add_words_data()
    {
        QTest::addColumn<Word>("x");
        QTest::addColumn<Word>("y");
        QTest::addColumn<Word>("expected");

        QTest::newRow("all ones plus 1 wraps") << Word(0xFFFFFFFF) << Word(1) << Word(0);
        QTest::newRow("two sign bits") << Word(0x80000000) << Word(0x80000000) << Word(0);
        // Neither operand has bit 31 set, yet the sum must have it: the carry out of bit 30 has to
        // arrive there.
        QTest::newRow("two bit 30s carry into 31") << Word(0x40000000) << Word(0x40000000) << Word(0x80000000);
        QTest::newRow("carry through bit 30") << Word(0x7FFFFFFF) << Word(1) << Word(0x80000000);
        QTest::newRow("one bit 30 without carry") << Word(0x40000000) << Word(0x00000001) << Word(0x40000001);
        // The low 30 bits are all ones, so adding 1 clears them and carries into bit 30, which
        // both operands have clear.
        QTest::newRow("low pieces carry into bit 30") << Word(0x3FFFFFFF) << Word(1) << Word(0x40000000);
        QTest::newRow("zero") << Word(0) << Word(0) << Word(0);
    }

    void add_words()
    {
        QFETCH(Word, x);
        QFETCH(Word, y);
        QFETCH(Word, expected);
        QCOMPARE(AddWords(x, y), expected);
    }

    // Every pair of edge words, against the machine's wrapping addition.
    void add_words_matches_machine_addition()
    {
        for (const Word x : kEdgeWords) {
            for (const Word y : kEdgeWords) {
                // Unsigned addition wraps modulo 2^32 by definition, so it can serve as the
                // reference for all 256 pairs.
                QVERIFY2(AddWords(x, y) == Word(x + y), qPrintable(Hex(x) + " + " + Hex(y)));
            }
        }
    }

    void overflow_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("count");

        // The values index the operations array in ErrorNumber; reordering one without the other
        // would test the wrong operation under a row's name.
        enum { Left, Right, Rotate };
        QTest::newRow("left -1") << int(Left) << -1;
        QTest::newRow("left 32") << int(Left) << 32;
        QTest::newRow("right -1") << int(Right) << -1;
        QTest::newRow("right 32") << int(Right) << 32;
        // Zero is refused for rotation but is a valid count for the shifts, so the accepted ranges
        // are 1 to 31 and 0 to 31.
        QTest::newRow("rotate 0") << int(Rotate) << 0;
        QTest::newRow("rotate 32") << int(Rotate) << 32;
        QTest::newRow("rotate -1") << int(Rotate) << -1;
    }

    void overflow()
    {
        QFETCH(int, operation);
        QFETCH(int, count);
        // A single word and both lane types must refuse the same counts with the same number.
        QCOMPARE(ErrorNumber<Word>(operation, count), 6);
        QCOMPARE(ErrorNumber<LaneWords>(operation, count), 6);
        QCOMPARE(ErrorNumber<LaneWordPair>(operation, count), 6);
    }

    // Words of four and of eight messages side by side: each lane gets what the operation
    // gives its own words, the edge words turned through every lane.
    void lanes_act_as_their_words()
    {
        constexpr std::size_t Edges = std::size(kEdgeWords);
        for (std::size_t first = 0; first < Edges; ++first) {
            Word x[8], y[8];
            for (std::size_t lane = 0; lane < 8; ++lane) {
                // Over the 16 values of first, each lane sees every edge word once.
                x[lane] = kEdgeWords[(first + lane) % Edges];
                // The step of 3 and the offset 5 pair each x with a different word. For first = 0
                // the y indices are 5, 8, 11, 14, 1, 4, 7, 10; x and y never share an index in a
                // lane, because 2 * lane + 5 is odd and so no multiple of 16.
                y[lane] = kEdgeWords[(first + 3 * lane + 5) % Edges];
            }
            const QString four = LaneDifference<LaneWords>(x, y);
            QVERIFY2(four.isEmpty(), qPrintable(four));
            const QString eight = LaneDifference<LaneWordPair>(x, y);
            QVERIFY2(eight.isEmpty(), qPrintable(eight));
        }
    }

    void word_bytes_hex_data()
    {
        QTest::addColumn<Word>("word");
        QTest::addColumn<QString>("expected");

        QTest::newRow("least significant first") << Word(0x12345678) << "78563412";
        // The bytes from the low end are 01, 0B, 00, 0A; each must give two digits, or the text
        // would come out shorter than eight characters.
        QTest::newRow("leading zeros kept") << Word(0x0A000B01) << "010B000A";
        QTest::newRow("uppercase") << Word(0xEFCDAB89) << "89ABCDEF";
        QTest::newRow("zero") << Word(0) << "00000000";
    }

    void word_bytes_hex()
    {
        QFETCH(Word, word);
        QFETCH(QString, expected);
        // The array holds eight digits and no terminator, so its size must be passed along when
        // the string is built.
        const std::array<char, 8> hex = WordBytesHex(word);
        QCOMPARE(QString::fromLatin1(hex.data(), hex.size()), expected);
    }
};

QTEST_APPLESS_MAIN(TestWordOperations)
#include "tst_word_operations.moc"
