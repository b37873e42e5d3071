// SPDX-License-Identifier: MIT
// Work left until a window's first frame: it runs once, after the first paint and never before
// it, or once the fallback has passed for a window that is not painted, and never for a window
// that has gone.
#include "ui/AfterFirstFrame.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

// A fallback that no test lasts long enough to reach.
constexpr std::chrono::milliseconds NeverInATest = 24h;

class CountedPaints final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class TestAfterFirstFrame : public QObject {
    Q_OBJECT

private slots:
    // Not while the window is hidden, and not again however often it is painted afterwards.
    void runsOnceAfterTheFirstPaint()
    {
        CountedPaints window;
        window.resize(200, 100);
        int runs = 0;
        int paintsBeforeRun = -1;
        Gui::AfterFirstFrame(
            window,
            [&] {
                ++runs;
                paintsBeforeRun = window.paints;
            },
            NeverInATest);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBeforeRun >= 1);

        const int paintsAtRun = window.paints;
        window.repaint();
        QCoreApplication::processEvents();
        QVERIFY(window.paints > paintsAtRun);
        QCOMPARE(runs, 1);
    }

    // A window that is not painted, as one that starts minimised, gets the work all the same;
    // painted afterwards, it runs nothing more.
    void runsAfterTheFallbackWithoutAPaint()
    {
        CountedPaints window;
        window.resize(200, 100);
        int runs = 0;
        Gui::AfterFirstFrame(
            window, [&] { ++runs; }, 0ms);
        QTRY_COMPARE(runs, 1);
        QCOMPARE(window.paints, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints >= 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // The work goes with a window that goes before its first frame.
    void nothingRunsForAWindowThatWent()
    {
        int runs = 0;
        {
            const auto window = std::make_unique<QWidget>();
            Gui::AfterFirstFrame(
                *window, [&] { ++runs; }, 0ms);
            window->show();
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestAfterFirstFrame)
#include "tst_after_first_frame.moc"
