// SPDX-License-Identifier: MIT
// The installed program run as a process from a shell without a display: no DISPLAY, no
// Wayland and no Qt platform chosen, as on a server or in CI.
#include "support/WithoutDisplay.h"
#ifndef Q_OS_WIN // limits and seccomp in a child: Linux only
#include "support/LimitedChild.h"
#endif

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <csignal>
#include <functional>

using Testing::WithoutDisplay;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run RunProgram(const QString& program, const QStringList& arguments, const std::function<void()>& inChild = {})
{
    QProcess process;
    QProcessEnvironment environment = WithoutDisplay();
#ifdef Q_OS_WIN // no child process modifier: Windows starts no child by fork
    Q_UNUSED(inChild);
#else
    if (inChild) {
        // The leak checker's tracer is a process of its own, which a limit may refuse.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        process.setChildProcessModifier(inChild);
    }
#endif
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

Run RunVornak(const QStringList& arguments, const std::function<void()>& inChild = {})
{
    return RunProgram(QStringLiteral(VORNAK_PROGRAM), arguments, inChild);
}

#ifndef Q_OS_WIN
// Where a limit in the child could not be set; a child modifier cannot report otherwise.
constexpr int LimitNotSet = 99;

const QStringList DigestBatch{"generate", "--count", "200000", "--length", "13", "--md5"};

// The output of DigestBatch: every line 13 characters from the space to "}", two tabs and a
// digest's shape, ending in LF.
bool WholeDigestLines(const QByteArray& out, int count)
{
    constexpr qsizetype LineSize = 13 + 40 + 1;
    if (out.size() != count * LineSize)
        return false;
    for (qsizetype at = 0; at < out.size(); at += LineSize) {
        const QByteArrayView line(out.constData() + at, LineSize);
        for (qsizetype i = 0; i < 13; ++i)
            if (line[i] < ' ' || line[i] > '}')
                return false;
        if (line.sliced(13, 7) != QByteArrayView("\t\tMD5:[") || line.sliced(52) != QByteArrayView("]\n"))
            return false;
        for (qsizetype i = 20; i < 52; ++i)
            if (!((line[i] >= '0' && line[i] <= '9') || (line[i] >= 'a' && line[i] <= 'f')))
                return false;
    }
    return true;
}

#endif

} // namespace

