// SPDX-License-Identifier: MIT
// The real program as a process: the line it gives without a display or with one that cannot
// be opened, the warning and status without a random source or with one that keeps refusing,
// closed standard streams, one line and status 1 for a failure that would otherwise abort it,
// and its core-size limit while the window runs.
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
#include <utility>

namespace {

const QString Program = QStringLiteral(VORNAK_PROGRAM);

// The warning without the operating system's random source, from the window and from the
// command line.
constexpr const char* WindowRandomSourceLine
    = "Password generator: The operating system's random source is not "
      "available, so no password can be made safely. The program will close.\n";
constexpr const char* CommandLineRandomSourceLine
    = "vornak: The operating system's random source is not available, so no password can be made safely.\n";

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

// In a child, after fork: from here on the filter decides the process's system calls.
// Async-signal-safe.
template <std::size_t Size>
bool InstallFilter(sock_filter (&filter)[Size])
{
    const sock_fprog program{static_cast<unsigned short>(Size), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

sock_filter Load(std::size_t field) { return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<unsigned>(field)); }

sock_filter Allow() { return BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW); }

sock_filter Refuse(int error)
{
    return BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA));
}

// Goes on with the next statement when the loaded value is value, else skips skipped ones.
sock_filter IfEqual(unsigned value, unsigned char skipped)
{
    return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, skipped);
}

// From here on the system refuses the system call numbered call with error, as a
// container's seccomp policy may; calls of another architecture pass. Async-signal-safe.
// False when it cannot.
bool RefuseSystemCall(long call, int error)
{
    sock_filter filter[] = {
        Load(offsetof(seccomp_data, arch)),
        IfEqual(SeccompArchitecture, 3),
        Load(offsetof(seccomp_data, nr)),
        IfEqual(static_cast<unsigned>(call), 1),
        Refuse(error),
        Allow(),
    };
    return InstallFilter(filter);
}

// As RefuseSystemCall, for the calls whose first argument is firstArgument only.
bool RefuseSystemCall(long call, unsigned firstArgument, int error)
{
    sock_filter filter[] = {
        Load(offsetof(seccomp_data, arch)),
        IfEqual(SeccompArchitecture, 5),
        Load(offsetof(seccomp_data, nr)),
        IfEqual(static_cast<unsigned>(call), 3),
        Load(offsetof(seccomp_data, args[0])),
        IfEqual(firstArgument, 1),
        Refuse(error),
        Allow(),
    };
    return InstallFilter(filter);
}

// The system refuses prctl(PR_SET_DUMPABLE) with EPERM.
bool RefuseDumpableSetting() { return RefuseSystemCall(__NR_prctl, PR_SET_DUMPABLE, EPERM); }

