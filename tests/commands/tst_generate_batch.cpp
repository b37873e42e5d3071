// SPDX-License-Identifier: MIT
// A batch of lines from a password maker, and its progress.
#include "support/GenerateDoubles.h"

#include "commands/GenerateBatch.h"
#include "commands/OutputLine.h"
#include "generator/PassType.h"

#include <QTest>

#include <stdexcept>
#include <vector>

namespace {

// Passwords of many lengths, an empty one and ones past one MD5 block included, and
// characters outside ASCII that the digest takes through the code page.
QString ScriptedPassword(int line)
{
    // The lengths sit at MD5's block edges: 55 bytes is the longest message that fits one 64-byte
    // block with its padding and length, 56 needs a second block, and 128 fills two blocks before
    // any padding.
    static const std::vector<QString> shapes{
        QString(),
        QStringLiteral("a"),
        QStringLiteral("Zq8 }{!x#w~0"),
        QStringLiteral("\u00e9\u00ff\u20ac\u0416 tab\there"),
        QString(55, QLatin1Char('x')),
        QString(56, QLatin1Char('y')),
        QString(128, QLatin1Char('z')),
    };
    const QString& shape = shapes[static_cast<std::size_t>(line) % shapes.size()];
    return line % 3 == 0 ? shape : shape + QString::number(line);
}

} // namespace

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
        // The text passed in comes back untouched, though digests were asked for.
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
        // The length travels to the maker as typed; "12a" is no number, and the batch neither
        // parses nor refuses it.
        QCOMPARE(maker.lastLength, QStringLiteral("12a"));
    }

    // A stop keeps the whole lines made so far, their digests computed when asked for.
    void batchStopsWhenProgressSaysSo_data()
    {
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<QString>("text");
        QTest::newRow("without digests") << false << "pw1\r\npw2\r\npw3\r\n";
        QTest::newRow("with digests") << true
                                      << "pw1\t\tMD5:[6e6fdf956d04289354dcf1619e28fe77]\r\n"
                                         "pw2\t\tMD5:[6d5779b9b85bd4f11e44c9772e0de602]\r\n"
                                         "pw3\t\tMD5:[de1774aac52706b13a39a08ad3ca7dfe]\r\n";
    }

    void batchStopsWhenProgressSaysSo()
    {
        QFETCH(bool, withDigest);
        CountingMaker maker;
        StoppingProgress progress(3);
        const Commands::BatchResult result = Commands::GenerateBatch(
            QString(), 10, {Kernel::PassTypeC2, QStringLiteral("#"), withDigest}, maker.Maker(), &progress);
        QVERIFY(result.cancelled);
        QCOMPARE(result.lines, 3);
        // No fourth password is drawn and then dropped: calls and kept lines agree, while the
        // progress was still told the full 10.
        QCOMPARE(maker.calls, 3);
        QCOMPARE(progress.lastTotal, 10);
        QFETCH(QString, text);
        QCOMPARE(result.text, text);
    }

    // The digests are computed apart from the passwords, on several threads; the text is the
    // one that making the lines one by one gives.
    void parallelDigestsEqualSequentialLines_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("count");
        QTest::newRow("1 thread") << 1 << 5000;
        QTest::newRow("2 threads") << 2 << 5000;
        // Three threads cannot share 7919 lines evenly: 3 times 2639 is 7917, which leaves 2 over.
        QTest::newRow("3 threads, lines not a multiple") << 3 << 7919;
        QTest::newRow("8 threads") << 8 << 20000;
        QTest::newRow("all cores") << Commands::DigestOnAllCores << 20000;
        QTest::newRow("all cores, fewer lines than a piece") << Commands::DigestOnAllCores << 10;
    }

    void parallelDigestsEqualSequentialLines()
    {
        QFETCH(int, threads);
        QFETCH(int, count);
        const QString before = QStringLiteral("kept\r\n");
        QString expected = before;
        // The reference text is built on this thread, one line and one digest at a time.
        for (int line = 0; line < count; ++line)
            expected += Commands::FormatOutputLine(ScriptedPassword(line), true);
        // A plain int is enough only because the batch calls the maker from one thread at a time
        // and in line order, whatever the number of digest threads. Were the maker called from the
        // digest threads, this counter would race and the passwords would no longer match their
        // lines.
        int calls = 0;
        const Commands::PasswordMaker maker = [&calls](Kernel::PassType, const QString&) {
            return ScriptedPassword(calls++);
        };
        const Commands::BatchResult result = Commands::GenerateBatch(
            before, count, {Kernel::PassTypeC2, QStringLiteral("#"), true}, maker, nullptr, threads);
        QCOMPARE(result.lines, count);
        // A difference in size is reported with both numbers; the check of the text itself tells
        // only whether it is equal.
        QCOMPARE(result.text.size(), expected.size());
        QVERIFY(result.text == expected);
    }

    void batchRefusesANegativeCount()
    {
        CountingMaker maker;
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            Commands::GenerateBatch(QString(), -1, {Kernel::PassTypeC2, QStringLiteral("#"), false}, maker.Maker()));
        QCOMPARE(maker.calls, 0);
        // The count is valid this time and the last argument, the number of threads, is the bad
        // one. The same maker serves both calls, so its count of 0 at the end shows that each was
        // refused before any password was made.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 Commands::GenerateBatch(QString(), 1, {Kernel::PassTypeC2, QStringLiteral("#"), true},
                                                         maker.Maker(), nullptr, -1));
        QCOMPARE(maker.calls, 0);
    }
};

QTEST_APPLESS_MAIN(TestGenerateBatch)
#include "tst_generate_batch.moc"
