// SPDX-License-Identifier: MIT
// A batch made by the generator itself: on one given source it draws exactly what calls of
// GeneratePassword draw; on worker sources each worker has a source of its own, re-seeded
// before every password, digests what it makes, and the lines come out whole and in order,
// as text or as bytes.
#include "support/FixedTimeOfDay.h"
#include "support/ScriptedRandomSource.h"

#include "commands/GenerateBatch.h"
#include "commands/OutputLine.h"
#include "commands/PasswordMaker.h"
#include "digest/ReferenceMd5.h"
#include "generator/GeneratePassword.h"
#include "platform/ChaChaRandomSource.h"
#include "platform/ProcessRandomSource.h"

#include <QSet>
#include <QTest>

#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

namespace {

using Platform::ChaChaRandomSource;

ChaChaRandomSource::Key KeyFrom(unsigned char first)
{
    ChaChaRandomSource::Key key;
    std::iota(key.begin(), key.end(), first);
    return key;
}

// Draws over the whole range, the ends included, in an order without a short period.
std::vector<float> SpreadDraws(int count)
{
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(i % 97 == 0 ? 0x1.fffffep-1f : float((i * 7919) % 10007) / 10007.0f);
    return draws;
}

// A clock that moves on by a millisecond at every reading; two alike read alike.
class TickingClock final : public Platform::TimeOfDay {
public:
    float SecondsSinceMidnight() const override { return 3600.0f + 0.001f * float(readings_++); }

private:
    mutable int readings_ = 0;
};

// A clock read from many threads at once that counts its readings.
class CountingClock final : public Platform::TimeOfDay {
public:
    float SecondsSinceMidnight() const override
    {
        ++readings;
        return 43200.0f;
    }
    mutable std::atomic<qint64> readings{0};
};

QString ExpectedLines(int count, Kernel::PassType type, const QString& length, bool withDigest,
                      Platform::RandomSource& source, const Platform::TimeOfDay& clock)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += Commands::FormatOutputLine(Kernel::GeneratePassword(type, length, source, clock), withDigest);
    return text;
}

QByteArray LfBytes(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8(); }

struct CollectedBytes final : Commands::BatchByteSink {
    QByteArray bytes;
    int chunks = 0;
    qsizetype largestChunk = 0;
    int refuseAt = -1; // the chunk, counted from 1, whose Take says no
    bool Take(QByteArrayView lines) override
    {
        bytes += lines;
        largestChunk = std::max(largestChunk, lines.size());
        return ++chunks != refuseAt;
    }
};

struct CollectedText final : Commands::BatchTextSink {
    QString text;
    bool Take(QStringView lines) override
    {
        text += lines;
        return true;
    }
};

// The type's characters, written out here for the check.
bool InAlphabet(Kernel::PassType type, QChar c)
{
    const char16_t u = c.unicode();
    switch (type) {
    case Kernel::PassTypeChild:
        return u >= u'a' && u <= u'z';
    case Kernel::PassTypeC2:
        return u >= 32 && u <= 125;
    case Kernel::PassTypeNumbers:
        return u >= u'0' && u <= u'9';
    default:
        return false;
    }
}

// Every line whole: a password of the type within its lengths and, when asked for, its digest
// as OpenSSL computes it. Returns the passwords, or why the text is not such lines.
QStringList CheckedPasswords(const QString& text, Kernel::PassType type, int shortest, int longest, bool withDigest,
                             QString& problem)
{
    QStringList passwords;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.takeLast() != QString()) {
        problem = QStringLiteral("the text does not end with CR LF");
        return {};
    }
    for (const QString& line : lines) {
        const QString password = withDigest ? line.section(QLatin1Char('\t'), 0, 0) : line;
        if (password.size() < shortest || password.size() > longest
            || !std::all_of(password.begin(), password.end(), [&](QChar c) { return InAlphabet(type, c); })) {
            problem = QStringLiteral("not a password of the type: \"%1\"").arg(line);
            return {};
        }
        if (withDigest
            && line.mid(password.size()) != QStringLiteral("\t\tMD5:[%1]").arg(ReferenceMd5Hex(password.toLatin1()))) {
            problem = QStringLiteral("not its digest: \"%1\"").arg(line);
            return {};
        }
        passwords << password;
    }
    return passwords;
}

// Stops a batch at its first report, and records what it was told.
struct StopAtOnce final : Commands::BatchProgress {
    qint64 told = -1;
    bool Advance(qint64 done, qint64) override
    {
        told = done;
        return false;
    }
};

} // namespace