class TestCliProcess : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion()
    {
        const Run help = RunVornak({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: vornak"));
        QVERIFY(help.err.isEmpty());

        const Run version = RunVornak({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QByteArray("Vornak 1.0.0.8\n"));
        QVERIFY(version.err.isEmpty());
    }

    void typesAndDigest()
    {
        const Run types = RunVornak({"types"});
        QCOMPARE(types.status, 0);
        QCOMPARE(types.out.count('\n'), 6);
        QVERIFY(types.out.startsWith("0\tChild...\t"));

        const Run md5 = RunVornak({"md5", "abc"});
        QCOMPARE(md5.status, 0);
        QCOMPARE(md5.out, QByteArray("900150983cd24fb0d6963f7d28e17f72\n"));
        QVERIFY(md5.err.isEmpty());
    }

    void generateMakesPasswords()
    {
        const Run run = RunVornak({"generate", "--count", "3", "--type", "5", "--length", "8"});
        QCOMPARE(run.status, 0);
        const QList<QByteArray> lines = run.out.split('\n');
        QCOMPARE(lines.size(), 4);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(lines[i].size() == 8 && lines[i].toLongLong() >= 0 && !lines[i].contains('-'), lines[i]);
        QVERIFY(lines[3].isEmpty());
    }

    void badCountRefused()
    {
        const Run run = RunVornak({"generate", "--count", "lots"});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.contains("'lots'"));
    }

    // Signals, bash and the limits of a child process: POSIX only. On Windows the console program
    // goes through real pipes in tests/windows/cli-pipe-test.sh instead.
#ifndef Q_OS_WIN
    // Ctrl+C during a long batch: the run stops with status 130 and one line, and neither the
    // output file nor its temporary file is left.
    void interruptLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("passwords.txt"));
        QProcess process;
        process.setProcessEnvironment(WithoutDisplay());
        process.start(QStringLiteral(VORNAK_PROGRAM),
                      {"generate", "--count", "100000", "--hash", "argon2id", "--output", output});
        QVERIFY(process.waitForStarted());
        // The temporary file beside the output appears once the batch has begun.
        const auto entries = [&] {
            return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        QVERIFY(QTest::qWaitFor([&] { return !entries().isEmpty(); }, 60'000));
        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(60'000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 130);
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(err,
                 QStringLiteral("vornak generate: stopped by a signal; '%1' is left as it was\n").arg(output).toUtf8());
        QVERIFY(entries().isEmpty());
        QVERIFY(process.readAllStandardOutput().isEmpty());
    }

    // head takes one line and closes the pipe; the program ends at once and says nothing.
    void closedPipeEndsQuietly()
    {
        QTemporaryDir dir;
        const QString errors = dir.filePath(QStringLiteral("errors"));
        const Run run = RunProgram(QStringLiteral("bash"),
                                   {"-c",
                                    "\"$0\" generate --count 100000 2>\"$1\" | head -n 1; echo \"${PIPESTATUS[0]}\"",
                                    QStringLiteral(VORNAK_PROGRAM), errors});
        QCOMPARE(run.status, 0);
        const QList<QByteArray> lines = run.out.split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(!lines[0].isEmpty());
        QCOMPARE(lines[1], QByteArray("1"));
        QFile errorFile(errors);
        QVERIFY(errorFile.open(QIODevice::ReadOnly));
        QCOMPARE(errorFile.readAll(), QByteArray());
    }

    // Where the system gives no thread at all, the main thread makes every line.
    void withoutThreadsTheMainThreadMakesTheLines()
    {
        const Run run = RunVornak(DigestBatch, [] {
            if (!Testing::RefuseNewThreads())
                ::_exit(LimitNotSet);
        });
        if (run.status == LimitNotSet)
            QSKIP("seccomp filters cannot be installed here");
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        QVERIFY(WholeDigestLines(run.out, 200000));
    }

    // prlimit --nproc as an ordinary user: the threads the limit leaves make every line.
    void underAProcessLimitTheThreadsLeftMakeTheLines_data()
    {
        QTest::addColumn<int>("processes");
        QTest::newRow("the main thread only") << 1;
        QTest::newRow("three threads") << 3;
        QTest::newRow("eight threads") << 8;
    }

    void underAProcessLimitTheThreadsLeftMakeTheLines()
    {
        QFETCH(int, processes);
        const Run run = RunVornak(DigestBatch, [processes] {
            if (!Testing::LimitProcessesAsAnotherUser(rlim_t(processes)))
                ::_exit(LimitNotSet);
        });
        if (run.status == LimitNotSet)
            QSKIP("a limit on processes binds only a user that is not root; the tests are not root");
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        QVERIFY(WholeDigestLines(run.out, 200000));
    }

    // ulimit -v: every line, or one line naming what could not be had and status 1; never an
    // abort or a hang. The limits run from what the program needs to start upwards.
    void underAMemoryLimitTheLinesOrOneToldFailure()
    {
        if constexpr (Testing::SanitizerBuild)
            QSKIP("a sanitizer's runtime does not run under a limit on address space");
        // The least address space in which the program starts at all, to a megabyte.
        const auto startsWithin = [](rlim_t bytes) {
            return RunVornak({"--version"},
                             [bytes] {
                                 if (!Testing::LimitAddressSpace(bytes))
                                     ::_exit(LimitNotSet);
                             })
                       .status
                == 0;
        };
        rlim_t low = 1, high = rlim_t(4096);
        QVERIFY(startsWithin(high << 20));
        while (high - low > 1) {
            const rlim_t middle = (low + high) / 2;
            (startsWithin(middle << 20) ? high : low) = middle;
        }
        // Fewer lines than elsewhere: where the C library cannot grow its heaps it maps every
        // allocation by itself, and the digests' allocations make that slow, though it works.
        const QStringList batch{"generate", "--count", "20000", "--length", "13", "--md5"};
        int completed = 0;
        int told = 0;
        for (const rlim_t spare : {0, 4, 16, 64, 512}) {
            const rlim_t bytes = (high + spare) << 20;
            const Run run = RunVornak(batch, [bytes] {
                if (!Testing::LimitAddressSpace(bytes))
                    ::_exit(LimitNotSet);
            });
            const QByteArray where = QByteArray::number(qulonglong(high + spare)) + " MB: ";
            QVERIFY2(run.status == 0 || run.status == 1,
                     (where + QByteArray::number(run.status) + " " + run.err).constData());
            if (run.status == 0) {
                ++completed;
                QVERIFY2(run.err.isEmpty() && WholeDigestLines(run.out, 20000), (where + run.err).constData());
            } else {
                ++told;
                QVERIFY2(run.err.count('\n') == 1
                             && (run.err == "vornak: the system gives no more memory to the program\n"
                                 || run.err.startsWith("vornak: cannot write to standard output")),
                         (where + run.err).constData());
            }
        }
        // Room enough for the whole batch was among the limits.
        QVERIFY(completed > 0);
        qInfo("%d limits completed the batch, %d told their failure", completed, told);
    }
#endif
};

QTEST_GUILESS_MAIN(TestCliProcess)
#include "tst_cli_process.moc"
