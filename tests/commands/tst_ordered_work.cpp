// SPDX-License-Identifier: MIT
// Pieces made on several threads and handed on in number order: every piece once, from the
// slot it was made in, never more ahead than there are slots, and a failure or a stop ends
// the work without a thread left running.
#include "commands/OrderedWork.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Busy work that differs from piece to piece, so that the threads finish out of order; no
// sleeping, so that a loaded machine only makes it slower.
void Vary(qint64 index)
{
    const int turns = static_cast<int>((index * 7919) % 13);
    for (int i = 0; i < turns; ++i)
        std::this_thread::yield();
}

// What every piece of one run leaves in its slot, and what the taker saw.
struct Recorder {
    explicit Recorder(int slotCount) : held(static_cast<std::size_t>(slotCount), -1) {}

    std::vector<qint64> held; // the piece each slot holds
    std::atomic<qint64> made{0};
    std::atomic<qint64> taken{0};
    std::atomic<qint64> mostAhead{0};
    std::vector<qint64> order;
    std::mutex startsMutex;
    std::set<std::thread::id> startThreads;
    std::atomic<int> starts{0};
    std::atomic<bool> madeOnAnotherThread{false};

    Commands::WorkerStart Start(qint64 failAt = -1)
    {
        return [this, failAt]() -> Commands::PieceMaker {
            ++starts;
            const std::thread::id self = std::this_thread::get_id();
            {
                const std::lock_guard lock(startsMutex);
                startThreads.insert(self);
            }
            return [this, self, failAt](qint64 index, int slot) {
                if (std::this_thread::get_id() != self)
                    madeOnAnotherThread = true;
                if (index == failAt)
                    throw std::runtime_error("piece failed");
                Vary(index);
                const qint64 ahead = index - taken.load() + 1;
                for (qint64 most = mostAhead.load(); ahead > most && !mostAhead.compare_exchange_weak(most, ahead);) {}
                held[static_cast<std::size_t>(slot)] = index;
                ++made;
            };
        };
    }

    Commands::PieceTaker Take(qint64 stopAfter = -1)
    {
        return [this, stopAfter](qint64 index, int slot) {
            order.push_back(held[static_cast<std::size_t>(slot)] == index ? index : -1 - index);
            Vary(index + 5);
            taken = index + 1;
            return index + 1 != stopAfter;
        };
    }
};

std::vector<qint64> Upto(qint64 count)
{
    std::vector<qint64> numbers;
    for (qint64 i = 0; i < count; ++i)
        numbers.push_back(i);
    return numbers;
}

} // namespace