class TestBatchOnWorkers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    // Every type and kind of length text, the fallback text of a type outside the catalogue
    // included: the batch's lines are those of GeneratePassword on the same scripted draws,
    // with as many re-seeds, each before its password's first draw, and as many draws.
    void oneSourceDrawsWhatGeneratePasswordDraws_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<int>("count");
        for (int type = 0; type <= 5; ++type) {
            QTest::addRow("type %d, #", type) << type << "#" << false << 40;
            QTest::addRow("type %d, 9, digest", type) << type << "9" << true << 20;
        }
        QTest::newRow("type 4, 128") << 4 << "128" << true << 5;
        QTest::newRow("type 0, 0: the start column only") << 0 << "0" << true << 30;
        QTest::newRow("type 2, 2.7") << 2 << "2.7" << false << 30;
        QTest::newRow("type 3, abc") << 3 << "abc" << false << 30;
        QTest::newRow("type 6: fallback") << 6 << "#" << true << 4;
        QTest::newRow("type -1: fallback beyond ASCII") << -1 << QStringLiteral("\u00e9\u20ac") << false << 4;
    }

    void oneSourceDrawsWhatGeneratePasswordDraws()
    {
        QFETCH(int, type);
        QFETCH(QString, length);
        QFETCH(bool, withDigest);
        QFETCH(int, count);
        const auto passType = static_cast<Kernel::PassType>(type);
        Testing::ScriptedRandomSource calls(SpreadDraws(20000));
        const Testing::FixedTimeOfDay clock(45296.5f);
        const QString expected = ExpectedLines(count, passType, length, withDigest, calls, clock);

        Testing::ScriptedRandomSource batchSource(SpreadDraws(20000));
        const QString text = Commands::GenerateBatch(QString(), count, {passType, length, withDigest},
                                                     Commands::PasswordMaker::OnSource(batchSource, clock))
                                 .text;
        QCOMPARE(text, expected);
        QCOMPARE(batchSource.DrawCount(), calls.DrawCount());
        QCOMPARE(batchSource.Reseeds().size(), std::size_t(count));
        for (std::size_t i = 0; i < calls.Reseeds().size(); ++i)
            QCOMPARE(batchSource.Reseeds()[i].drawsBefore, calls.Reseeds()[i].drawsBefore);

        // The same lines as bytes, ending in LF.
        Testing::ScriptedRandomSource byteSource(SpreadDraws(20000));
        CollectedBytes bytes;
        const Commands::BatchRun run = Commands::GenerateBatchInto(
            bytes, count, {passType, length, withDigest}, Commands::LineEnd::Lf,
            Commands::PasswordMaker::OnSource(byteSource, clock));
        QCOMPARE(run.lines, qint64(count));
        QVERIFY(!run.stopped);
        QCOMPARE(bytes.bytes, LfBytes(expected));
    }

    // A worker's own source, of its own type and drawn without a virtual call, gives the lines
    // that the same key gives through GeneratePassword, for every type and clock reading.
    void workerSourceDrawsWhatItsKeyDraws_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<int>("count");
        for (int type = 0; type <= 5; ++type) {
            QTest::addRow("type %d, #, digest", type) << type << "#" << true << 3000;
            QTest::addRow("type %d, 13", type) << type << "13" << false << 20000;
        }
        QTest::newRow("type 4, 128") << 4 << "128" << false << 2000;
        QTest::newRow("type 4, a length past one claim") << 4 << "5000" << true << 3;
    }

    void workerSourceDrawsWhatItsKeyDraws()
    {
        QFETCH(int, type);
        QFETCH(QString, length);
        QFETCH(bool, withDigest);
        QFETCH(int, count);
        const auto passType = static_cast<Kernel::PassType>(type);
        ChaChaRandomSource calls(KeyFrom(9));
        const TickingClock callsClock;
        const QString expected = ExpectedLines(count, passType, length, withDigest, calls, callsClock);

        const TickingClock batchClock;
        const auto maker = Commands::PasswordMaker::OnWorkerSources(
            [] { return std::make_unique<ChaChaRandomSource>(KeyFrom(9)); }, batchClock);
        const Commands::BatchResult result = Commands::GenerateBatch(QString(), count, {passType, length, withDigest},
                                                                     maker, nullptr, 1);
        QCOMPARE(result.lines, qint64(count));
        QVERIFY(result.text == expected);

        const TickingClock bytesClock;
        const auto byteMaker = Commands::PasswordMaker::OnWorkerSources(
            [] { return std::make_unique<ChaChaRandomSource>(KeyFrom(9)); }, bytesClock);
        CollectedBytes bytes;
        Commands::GenerateBatchInto(bytes, count, {passType, length, withDigest}, Commands::LineEnd::Lf, byteMaker,
                                    nullptr, 1);
        QVERIFY(bytes.bytes == LfBytes(expected));
    }

    // On many threads, with sources keyed by the operating system: as many whole lines as asked
    // for, each a password of the type with its own digest, the text the same as bytes would be.
    void linesOnEveryCore_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<bool>("withDigest");
        QTest::newRow("2 threads, one line") << 2 << 1 << 4 << "#" << 8 << 13 << true;
        QTest::newRow("2 threads, C2 #") << 2 << 30011 << 4 << "#" << 8 << 13 << false;
        QTest::newRow("3 threads, C2 # with digests") << 3 << 20011 << 4 << "#" << 8 << 13 << true;
        QTest::newRow("8 threads, child 5") << 8 << 50000 << 0 << "5" << 5 << 5 << true;
        QTest::newRow("all cores, numbers #") << Commands::DigestOnAllCores << 100003 << 5 << "#" << 6 << 11 << false;
        QTest::newRow("all cores, C2 13 with digests")
            << Commands::DigestOnAllCores << 60000 << 4 << "13" << 13 << 13 << true;
    }

    void linesOnEveryCore()
    {
        QFETCH(int, threads);
        QFETCH(int, count);
        QFETCH(int, type);
        QFETCH(QString, length);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(bool, withDigest);
        const auto passType = static_cast<Kernel::PassType>(type);
        const Commands::BatchResult result = Commands::GenerateBatch(QStringLiteral("kept\r\n"), count,
                                                                     {passType, length, withDigest},
                                                                     Commands::SystemPasswordMaker(), nullptr, threads);
        QCOMPARE(result.lines, qint64(count));
        QVERIFY(!result.cancelled);
        QVERIFY(result.text.startsWith(QStringLiteral("kept\r\n")));
        QString problem;
        const QStringList passwords = CheckedPasswords(result.text.mid(6), passType, shortest, longest, withDigest,
                                                       problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(passwords.size(), count);

        CollectedBytes bytes;
        const Commands::BatchRun run = Commands::GenerateBatchInto(bytes, count, {passType, length, withDigest},
                                                                   Commands::LineEnd::Lf,
                                                                   Commands::SystemPasswordMaker(), nullptr, threads);
        QCOMPARE(run.lines, qint64(count));
        QCOMPARE(bytes.bytes.count('\n'), count);
        QCOMPARE(bytes.bytes.count('\r'), 0);
        // A batch holds a few chunks at a time whatever its count: none is larger than 64 KiB.
        QVERIFY2(bytes.largestChunk <= 64 * 1024, qPrintable(QString::number(bytes.largestChunk)));
    }

    // Each worker makes its source on its own thread, once, the calling thread being one of
    // them; the clock is read before every
    // password, that is every password is re-seeded. With the clock frozen, workers that
    // shared a key would repeat each other's passwords: those of the operating system's keys
    // never do, while one key for all, the control, repeats them.
    void everyWorkerHasASourceOfItsOwn_data()
    {
        QTest::addColumn<bool>("oneKeyForAll");
        QTest::newRow("keys from the operating system") << false;
        QTest::newRow("control: one key for every worker") << true;
    }

    void everyWorkerHasASourceOfItsOwn()
    {
        QFETCH(bool, oneKeyForAll);
        constexpr int Threads = 4;
        constexpr int Count = 200000;
        std::mutex mutex;
        std::set<std::thread::id> madeOn;
        int made = 0;
        const CountingClock clock;
        const auto maker = Commands::PasswordMaker::OnWorkerSources(
            [&]() -> std::unique_ptr<ChaChaRandomSource> {
                const std::lock_guard lock(mutex);
                ++made;
                madeOn.insert(std::this_thread::get_id());
                return oneKeyForAll ? std::make_unique<ChaChaRandomSource>(KeyFrom(1))
                                    : Platform::MakeSystemKeyedSource();
            },
            clock);
        const Commands::BatchResult result = Commands::GenerateBatch(
            QString(), Count, {Kernel::PassTypeC2, QStringLiteral("13"), false}, maker, nullptr, Threads);
        QCOMPARE(result.lines, qint64(Count));
        QCOMPARE(clock.readings.load(), qint64(Count));
        QVERIFY2(made >= 1 && made <= Threads, qPrintable(QString::number(made)));
        QCOMPARE(madeOn.size(), std::size_t(made));

        QStringList lines = result.text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        const qsizetype distinct = QSet<QString>(lines.begin(), lines.end()).size();
        if (oneKeyForAll) {
            if (made < 2)
                QSKIP("the system gave one thread only, so no two workers could repeat each other");
            QVERIFY2(distinct < Count, "one key for all workers repeats no password: the check sees nothing");
        } else {
            QCOMPARE(distinct, qsizetype(Count));
        }
    }

    // 2,600,000 characters in 94 codes: chi-square with 93 degrees of freedom has mean 93 and
    // standard deviation 13.6; the bound 300 lies 15 deviations out. Each random length is a
    // sixth of the lines within 0.01, 12 standard deviations.
    void workersDrawUniformly()
    {
        constexpr int Count = 200000;
        const Commands::BatchResult fixed = Commands::GenerateBatch(
            QString(), Count, {Kernel::PassTypeC2, QStringLiteral("13"), false}, Commands::SystemPasswordMaker());
        std::vector<double> counts(94, 0.0);
        double characters = 0;
        for (const QChar c : fixed.text) {
            if (c == u'\r' || c == u'\n')
                continue;
            QVERIFY(c.unicode() >= 32 && c.unicode() <= 125);
            counts[c.unicode() - 32] += 1;
            characters += 1;
        }
        QCOMPARE(characters, 13.0 * Count);
        const double expected = characters / 94;
        double chiSquare = 0;
        for (const double seen : counts)
            chiSquare += (seen - expected) * (seen - expected) / expected;
        QVERIFY2(chiSquare < 300, qPrintable(QString("chi-square %1").arg(chiSquare)));

        const Commands::BatchResult random = Commands::GenerateBatch(
            QString(), Count, {Kernel::PassTypeC2, QStringLiteral("#"), false}, Commands::SystemPasswordMaker());
        std::vector<double> lengths(14, 0.0);
        for (const QString& line : random.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lengths[std::min<std::size_t>(13, std::size_t(line.size()))] += 1;
        for (int length = 8; length <= 13; ++length)
            QVERIFY2(std::abs(lengths[std::size_t(length)] / Count - 1.0 / 6) < 0.01,
                     qPrintable(QString("length %1: %2 lines").arg(length).arg(lengths[std::size_t(length)])));
    }

    // A stop told at the first chunk keeps that chunk's whole lines; a sink that says no ends
    // the batch after the chunk it refused.
    void stopsKeepWholeChunks()
    {
        StopAtOnce progress;
        const Commands::BatchResult stopped = Commands::GenerateBatch(QString(), 1000000,
                                                                      {Kernel::PassTypeC2, QStringLiteral("#"), true},
                                                                      Commands::SystemPasswordMaker(), &progress, 4);
        QVERIFY(stopped.cancelled);
        QCOMPARE(stopped.lines, progress.told);
        QVERIFY(stopped.lines > 0 && stopped.lines < 1000000);
        QString problem;
        QCOMPARE(CheckedPasswords(stopped.text, Kernel::PassTypeC2, 8, 13, true, problem).size(), stopped.lines);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        CollectedBytes bytes;
        bytes.refuseAt = 3;
        const Commands::BatchRun run = Commands::GenerateBatchInto(
            bytes, 1000000, {Kernel::PassTypeC2, QStringLiteral("13"), false}, Commands::LineEnd::Lf,
            Commands::SystemPasswordMaker(), nullptr, 4);
        QVERIFY(run.stopped);
        QCOMPARE(bytes.chunks, 3);
        QCOMPARE(run.lines, qint64(bytes.bytes.count('\n')));
        QCOMPARE(bytes.bytes.size(), run.lines * 14);
    }

    // The text sink takes what the text would hold, in the same chunks' order.
    void textSinkTakesTheLines()
    {
        Testing::ScriptedRandomSource first(SpreadDraws(20000));
        Testing::ScriptedRandomSource second(SpreadDraws(20000));
        const Testing::FixedTimeOfDay clock(100.0f);
        const QString text = Commands::GenerateBatch(QString(), 500,
                                                     {Kernel::PassTypeNumbers, QStringLiteral("3"), true},
                                                     Commands::PasswordMaker::OnSource(first, clock))
                                 .text;
        CollectedText sink;
        Commands::GenerateBatchInto(sink, 500, {Kernel::PassTypeNumbers, QStringLiteral("3"), true},
                                    Commands::LineEnd::Lf, Commands::PasswordMaker::OnSource(second, clock));
        QCOMPARE(sink.text, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
};

QTEST_GUILESS_MAIN(TestBatchOnWorkers)
#include "tst_batch_on_workers.moc"
