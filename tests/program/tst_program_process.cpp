// SPDX-License-Identifier: MIT
// The real program as a process: the line it gives without a display, the warning and
// status without a random source, one line and status 1 for a failure that would otherwise
// abort it, and its core-size limit while the window runs.
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>

namespace {

const QString Program = QStringLiteral(VORNAK_PROGRAM);

struct Ended {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The environment of the tests' own process with a preloaded shim first. A sanitizer
// build wants its runtime first; the shim comes before it here.
QProcessEnvironment WithShim(const char* shim)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(shim));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    return environment;
}

#if defined(__x86_64__)
constexpr bool SeccompArchitectureKnown = true;
constexpr unsigned SeccompArchitecture = AUDIT_ARCH_X86_64;
#else
constexpr bool SeccompArchitectureKnown = false;
constexpr unsigned SeccompArchitecture = 0;
#endif

// In a child, after fork: from here on the system refuses prctl(PR_SET_DUMPABLE) with
// EPERM, as a container's seccomp policy may. Async-signal-safe. False when it cannot.
bool RefuseDumpableSetting()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SeccompArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_prctl, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, PR_SET_DUMPABLE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// Whether RefuseDumpableSetting works here: tried in a child of this process.
bool CanRefuseDumpableSetting()
{
    if (!SeccompArchitectureKnown)
        return false;
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(RefuseDumpableSetting() && ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == -1 && errno == EPERM ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Ended Run(const QProcessEnvironment& environment, const QStringList& arguments = {},
          const std::function<void()>& inChild = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(Program, arguments);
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

    void withoutARandomSourceTheWarningAndStatusOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("window") << QStringList()
                                << QByteArray("Password generator: The operating system's random "
                                              "source is not available, so no password can be made "
                                              "safely. The program will close.\n");
        QTest::newRow("command line") << QStringList{QStringLiteral("generate")}
                                      << QByteArray("vornak: The operating system's random source is not available, "
                                                    "so no password can be made safely.\n");
    }

    void withoutARandomSourceTheWarningAndStatusOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, line);
        const Ended ended = Run(WithShim(VORNAK_NO_ENTROPY_SHIM), arguments);
        QCOMPARE(ended.status, 1); // not libsodium's abort
        QVERIFY2(ended.err.contains(line), ended.err.constData());
        QCOMPARE(ended.out, QByteArray());
    }

    // A failure the program does not expect, here the C library's converter missing for the
    // digest's code page: one line naming it and status 1, not an abort.
    void unexpectedFailureIsOneLineAndStatusOne()
    {
        const Ended ended = Run(WithShim(VORNAK_NO_CODE_PAGE_SHIM), {QStringLiteral("md5"), QStringLiteral("abc")});
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(ended.err.count('\n'), 1);
        QVERIFY2(ended.err.startsWith("vornak: The C library has no converter for code page CP"),
                 ended.err.constData());
    }

    // Where the system refuses to make the process undumpable, neither path runs: one line
    // says why, and the status is 1, before any password exists.
    void refusedProtectionIsOneLineAndStatusOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("window") << QStringList();
        QTest::newRow("command line") << QStringList{QStringLiteral("generate")};
    }

    void refusedProtectionIsOneLineAndStatusOne()
    {
        if (!CanRefuseDumpableSetting())
            QSKIP("seccomp filters cannot be installed here");
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The leak checker's tracer would need the setting that the filter refuses.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        const Ended ended = Run(environment, arguments, [] {
            if (!RefuseDumpableSetting())
                ::_exit(99);
        });
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(ended.err.count('\n'), 1);
        QVERIFY2(ended.err.startsWith("vornak: the program does not run without its protection of passwords; the "
                                      "system refused prctl(PR_SET_DUMPABLE): "),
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
