// SPDX-License-Identifier: MIT
// The strength figures against the types' rules: every password a short length allows is
// enumerated with its probability, from the generator's rules typed here again (alphabets
// and draws), and its exact entropy compared with the table's figure.
#include "generator/PassType.h"
#include "generator/PasswordStrength.h"

#include <QMap>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// One character's outcomes: each character the rule can make, with its probability.
using Outcomes = QMap<QString, double>;

const QStringList ChildRows{QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};
// The space counts as a key of the third row, which changes the share of every key in that row
// from 1/21 to 1/24.
const QStringList VerySimpleRows{QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral(" zxcvbnm")};

// Spreads share evenly over count consecutive codes: '0', 10, 0.3 gives each digit 0.03. The
// shares given for one type must add up to 1, which Entropy checks later.
void AddRange(Outcomes& out, char first, int count, double share)
{
    for (int i = 0; i < count; ++i)
        out[QString(QChar(first + i))] += share / count;
}

// Row, sign and distance, each drawn evenly; the position clamped to the row.
Outcomes ChildCharacter(int startColumn)
{
    Outcomes out;
    for (const QString& row : ChildRows)
        for (const int sign : {1, -1})
            for (int distance = 0; distance < 3; ++distance) {
                // Positions count from 1, while mid counts from 0. From column 10 the seven-key
                // row gives min(10, 7) = 7, the "m"; from column 1 a step of -2 gives -1, which is
                // raised to 1.
                const int p = std::max(1, std::min(startColumn + sign * distance, int(row.size())));
                // Three rows, two signs and three distances make 18 equal cases. They must be
                // added up, because distance 0 comes with both signs and clamping sends several
                // cases to the same key.
                out[row.mid(p - 1, 1)] += 1.0 / 18;
            }
    return out;
}

// The child type has no case here: its characters depend on a start column shared by the whole
// password, so it goes through ChildCharacter instead.
Outcomes Character(Kernel::PassType type)
{
    Outcomes out;
    switch (type) {
    case Kernel::PassTypeVerySimple:
        // The row is drawn before the place in it, so keys of short rows are likelier: "q" has
        // 1/30, "a" 1/27 and the space 1/24.
        for (const QString& row : VerySimpleRows)
            for (const QChar c : row)
                out[QString(c)] += 1.0 / 3 / row.size();
        break;
    case Kernel::PassTypeSimple:
        AddRange(out, '0', 10, 0.3);
        AddRange(out, 'a', 26, 0.7);
        break;
    case Kernel::PassTypeAdvanced:
        AddRange(out, '0', 10, 0.2);
        AddRange(out, 'A', 26, 0.2);
        AddRange(out, 'a', 26, 0.6);
        break;
    case Kernel::PassTypeC2:
        AddRange(out, ' ', 94, 1.0);
        break;
    case Kernel::PassTypeNumbers:
        AddRange(out, '0', 10, 1.0);
        break;
    default:
        qFatal("no per-character rule of its own for type %d", int(type));
    }
    return out;
}

// Every password of that many characters, each independently drawn.
Outcomes Passwords(const Outcomes& character, int length)
{
    // The empty password with probability 1 is the seed, so the first pass yields the single
    // characters. The map grows as alphabet^length: three characters of the advanced type already
    // make 62^3 = 238,328 entries.
    Outcomes passwords{{QString(), 1.0}};
    for (int i = 0; i < length; ++i) {
        Outcomes longer;
        for (auto p = passwords.cbegin(); p != passwords.cend(); ++p)
            for (auto c = character.cbegin(); c != character.cend(); ++c)
                longer[p.key() + c.key()] += p.value() * c.value();
        passwords.swap(longer);
    }
    return passwords;
}

// Sums -p * log2(p); ten digits at 0.1 each give about 3.32 bits. Each p must be above 0, as
// log2(0) would spoil the sum. The total guards against a rule typed with outcomes missing or
// counted twice.
double Entropy(const Outcomes& outcomes)
{
    double bits = 0;
    double total = 0;
    for (const double p : outcomes) {
        bits -= p * std::log2(p);
        total += p;
    }
    if (std::fabs(total - 1) > 1e-9)
        qFatal("the outcomes do not add up to 1");
    return bits;
}

// Asks for one fixed length, so both ends of the length range and of the bits must coincide. The
// missing result is tested first, before anything is read from it. qFatal is used because QVERIFY
// returns without a value and does not fit a function returning double.
double StrengthBits(Kernel::PassType type, int length)
{
    const auto strength = Kernel::StrengthOf(type, QString::number(length));
    if (!strength || strength->shortest != length || strength->longest != length
        || strength->fewestBits != strength->mostBits)
        qFatal("no single strength for type %d, length %d", int(type), length);
    return strength->mostBits;
}

// In bits. The enumerated entropy is a sum of up to hundreds of thousands of rounded terms, so it
// cannot be compared exactly.
constexpr double Tolerance = 1e-8;

} // namespace

