// SPDX-License-Identifier: MIT
// The start-up settings read back from this process: no core file, not dumpable, and
// SIGXFSZ ignored.
#include "platform/ProcessHardening.h"

#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>

class TestProcessHardening : public QObject {
    Q_OBJECT

private slots:
    void coreDumpsOffAndFileSizeSignalIgnored()
    {
        // Where the limits allow it, start from settings the call must change.
        rlimit core{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        core.rlim_cur = core.rlim_max;
        QCOMPARE(setrlimit(RLIMIT_CORE, &core), 0);
        QCOMPARE(prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
        std::signal(SIGXFSZ, SIG_DFL);

        Platform::HardenProcess();

        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        QCOMPARE(core.rlim_cur, rlim_t(0));
        QCOMPARE(core.rlim_max, rlim_t(0)); // nothing later can raise it again
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        struct sigaction action {};
        QCOMPARE(sigaction(SIGXFSZ, nullptr, &action), 0);
        QVERIFY(action.sa_handler == SIG_IGN);
    }
};

QTEST_APPLESS_MAIN(TestProcessHardening)
#include "tst_process_hardening.moc"
