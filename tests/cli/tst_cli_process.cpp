// SPDX-License-Identifier: MIT
// The installed program run as a process from a shell without a display: no DISPLAY, no
// Wayland and no Qt platform chosen, as on a server or in CI.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <csignal>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

Run RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

Run RunVornak(const QStringList& arguments) { return RunProgram(QStringLiteral(VORNAK_PROGRAM), arguments); }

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
};

QTEST_GUILESS_MAIN(TestCliProcess)
#include "tst_cli_process.moc"
