// SPDX-License-Identifier: MIT
// The table of type facts: each row against the catalogue's names and the generator's
// alphabets and lengths as typed here again, and each alphabet against every character the
// generator's rules yield over scripted draws that reach every outcome of every draw.
#include "support/FixedTimeOfDay.h"
#include "support/ScriptedRandomSource.h"

#include "generator/GeneratePassword.h"
#include "generator/PassTypeTable.h"

#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

QString Sorted(QString text)
{
    std::sort(text.begin(), text.end());
    text.erase(std::unique(text.begin(), text.end()), text.end());
    return text;
}

QString CodeRange(char16_t first, char16_t last)
{
    QString text;
    for (char16_t c = first; c <= last; ++c)
        text += QChar(c);
    return text;
}

QString AlphabetOf(Kernel::PassType type)
{
    const std::string_view alphabet = Kernel::FactsOf(type).alphabet;
    return QString::fromLatin1(alphabet.data(), qsizetype(alphabet.size()));
}

// steps^count tuples of count draws each, every draw one of the midpoints (i + 0.5) / steps.
// With steps at least the number of outcomes of every draw, each outcome's share of [0, 1)
// holds a midpoint, so the tuples reach every outcome of every draw in every combination.
std::vector<float> EveryTuple(int count, int steps)
{
    std::vector<float> draws;
    std::vector<int> at(std::size_t(count), 0);
    for (;;) {
        for (const int i : at)
            draws.push_back((float(i) + 0.5f) / float(steps));
        std::size_t d = 0;
        while (d < at.size() && ++at[d] == steps)
            at[d++] = 0;
        if (d == at.size())
            return draws;
    }
}

} // namespace

class TestPassTypeTable : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<QString>("classes"); // of lower, upper, digit and other, those it holds

        const QString digits = CodeRange(u'0', u'9');
        const QString lower = CodeRange(u'a', u'z');
        const QString upper = CodeRange(u'A', u'Z');
        QTest::newRow("0") << 0 << "Child..." << 3 << 6 << Sorted("qwertyuiopasdfghjklzxcvbnm") << "lower";
        QTest::newRow("1") << 1 << "Very simple (lower case only)" << 5 << 7 << Sorted("qwertyuiopasdfghjkl zxcvbnm")
                           << "lower other";
        QTest::newRow("2") << 2 << "Simple (lcase & numbers)" << 6 << 9 << Sorted(lower + digits) << "lower digit";
        QTest::newRow("3") << 3 << "Advanced (lcase, ucase, numbers)" << 6 << 9 << Sorted(lower + upper + digits)
                           << "lower upper digit";
        QTest::newRow("4") << 4 << "C2 specifications" << 8 << 13 << CodeRange(u' ', u'}') << "lower upper digit other";
        QTest::newRow("5") << 5 << "Numbers" << 6 << 11 << digits << "digit";
    }

    void rows()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(QString, alphabet);
        QFETCH(QString, classes);

        const Kernel::PassTypeFacts& facts = Kernel::FactsOf(static_cast<Kernel::PassType>(type));
        QCOMPARE(QString::fromLatin1(facts.name), name);
        QCOMPARE(facts.randomLength.first, shortest);
        QCOMPARE(facts.randomLength.last(), longest);
        QCOMPARE(AlphabetOf(static_cast<Kernel::PassType>(type)), alphabet);
        QStringList held;
        for (const auto& [kind, has] :
             {std::pair{"lower", facts.classes.lower}, std::pair{"upper", facts.classes.upper},
              std::pair{"digit", facts.classes.digit}, std::pair{"other", facts.classes.other}})
            if (has)
                held << QString::fromLatin1(kind);
        QCOMPARE(held.join(u' '), classes);
    }

    void alphabetIsWhatTheRulesYield_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("drawsPerCharacter");
        QTest::addColumn<int>("steps"); // at least the outcomes of any of the type's draws

        QTest::newRow("0: row, sign, distance") << 0 << 3 << 30;
        QTest::newRow("1: row, position") << 1 << 2 << 60;
        QTest::newRow("2: choice, character") << 2 << 2 << 60;
        QTest::newRow("3: choice, character") << 3 << 2 << 60;
        QTest::newRow("4: one code") << 4 << 1 << 188;
        QTest::newRow("5: one digit") << 5 << 1 << 20;
    }

    // Type 0 draws its start column first, once per password: one password per column.
    void alphabetIsWhatTheRulesYield()
    {
        QFETCH(int, type);
        QFETCH(int, drawsPerCharacter);
        QFETCH(int, steps);

        const std::vector<float> characters = EveryTuple(drawsPerCharacter, steps);
        const qsizetype length = qsizetype(characters.size()) / drawsPerCharacter;
        const std::vector<float> startColumns = type == 0 ? EveryTuple(1, steps) : std::vector<float>{};
        QString yielded;
        for (std::size_t password = 0; password < std::max<std::size_t>(startColumns.size(), 1); ++password) {
            std::vector<float> draws = characters;
            if (type == 0)
                draws.insert(draws.begin(), startColumns[password]);
            Testing::ScriptedRandomSource source(draws);
            const Testing::FixedTimeOfDay clock(100.0f);
            const QString made = Kernel::GeneratePassword(static_cast<Kernel::PassType>(type), QString::number(length),
                                                          source, clock);
            QCOMPARE(made.size(), length);
            QCOMPARE(source.DrawCount(), source.ScriptSize());
            yielded = Sorted(yielded + made);
        }
        QCOMPARE(AlphabetOf(static_cast<Kernel::PassType>(type)), yielded);
    }

    void typesOutsideTheTable()
    {
        QCOMPARE(Kernel::StartUpPassType, Kernel::PassType{4});
        QVERIFY(Kernel::IsPassType(0));
        QVERIFY(Kernel::IsPassType(5));
        for (const Kernel::PassType type : {Kernel::PassType{-1}, Kernel::PassType{6}, Kernel::PassType{-32768}}) {
            QVERIFY(!Kernel::IsPassType(type));
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)Kernel::FactsOf(type));
        }
    }
};

QTEST_APPLESS_MAIN(TestPassTypeTable)
#include "tst_pass_type_table.moc"
