// SPDX-License-Identifier: MIT
// Passwords from many real draws: lengths, alphabets, shares and uniqueness.
// The source has a fixed key, so runs repeat; the bounds would hold for any key.
#include "support/FixedTimeOfDay.h"

#include "generator/GeneratePassword.h"
#include "platform/ChaChaRandomSource.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Fills the key with consecutive byte values from 1 upwards: 1, 2, 3 and so on.
Platform::ChaChaRandomSource::Key TestKey()
{
    Platform::ChaChaRandomSource::Key key;
    std::iota(key.begin(), key.end(), static_cast<unsigned char>(1));
    return key;
}

// The keyboard rows of the two keyboard types, typed here again.
const QStringList ChildRows{QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};
// The leading space makes the third row eight keys long. With a row drawn first and then a place
// in it, a space has the share 1/3 * 1/8 = 1/24 that shares() expects.
const QStringList VerySimpleRows{QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral(" zxcvbnm")};

QSet<QChar> Characters(const QStringList& rows)
{
    QSet<QChar> set;
    for (const QString& row : rows)
        for (const QChar c : row)
            set.insert(c);
    return set;
}

// Both ends are included. last must stay below 0xFFFF, or c would wrap to 0 and the loop would not
// end.
QSet<QChar> CharacterRange(char16_t first, char16_t last)
{
    QSet<QChar> set;
    for (char16_t c = first; c <= last; ++c)
        set.insert(QChar(c));
    return set;
}

// A QSet has no defined order, so the characters are sorted to make failure messages readable and
// comparable.
QString Describe(const QSet<QChar>& set)
{
    QList<QChar> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    QString text;
    for (QChar c : list)
        text += c;
    return '"' + text + '"';
}

// A clock frozen at one second: every call re-seeds with the same value.
const Testing::FixedTimeOfDay FrozenClock(30000.0f);

} // namespace

// The random source is a member, so its stream runs on from one test function to the next. A
// function run alone therefore sees other passwords than it does in a full run, and its bounds
// must hold for both.
class TestPasswordStatistics : public QObject {
    Q_OBJECT

    Platform::ChaChaRandomSource source{TestKey()};

    // Each call takes further draws from the shared source. A number as text asks for that length,
    // "#" for a random one within the type's range.
    QString Make(Kernel::PassType type, const QString& lengthText)
    {
        return Kernel::GeneratePassword(type, lengthText, source, FrozenClock);
    }

