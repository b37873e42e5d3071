// SPDX-License-Identifier: MIT
// The catalogue of password types: names in list order, last and default index.
#include "generator/PassTypes.h"

#include <QTest>

class TestPassTypes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the names and the last index are
    // in place for the tests below.
    void initTestCase() { Kernel::LoadPassTypes(); }

    void namesInOrder()
    {
        const QStringList expected{
            "Child...",
            "Very simple (lower case only)",
            "Simple (lcase & numbers)",
            "Advanced (lcase, ucase, numbers)",
            "C2 specifications",
            "Numbers",
        };
        QStringList walked;
        // PassTypeLast is an index and not a count, hence <=: with 5 the walk visits six names.
        for (Kernel::PassType i = 0; i <= Kernel::PassTypeLast; ++i)
            walked << Kernel::PassTypeNames[i];
        QCOMPARE(walked, expected);
    }

    void indices()
    {
        QCOMPARE(Kernel::PassTypeLast, Kernel::PassType{5});
        QCOMPARE(Kernel::PassTypeDefault, Kernel::PassType{4});
        QCOMPARE(Kernel::PassTypeNames[Kernel::PassTypeDefault], QString("C2 specifications"));
    }

    void entriesPastTheLastStayEmpty()
    {
        // isNull is stricter than isEmpty: an entry that had been assigned "" would fail here too.
        for (int i = Kernel::PassTypeLast + 1; i < Kernel::PassTypeNamesSize; ++i)
            QVERIFY2(Kernel::PassTypeNames[i].isNull(), qPrintable(QString("entry %1").arg(i)));
    }

    void loadingTwiceChangesNothing()
    {
        const auto before = Kernel::PassTypeNames;
        Kernel::LoadPassTypes();
        QCOMPARE(Kernel::PassTypeNames, before);
        // A second load that appended its six names to the first would leave 11 here.
        QCOMPARE(Kernel::PassTypeLast, Kernel::PassType{5});
    }
};

QTEST_APPLESS_MAIN(TestPassTypes)
#include "tst_pass_types.moc"
