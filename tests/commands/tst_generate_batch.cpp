// A batch of lines from a password maker, and its progress.
#include "support/GenerateDoubles.h"

#include "commands/GenerateBatch.h"
#include "generator/PassType.h"

#include <QTest>

#include <stdexcept>

using Testing::CountedLines;
using Testing::CountingMaker;
using Testing::StoppingProgress;

class TestGenerateBatch : public QObject {
    Q_OBJECT

private slots:
    void batchOfZeroCallsNothing()
    {
        CountingMaker maker;
        const Commands::BatchResult result = Commands::GenerateBatch(
            QStringLiteral("kept\r\n"), 0, {Kernel::PassTypeC2, QStringLiteral("#"), true}, maker.Maker());
        QCOMPARE(result.text, QStringLiteral("kept\r\n"));
        QCOMPARE(result.lines, 0);
        QVERIFY(!result.cancelled);
        QCOMPARE(maker.calls, 0);
    }

    void batchAppendsOneLinePerCall()
    {
        CountingMaker maker;
        const Commands::BatchResult result = Commands::GenerateBatch(
            QStringLiteral("kept\r\n"), 4, {Kernel::PassTypeNumbers, QStringLiteral("12a"), false}, maker.Maker());
        QCOMPARE(result.text, QStringLiteral("kept\r\n") + CountedLines(4));
        QCOMPARE(result.lines, 4);
        QCOMPARE(maker.calls, 4);
        QCOMPARE(maker.lastType, Kernel::PassTypeNumbers);
        QCOMPARE(maker.lastLength, QStringLiteral("12a"));
    }

    void batchStopsWhenProgressSaysSo()
    {
        CountingMaker maker;
        StoppingProgress progress(3);
        const Commands::BatchResult result = Commands::GenerateBatch(
            QString(), 10, {Kernel::PassTypeC2, QStringLiteral("#"), false}, maker.Maker(), &progress);
        QVERIFY(result.cancelled);
        QCOMPARE(result.lines, 3);
        QCOMPARE(maker.calls, 3);
        QCOMPARE(progress.lastTotal, 10);
        QCOMPARE(result.text, CountedLines(3));
    }

    void batchRefusesANegativeCount()
    {
        CountingMaker maker;
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            Commands::GenerateBatch(QString(), -1, {Kernel::PassTypeC2, QStringLiteral("#"), false}, maker.Maker()));
        QCOMPARE(maker.calls, 0);
    }
};

QTEST_APPLESS_MAIN(TestGenerateBatch)
#include "tst_generate_batch.moc"