// Whether seccomp filters can be installed here: RefuseDumpableSetting tried in a child of
// this process.
bool CanRefuseSystemCalls()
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
    // No display named, or one named that cannot be opened: the same one line, and status 1
    // instead of Qt's abort.
    void withoutADisplayOneLineAndStatusOne_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::newRow("none set") << QString() << QString();
        QTest::newRow("X display not there") << QStringLiteral("DISPLAY") << QStringLiteral(":999");
        QTest::newRow("Wayland display not there") << QStringLiteral("WAYLAND_DISPLAY") << QStringLiteral("bogus");
        QTest::newRow("no such platform plugin") << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("nonexistent");
    }

    void withoutADisplayOneLineAndStatusOne()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        if (value == QStringLiteral(":999") && QFile::exists(QStringLiteral("/tmp/.X11-unix/X999")))
            QSKIP("an X server listens on display :999 here");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            environment.remove(QLatin1String(name));
        if (!variable.isEmpty())
            environment.insert(variable, value);

        const Ended ended = Run(environment);
        QCOMPARE(ended.status, 1); // not Qt's abort
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(ended.err,
                 QByteArray("vornak: the window needs a display, and none is set or the one set cannot be opened "
                            "(DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM); `vornak --help` works without one.\n"));
    }

    void withoutARandomSourceTheWarningAndStatusOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("window") << QStringList() << QStringLiteral("offscreen") << QByteArray(WindowRandomSourceLine);
        // Told before Qt loads a platform plugin, or a font: without a random source the C
        // library ends the process inside them.
        QTest::newRow("window, before any platform plugin")
            << QStringList() << QStringLiteral("nonexistent") << QByteArray(WindowRandomSourceLine);
        QTest::newRow("command line") << QStringList{QStringLiteral("generate")} << QStringLiteral("offscreen")
                                      << QByteArray(CommandLineRandomSourceLine);
    }

    void withoutARandomSourceTheWarningAndStatusOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QByteArray, line);
        QProcessEnvironment environment = WithShim(VORNAK_NO_ENTROPY_SHIM);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const Ended ended = Run(environment, arguments);
        QCOMPARE(ended.status, 1); // not libsodium's abort
        QVERIFY2(ended.err.contains(line), ended.err.constData());
        QCOMPARE(ended.out, QByteArray());
    }

    // A getrandom that is there but keeps failing, however often it is asked: busy or
    // interrupted, which the libraries retry forever, or refused, on which the C library's
    // own draws end the process. The program tells it at once, before anything of the window.
    void refusingRandomSourceIsToldAtOnce_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("line");
        const std::pair<const char*, int> errors[] = {{"busy", EAGAIN}, {"interrupted", EINTR}, {"refused", EPERM}};
        for (const auto& [name, error] : errors) {
            QTest::addRow("window, %s", name) << QStringList() << error << QByteArray(WindowRandomSourceLine);
            QTest::addRow("command line, %s", name)
                << QStringList{QStringLiteral("generate")} << error << QByteArray(CommandLineRandomSourceLine);
        }
    }

    void refusingRandomSourceIsToldAtOnce()
    {
        if (!CanRefuseSystemCalls())
            QSKIP("seccomp filters cannot be installed here");
        QFETCH(QStringList, arguments);
        QFETCH(int, error);
        QFETCH(QByteArray, line);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const Ended ended = Run(environment, arguments, [error] {
            if (!RefuseSystemCall(__NR_getrandom, error))
                ::_exit(99);
        });
        QCOMPARE(ended.status, 1); // not a hang, nor the C library's abort
        QVERIFY2(ended.err.contains(line), ended.err.constData());
        QCOMPARE(ended.out, QByteArray());
    }

    // A standard stream closed by the caller holds /dev/null from the start, so that none of
    // Qt's own descriptors takes its number, and output to it, or input from it, still fails
    // as from a closed stream.
    void closedStandardStreamFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<int>>("closed");
        QTest::addColumn<QByteArray>("errorLine");
        const QStringList generate{QStringLiteral("generate"), QStringLiteral("--count"), QStringLiteral("1"),
                                   QStringLiteral("--length"), QStringLiteral("7")};
        QTest::newRow("output") << generate << QList<int>{1}
                                << QByteArray(
                                       "vornak generate: cannot write to standard output: Bad file descriptor\n");
        QTest::newRow("input") << QStringList{QStringLiteral("md5")} << QList<int>{0}
                               << QByteArray("vornak md5: cannot read standard input: Bad file descriptor\n");
        // Output and error closed, the next descriptor opened would be 1: Qt's eventfd, which
        // takes the 8 bytes of a 7-character password and its line break.
        QTest::newRow("output and error") << generate << QList<int>{1, 2} << QByteArray();
    }

    void closedStandardStreamFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QList<int>, closed);
        QFETCH(QByteArray, errorLine);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        const Ended ended = Run(environment, arguments, [closed] {
            for (const int descriptor : closed)
                ::close(descriptor);
        });
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(ended.err, errorLine);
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
        if (!CanRefuseSystemCalls())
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
