// SPDX-License-Identifier: MIT
// The process's random source is drawn from by one thread at a time: the first to draw holds
// it until it hands it back, and a draw from another thread meanwhile fails in debug builds.
#include "platform/ProcessRandomSource.h"

#include <QTest>

#include <stdexcept>
#include <thread>

namespace {

enum class DrawOutcome { Drawn, Refused, OtherFailure };

DrawOutcome DrawOnce()
{
    try {
        Platform::RandomSource& source = Platform::ProcessRandomSource();
        source.Reseed(1.5f);
        const float draw = source.Draw();
        return draw >= 0.0f && draw < 1.0f ? DrawOutcome::Drawn : DrawOutcome::OtherFailure;
    } catch (const std::logic_error&) {
        return DrawOutcome::Refused;
    } catch (...) {
        return DrawOutcome::OtherFailure;
    }
}

// Draws on a thread of its own, which ends holding the source unless it hands it back.
DrawOutcome DrawOnAnotherThread(bool handBack)
{
    DrawOutcome outcome = DrawOutcome::OtherFailure;
    std::thread other([&] {
        outcome = DrawOnce();
        if (handBack)
            Platform::ReleaseProcessRandomSource();
    });
    other.join();
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(DrawOutcome)

class TestProcessRandomSource : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Platform::ProcessRandomSourceChecksThreads())
            QSKIP("the drawing thread is checked in debug builds only");
        QVERIFY(Platform::PrepareProcessRandomSource());
    }

    void oneThreadAtATime()
    {
        // This thread draws first, and so holds the source.
        QCOMPARE(DrawOnce(), DrawOutcome::Drawn);
        QCOMPARE(DrawOnce(), DrawOutcome::Drawn);
        QCOMPARE(DrawOnAnotherThread(true), DrawOutcome::Refused);
        // A thread that does not hold it hands back nothing.
        std::thread([] { Platform::ReleaseProcessRandomSource(); }).join();
        QCOMPARE(DrawOnAnotherThread(true), DrawOutcome::Refused);

        // Handed back, it goes to the next thread that draws, as from one batch to the next.
        Platform::ReleaseProcessRandomSource();
        QCOMPARE(DrawOnAnotherThread(true), DrawOutcome::Drawn);
        QCOMPARE(DrawOnAnotherThread(false), DrawOutcome::Drawn);
        // That thread ended still holding it, which is a fault of its own: no other may draw,
        // a new thread included.
        QCOMPARE(DrawOnce(), DrawOutcome::Refused);
        QCOMPARE(DrawOnAnotherThread(true), DrawOutcome::Refused);
    }
};

QTEST_APPLESS_MAIN(TestProcessRandomSource)
#include "tst_process_random_source.moc"