class TestOrderedWork : public QObject {
    Q_OBJECT

private slots:
    void piecesComeInOrderFromTheirSlots_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("slotCount");
        QTest::newRow("on the calling thread") << 50 << 0 << 1;
        QTest::newRow("on the calling thread, several slots") << 50 << 1 << 4;
        QTest::newRow("two threads, one slot") << 200 << 2 << 1;
        QTest::newRow("four threads, two slots each") << 1000 << 4 << 8;
        QTest::newRow("more threads than pieces") << 3 << 8 << 16;
        QTest::newRow("sixteen threads, three slots") << 2000 << 16 << 3;
        QTest::newRow("one piece") << 1 << 4 << 8;
    }

    void piecesComeInOrderFromTheirSlots()
    {
        QFETCH(int, pieces);
        QFETCH(int, threads);
        QFETCH(int, slotCount);
        Recorder recorder(slotCount);
        const Commands::OrderedWorkOutcome outcome = Commands::RunOrderedWork(
            {.pieces = pieces, .threads = threads, .slotCount = slotCount}, recorder.Start(), recorder.Take());
        QCOMPARE(outcome.taken, qint64{pieces});
        // A negative entry is a piece whose slot held another piece when it was handed on.
        QCOMPARE(recorder.order, Upto(pieces));
        QCOMPARE(recorder.made.load(), qint64{pieces});
        QVERIFY2(recorder.mostAhead.load() <= slotCount, qPrintable(QString::number(recorder.mostAhead.load())));
        QVERIFY(!recorder.madeOnAnotherThread);
        // One start per thread that made pieces, each on a thread of its own, the calling one
        // among them.
        QVERIFY(outcome.threads >= 1 && outcome.threads <= std::max(1, threads));
        QCOMPARE(recorder.starts.load(), outcome.threads);
        QCOMPARE(recorder.startThreads.size(), std::size_t(outcome.threads));
        QCOMPARE(recorder.startThreads.count(std::this_thread::get_id()), std::size_t{1});
    }

    // A taker that says no ends the work: nothing more is handed on, and every thread ends.
    void takerStopsTheWork()
    {
        Recorder recorder(8);
        const Commands::OrderedWorkOutcome outcome = Commands::RunOrderedWork(
            {.pieces = 10000, .threads = 4, .slotCount = 8}, recorder.Start(), recorder.Take(37));
        QCOMPARE(outcome.taken, qint64{37});
        QCOMPARE(recorder.order, Upto(37));
        // The pieces made past the stop are at most those the slots had room for.
        QVERIFY2(recorder.made.load() <= 37 + 8, qPrintable(QString::number(recorder.made.load())));
    }

    // What a worker or the taker throws comes out of the run once its threads have ended,
    // whichever thread it was thrown on.
    void failureIsRethrownAfterTheThreadsEnd_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<bool>("inTaker");
        QTest::newRow("a worker, on the calling thread") << 0 << false;
        QTest::newRow("a worker, one of four threads") << 4 << false;
        QTest::newRow("the taker, four threads") << 4 << true;
    }

    void failureIsRethrownAfterTheThreadsEnd()
    {
        QFETCH(int, threads);
        QFETCH(bool, inTaker);
        Recorder recorder(8);
        const Commands::PieceTaker take = inTaker ? Commands::PieceTaker([](qint64 index, int) {
            if (index == 20)
                throw std::runtime_error("taker failed");
            return true;
        })
                                                  : recorder.Take();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Commands::RunOrderedWork({.pieces = 1000, .threads = threads, .slotCount = 8},
                                                          recorder.Start(inTaker ? -1 : 20), take));
        QVERIFY(recorder.made.load() < 1000);
    }

    // A worker that cannot even start fails the run the same way.
    void failedStartIsRethrown()
    {
        const Commands::WorkerStart start = []() -> Commands::PieceMaker { throw std::runtime_error("no source"); };
        int takes = 0;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Commands::RunOrderedWork({.pieces = 100, .threads = 3, .slotCount = 6}, start,
                                                          [&takes](qint64, int) { return ++takes > 0; }));
        QCOMPARE(takes, 0);
    }

    void refusesWhatCannotBeRun()
    {
        Recorder recorder(1);
        const auto refused = [&](Commands::OrderedWorkPlan plan) {
            try {
                Commands::RunOrderedWork(plan, recorder.Start(), recorder.Take());
            } catch (const std::invalid_argument&) {
                return true;
            }
            return false;
        };
        QVERIFY(refused({.pieces = -1, .threads = 1, .slotCount = 1}));
        QVERIFY(refused({.pieces = 1, .threads = -1, .slotCount = 1}));
        QVERIFY(refused({.pieces = 1, .threads = 1, .slotCount = 0}));
        QCOMPARE(recorder.starts.load(), 0);
        QCOMPARE(
            Commands::RunOrderedWork({.pieces = 0, .threads = 4, .slotCount = 1}, recorder.Start(), recorder.Take())
                .taken,
            qint64{0});
        QCOMPARE(recorder.starts.load(), 0);
    }
};

QTEST_APPLESS_MAIN(TestOrderedWork)
#include "tst_ordered_work.moc"
