// SPDX-License-Identifier: MIT
// The start-up settings on Windows, read back from this process, and a crash after them: the
// process ends at once with the exception's code, with no error box, crash reporter or
// debugger in between that could copy its memory.
#include "platform/ProcessHardening.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <windows.h>

#include <cstring>

namespace {

// Given as the only argument, the test program hardens itself and then crashes.
constexpr const char* CrashArgument = "--crash-after-hardening";

[[noreturn]] void CrashAfterHardening()
{
    Platform::HardenProcess();
    // An access violation: a write through a null pointer the compiler cannot see coming.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
    ::ExitProcess(0); // never reached
}

} // namespace

class TestProcessHardeningWindows : public QObject {
    Q_OBJECT

private slots:
    void errorBoxesOff()
    {
        ::SetErrorMode(0);
        Platform::HardenProcess();
        const UINT mode = ::GetErrorMode();
        QVERIFY(mode & SEM_FAILCRITICALERRORS);
        QVERIFY(mode & SEM_NOGPFAULTERRORBOX);
        QVERIFY(mode & SEM_NOOPENFILEERRORBOX);
    }

    void crashEndsAtOnceWithItsCode()
    {
        QProcess crashing;
        crashing.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(CrashArgument)});
        QVERIFY(crashing.waitForStarted());
        // Far above the few milliseconds it takes; only a process held by a dialog or debugger
        // gets anywhere near it.
        QVERIFY2(crashing.waitForFinished(60'000), "the crashed process did not end");
        QCOMPARE(quint32(crashing.exitCode()), quint32(EXCEPTION_ACCESS_VIOLATION));
        QVERIFY2(crashing.readAllStandardError().isEmpty(), "nothing reports the crash");
    }
};

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], CrashArgument) == 0)
        CrashAfterHardening();
    QCoreApplication app(argc, argv);
    TestProcessHardeningWindows test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_process_hardening_windows.moc"
