// SPDX-License-Identifier: MIT
// The amount text read as a whole count of passwords, per locale.
#include "commands/ParseAmount.h"

#include <QLocale>
#include <QTest>

// Checks how typed amount text becomes a whole count, with each row pairing a text and a locale
// with the problem and count expected back. Qt Test runs parseAmount once per row that
// parseAmount_data adds, and QFETCH finds the values by column name, so names and types must match
// in both. Declaring the enum as a metatype lets it serve as a column type.
Q_DECLARE_METATYPE(Commands::AmountProblem)

class TestParseAmount : public QObject {
    Q_OBJECT

private slots:
    void parseAmount_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Commands::AmountProblem>("problem");
        QTest::addColumn<qint64>("count");
        // Every row names its locale, so the results don't depend on the regional settings of the
        // machine running the test.
        const QLocale c = QLocale::c();
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale fr(QLocale::French, QLocale::France);
        using P = Commands::AmountProblem;
        QTest::newRow("plain") << c << "5" << P::None << qint64{5};
        QTest::newRow("zero") << c << "0" << P::None << qint64{0};
        QTest::newRow("fraction below one") << c << "0.9" << P::None << qint64{0};
        QTest::newRow("fraction rounds down") << c << "2.9" << P::None << qint64{2};
        QTest::newRow("negative whole") << c << "-3" << P::None << qint64{3};
        // The order shows only on a negative fraction: -2.5 becomes 2.5 and then 2, while rounding
        // down first would give -3 and then 3.
        QTest::newRow("abs before floor") << c << "-2.5" << P::None << qint64{2};
        QTest::newRow("negative zero") << c << "-0" << P::None << qint64{0};
        QTest::newRow("plus sign") << c << "+7" << P::None << qint64{7};
        QTest::newRow("blanks around") << c << " \t12 " << P::None << qint64{12};
        QTest::newRow("leading zeros") << c << "0005" << P::None << qint64{5};
        QTest::newRow("grouping") << c << "1,000" << P::None << qint64{1000};
        QTest::newRow("exponent") << c << "1e3" << P::None << qint64{1000};
        QTest::newRow("bare fraction") << c << ".5" << P::None << qint64{0};
        QTest::newRow("at the limit") << c << "1000000" << P::None << qint64{1000000};
        // The fraction is dropped before the limit is applied: 1000000.9 counts as 1000000 and
        // still passes.
        QTest::newRow("negative at the limit") << c << "-1000000.9" << P::None << qint64{1000000};
        // A text above the limit is refused with a count of 0, not lowered to the limit.
        QTest::newRow("above the limit") << c << "1000001" << P::AboveLimit << qint64{0};
        QTest::newRow("negative above the limit") << c << "-1000001" << P::AboveLimit << qint64{0};
        // 1e300 fits a double but no qint64, so the limit has to be checked before the value is
        // converted to an integer.
        QTest::newRow("huge") << c << "1e300" << P::AboveLimit << qint64{0};
        QTest::newRow("letters") << c << "abc" << P::NotANumber << qint64{0};
        QTest::newRow("empty") << c << "" << P::NotANumber << qint64{0};
        QTest::newRow("blank") << c << "  " << P::NotANumber << qint64{0};
        QTest::newRow("trailing letters") << c << "5abc" << P::NotANumber << qint64{0};
        // The largest double is about 1.8e308, so this text gives no usable value and is reported
        // as no number, unlike 1e300 above.
        QTest::newRow("beyond a double") << c << "1e400" << P::NotANumber << qint64{0};
        QTest::newRow("below a double") << c << "1e-400" << P::NotANumber << qint64{0};
        QTest::newRow("infinity") << c << "inf" << P::NotANumber << qint64{0};
        QTest::newRow("not a number") << c << "nan" << P::NotANumber << qint64{0};
        QTest::newRow("hexadecimal") << c << "0x10" << P::NotANumber << qint64{0};
        QTest::newRow("two signs") << c << "+-5" << P::NotANumber << qint64{0};
        // A group after the comma needs three digits, so 1,000 is read and 1,00 is refused.
        QTest::newRow("misplaced grouping") << c << "1,00" << P::NotANumber << qint64{0};
        QTest::newRow("de decimal comma") << de << "2,9" << P::None << qint64{2};
        QTest::newRow("de point groups") << de << "1.000" << P::None << qint64{1000};
        // In German the point separates groups, and a single digit after it is no group, so the
        // text is refused instead of being read as 29.
        QTest::newRow("de point as decimal") << de << "2.9" << P::NotANumber << qint64{0};
        QTest::newRow("fr space groups") << fr << "1 000" << P::None << qint64{1000};
    }

    void parseAmount()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(Commands::AmountProblem, problem);
        QFETCH(qint64, count);
        const Commands::ParsedAmount parsed = Commands::ParseAmount(text, locale);
        QCOMPARE(parsed.problem, problem);
        QCOMPARE(parsed.ok(), problem == Commands::AmountProblem::None);
        // The count is compared on refused rows too, so it must be 0 whenever there is a problem.
        QCOMPARE(parsed.count, count);
    }
};

QTEST_APPLESS_MAIN(TestParseAmount)
#include "tst_parse_amount.moc"
