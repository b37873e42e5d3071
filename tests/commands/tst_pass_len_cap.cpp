// SPDX-License-Identifier: MIT
// The length text held at 128 or below.
#include "commands/PassLenCap.h"

#include <QTest>

// Checks that a length text whose leading number is above 128 is replaced by 128, and that other
// text comes back exactly as typed, even when it is no number. Each row of capPassLen_data gives a
// text and its expected result, and capPassLen applies the cap once and then again to its own
// result.
class TestPassLenCap : public QObject {
    Q_OBJECT

private slots:
    void capPassLen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capped");
        QTest::newRow("129") << "129"
                             << "128";
        QTest::newRow("999") << "999"
                             << "128";
        QTest::newRow("fraction above") << "128.5"
                                        << "128";
        // The leading number decides: 200 is above 128, so the letter goes too, while 12a below
        // keeps its letter.
        QTest::newRow("number then letters above") << "200x"
                                                   << "128";
        QTest::newRow("the limit") << "128"
                                   << "128";
        QTest::newRow("100") << "100"
                             << "100";
        QTest::newRow("0") << "0"
                           << "0";
        // The cap has no lower bound, so a negative length passes unchanged.
        QTest::newRow("negative") << "-99"
                                  << "-99";
        QTest::newRow("hash") << "#"
                              << "#";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("number then letter") << "12a"
                                            << "12a";
        QTest::newRow("no leading number") << "a999"
                                           << "a999";
    }

    void capPassLen()
    {
        QFETCH(QString, text);
        QFETCH(QString, capped);
        QCOMPARE(Commands::CapPassLen(text), capped);
        // Capping what the cap wrote changes nothing, so the nested change ends at once.
        QCOMPARE(Commands::CapPassLen(Commands::CapPassLen(text)), capped);
    }
};

QTEST_APPLESS_MAIN(TestPassLenCap)
#include "tst_pass_len_cap.moc"