class TestPasswordStrength : public QObject {
    Q_OBJECT

private slots:
    void enumeratedEntropy_data()
    {
        QTest::addColumn<Kernel::PassType>("type");
        QTest::addColumn<int>("length");
        // The child type is left to keyboardNeighboursByStartColumn, since its characters are
        // independent only once the start column is known.
        for (const Kernel::PassType type :
             {Kernel::PassTypeVerySimple, Kernel::PassTypeSimple, Kernel::PassTypeAdvanced, Kernel::PassTypeNumbers})
            for (const int length : {1, 2, 3})
                QTest::addRow("type %d, %d characters", int(type), length) << type << length;
        for (const int length : {1, 2})
            QTest::addRow("type 4, %d characters", length) << Kernel::PassTypeC2 << length;
    }
    void enumeratedEntropy()
    {
        QFETCH(Kernel::PassType, type);
        QFETCH(int, length);
        const Outcomes passwords = Passwords(Character(type), length);
        QVERIFY(std::fabs(StrengthBits(type, length) - Entropy(passwords)) < Tolerance);
    }

    // Given its start column a keyboard-neighbour password reaches 6 to 15 keys, not 26,
    // some of them more often than others; the column itself adds at most log2(10) bits.
    void keyboardNeighboursByStartColumn()
    {
        // Column 1 reaches places 1 to 3 of three rows, 9 keys. Column 10 reaches three keys of
        // the first row, two of the second and, after clamping, only the last of the third: 6.
        const QList<int> keysInReach{9, 12, 15, 15, 15, 14, 13, 11, 8, 6};
        for (int startColumn = 1; startColumn <= 10; ++startColumn)
            QCOMPARE(ChildCharacter(startColumn).size(), keysInReach[startColumn - 1]);

        for (const int length : {1, 2, 3}) {
            // The mean entropy over the ten equally likely start columns, that is, the bits left
            // once the column is known. whole mixes the same passwords without that knowledge,
            // adding up those that several columns can make.
            double givenColumn = 0;
            Outcomes whole;
            for (int startColumn = 1; startColumn <= 10; ++startColumn) {
                const Outcomes passwords = Passwords(ChildCharacter(startColumn), length);
                givenColumn += Entropy(passwords) / 10;
                for (auto p = passwords.cbegin(); p != passwords.cend(); ++p)
                    whole[p.key()] += p.value() / 10;
            }
            const double shown = StrengthBits(Kernel::PassTypeChild, length);
            QVERIFY2(std::fabs(shown - givenColumn) < Tolerance, qPrintable(QString::number(givenColumn)));
            // Not knowing the column can only add entropy, and at most the column's own log2(10),
            // about 3.32 bits.
            QVERIFY(Entropy(whole) >= shown && Entropy(whole) <= shown + std::log2(10.0));
        }
    }

    // "#": the type's range of lengths, and the bits of its shortest and longest.
    void randomLength_data()
    {
        QTest::addColumn<Kernel::PassType>("type");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::newRow("child") << Kernel::PassTypeChild << 3 << 6;
        QTest::newRow("very simple") << Kernel::PassTypeVerySimple << 5 << 7;
        QTest::newRow("simple") << Kernel::PassTypeSimple << 6 << 9;
        QTest::newRow("advanced") << Kernel::PassTypeAdvanced << 6 << 9;
        QTest::newRow("C2") << Kernel::PassTypeC2 << 8 << 13;
        QTest::newRow("numbers") << Kernel::PassTypeNumbers << 6 << 11;
    }
    void randomLength()
    {
        QFETCH(Kernel::PassType, type);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        const auto strength = Kernel::StrengthOf(type, QStringLiteral("#"));
        QVERIFY(strength);
        QCOMPARE(strength->shortest, shortest);
        QCOMPARE(strength->longest, longest);
        // Characters drawn independently add their bits, so a length multiplies the figure for
        // one: numbers run from 6 * 3.32 = 19.9 to 11 * 3.32 = 36.5 bits.
        const double perCharacter = StrengthBits(type, 1);
        QVERIFY(std::fabs(strength->fewestBits - shortest * perCharacter) < Tolerance);
        QVERIFY(std::fabs(strength->mostBits - longest * perCharacter) < Tolerance);
    }

    // Read as the generator reads it; a type outside the catalogue has no strength.
    void lengthTexts()
    {
        // The fraction is cut off, not rounded to 3, and in the next line reading stops at the
        // first character that is not part of the number.
        QCOMPARE(Kernel::StrengthOf(Kernel::PassTypeNumbers, QStringLiteral("2.7"))->longest, 2);
        QCOMPARE(Kernel::StrengthOf(Kernel::PassTypeNumbers, QStringLiteral("12a"))->longest, 12);
        // With blanks around it "#" no longer asks for a random length and yields 0 bits, as a
        // negative length does.
        QCOMPARE(Kernel::StrengthOf(Kernel::PassTypeNumbers, QStringLiteral(" # "))->mostBits, 0.0);
        QCOMPARE(Kernel::StrengthOf(Kernel::PassTypeC2, QStringLiteral("-3"))->mostBits, 0.0);
        QVERIFY(!Kernel::StrengthOf(6, QStringLiteral("#")));
        QVERIFY(!Kernel::StrengthOf(-1, QStringLiteral("5")));
    }
};

QTEST_GUILESS_MAIN(TestPasswordStrength)
#include "tst_password_strength.moc"