    // The share of characters of a password sample for which the predicate holds.
    template <typename Predicate>
    double Share(Kernel::PassType type, Predicate predicate)
    {
        constexpr int Passwords = 20000;
        long hits = 0;
        long total = 0;
        for (int i = 0; i < Passwords; ++i)
            for (QChar c : Make(type, "20")) {
                hits += predicate(c) ? 1 : 0;
                ++total;
            }
        return static_cast<double>(hits) / static_cast<double>(total);
    }

private slots:
    void randomLengthsCoverTheRange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::newRow("0: 3 to 6") << 0 << 3 << 6;
        QTest::newRow("1: 5 to 7") << 1 << 5 << 7;
        QTest::newRow("2: 6 to 9") << 2 << 6 << 9;
        QTest::newRow("3: 6 to 9") << 3 << 6 << 9;
        QTest::newRow("4: 8 to 13") << 4 << 8 << 13;
        QTest::newRow("5: 6 to 11") << 5 << 6 << 11;
    }

    void randomLengthsCoverTheRange()
    {
        QFETCH(int, type);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QSet<int> expected;
        for (int length = shortest; length <= longest; ++length)
            expected.insert(length);

        // Comparing sets catches both a length that never comes and one outside the range. The
        // widest range has six lengths; drawn evenly, the chance of missing one in 4000 passwords
        // is about 6 * (5/6)^4000, practically zero.
        QSet<int> seen;
        for (int i = 0; i < 4000; ++i)
            seen.insert(static_cast<int>(Make(static_cast<Kernel::PassType>(type), "#").size()));
        QCOMPARE(seen, expected);
    }

    void alphabet_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSet<QChar>>("alphabet");

        const QSet<QChar> child = Characters(ChildRows);
        const QSet<QChar> verySimple = Characters(VerySimpleRows);
        const QSet<QChar> digits = CharacterRange(u'0', u'9');
        const QSet<QChar> lower = CharacterRange(u'a', u'z');
        const QSet<QChar> upper = CharacterRange(u'A', u'Z');

        QTest::newRow("0: the 26 letters") << 0 << child;
        QTest::newRow("1: the letters and space") << 1 << verySimple;
        QTest::newRow("2: lower case and digits") << 2 << (lower + digits);
        QTest::newRow("3: both cases and digits") << 3 << (lower + upper + digits);
        // The range ends at '}', code 125, so '~' is left out: 125 - 32 + 1 = 94 characters.
        QTest::newRow("4: codes 32 to 125") << 4 << CharacterRange(u' ', u'}');
        QTest::newRow("5: digits") << 5 << digits;
    }

    // Every character of the alphabet occurs, and nothing else.
    void alphabet()
    {
        QFETCH(int, type);
        QFETCH(QSet<QChar>, alphabet);
        QSet<QChar> seen;
        // This makes 100,000 characters. Even an upper-case letter of type 3, with a share of 0.2
        // / 26, is then expected about 770 times, so a missing character points to the rule and
        // not to chance.
        for (int i = 0; i < 5000; ++i)
            for (QChar c : Make(static_cast<Kernel::PassType>(type), "20"))
                seen.insert(c);
        QVERIFY2(seen == alphabet, qPrintable("seen " + Describe(seen) + ", expected " + Describe(alphabet)));
    }

    // A password keeps one start column and strays at most two columns to either side: from column
    // 5 it reaches 3 to 7, a spread of 4. Clamping to a shorter row does not widen this.
    void childStaysWithinFiveColumns()
    {
        for (int i = 0; i < 20000; ++i) {
            const QString password = Make(Kernel::PassTypeChild, "#");
            // Both start outside the real indices 0 to 9, so the first character found replaces
            // them both.
            int low = 100, high = -100;
            for (QChar c : password)
                for (const QString& row : ChildRows)
                    if (const qsizetype at = row.indexOf(c); at >= 0) {
                        // A letter stands in just one row, so each character updates the bounds
                        // once.
                        low = std::min(low, static_cast<int>(at));
                        high = std::max(high, static_cast<int>(at));
                    }
            QVERIFY2(high - low <= 4, qPrintable("columns spread too far in " + password));
        }
    }

    void shares_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("expected");
        QTest::newRow("1: space 1/24") << 1 << "space" << 1.0 / 24;
        QTest::newRow("2: digits 30 %") << 2 << "digit" << 0.3;
        // The kind of character is drawn before the character itself. An even draw over all 62
        // characters would give digits 10/62, about 0.161, and miss the bound.
        QTest::newRow("3: digits 20 %") << 3 << "digit" << 0.2;
        QTest::newRow("3: lower case 60 %") << 3 << "lower" << 0.6;
        QTest::newRow("3: upper case 20 %") << 3 << "upper" << 0.2;
    }

    // 400,000 characters: one standard deviation is below 0.001, the bound is 0.01.
    void shares()
    {
        QFETCH(int, type);
        QFETCH(QString, kind);
        QFETCH(double, expected);
        // Capturing kind by reference is fine because Share finishes with the predicate before it
        // returns. A kind other than space, digit or lower counts as upper case.
        const double share = Share(static_cast<Kernel::PassType>(type), [&](QChar c) {
            if (kind == "space")
                return c == u' ';
            if (kind == "digit")
                return c.isDigit();
            return kind == "lower" ? c.isLower() : c.isUpper();
        });
        QVERIFY2(std::abs(share - expected) < 0.01, qPrintable(QString("share %1").arg(share)));
    }

    // 94^13 is about 4.5e25 and 100,000 passwords form about 5e9 pairs, so a chance duplicate has
    // odds near 1e-16. Since the clock is frozen, characters that hung on the time alone would
    // repeat at the second password.
    void c2PasswordsAreUniqueAndComplete()
    {
        constexpr int Count = 100000;
        QSet<QString> passwords;
        QSet<QChar> codes;
        passwords.reserve(Count);
        for (int i = 0; i < Count; ++i) {
            const QString password = Make(Kernel::PassTypeC2, "13");
            QCOMPARE(password.size(), qsizetype{13});
            QVERIFY2(!passwords.contains(password), qPrintable("duplicate " + password));
            passwords.insert(password);
            for (QChar c : password)
                codes.insert(c);
        }
        QVERIFY(!codes.contains(u'~'));
        // 1.3 million characters give each of the 94 codes about 13,800 expected hits, so all must
        // turn up.
        QCOMPARE(codes.size(), qsizetype{94});
    }
};

QTEST_APPLESS_MAIN(TestPasswordStatistics)
#include "tst_password_statistics.moc"
