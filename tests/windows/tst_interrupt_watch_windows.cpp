// SPDX-License-Identifier: MIT
// Ctrl+C at a Windows console, sent by the system itself to this process: while a watch lives
// it only sets the watch's flag, as SIGINT does on POSIX systems, so a run stops between rows
// with status 128 + 2. (Wine sends Ctrl+Break to no process group, so it is not tried here.)
#include "platform/InterruptRequest.h"

#include <QTest>

#include <windows.h>

#include <csignal>

class TestInterruptWatchWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A console of its own, so that its events reach no other program of the test run.
        ::FreeConsole();
        QVERIFY(::AllocConsole());
    }

    void ctrlCSetsTheFlag()
    {
        const Platform::InterruptWatch watch;
        QVERIFY(!Platform::InterruptWatch::Requested());
        // Processes started with Ctrl+C ignored pass that on; the watch is to see it here.
        ::SetConsoleCtrlHandler(nullptr, FALSE);
        QVERIFY2(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0), qPrintable(QString::number(::GetLastError())));
        // The system calls the handler on a thread of its own.
        QVERIFY(QTest::qWaitFor([] { return Platform::InterruptWatch::Requested(); }, 10'000));
        QCOMPARE(Platform::InterruptWatch::Signal(), SIGINT);
    }

    // A new watch starts clear of the events of one before.
    void aNewWatchStartsClear()
    {
        const Platform::InterruptWatch watch;
        QVERIFY(!Platform::InterruptWatch::Requested());
        QCOMPARE(Platform::InterruptWatch::Signal(), 0);
    }
};

QTEST_GUILESS_MAIN(TestInterruptWatchWindows)
#include "tst_interrupt_watch_windows.moc"
