// SPDX-License-Identifier: MIT
// The real program as a process: the line it gives without a display, the warning and
// status without a random source, and its core-size limit while the window runs.
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>

namespace {

const QString Program = QStringLiteral(VORNAK_PROGRAM);

struct Ended {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Ended Run(const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Program, {});
    Ended ended;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return ended;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        ended.status = process.exitCode();
    ended.out = process.readAllStandardOutput();
    ended.err = process.readAllStandardError();
    return ended;
}

// The soft and hard core-size limits of a running process, from /proc/<pid>/limits.
QStringList CoreLimits(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : limits.readAll().split('\n'))
        if (line.startsWith("Max core file size"))
            return QString::fromLatin1(line.mid(26)).split(u' ', Qt::SkipEmptyParts).mid(0, 2);
    return {};
}

} // namespace

class TestProgramProcess : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplayOneLineAndStatusOne()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(variable));

        const Ended ended = Run(environment);
        QCOMPARE(ended.status, 1); // not Qt's abort
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(ended.err.count('\n'), 1);
        QVERIFY(ended.err.endsWith('\n'));
        QVERIFY2(ended.err.contains("needs a display") && ended.err.contains("`vornak --help` works without one"),
                 ended.err.constData());
    }

    void withoutARandomSourceTheWarningAndStatusOne()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VORNAK_NO_ENTROPY_SHIM));
        // A sanitizer build wants its runtime first; the shim comes before it here.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS"))
                               + QStringLiteral(":verify_asan_link_order=0"));

        const Ended ended = Run(environment);
        QCOMPARE(ended.status, 1); // not libsodium's abort
        QVERIFY2(ended.err.contains("Password generator: The operating system's random source is not available, so "
                                    "no password can be made safely. The program will close.\n"),
                 ended.err.constData());
    }

    void runningWindowHasCoreDumpsOff()
    {
        rlimit core{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        if (core.rlim_max == 0)
            QSKIP("core dumps are off for this test already, so the program's own setting cannot show");
        core.rlim_cur = core.rlim_max;
        QCOMPARE(setrlimit(RLIMIT_CORE, &core), 0);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(Program, {});
        QVERIFY(process.waitForStarted());
        // Inherited limits show until main has run its first line.
        QTRY_COMPARE_WITH_TIMEOUT(CoreLimits(process.processId()), (QStringList{"0", "0"}), 10000);
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        QVERIFY(process.waitForFinished());
    }
};

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_program_process.moc"
