// SPDX-License-Identifier: MIT
// The real window on a virtual X display of its own, as a user starts it and ends it with
// Exit: nothing the program starts keeps running after it, and a launcher's startup
// notification is told that the window is up.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

const QString Program = QStringLiteral(VORNAK_PROGRAM);
const QString Xvfb = QStringLiteral(VORNAK_XVFB);
const QString Xdotool = QStringLiteral(VORNAK_XDOTOOL);
const QString Xev = QStringLiteral(VORNAK_XEV);
const QString Xprop = QStringLiteral(VORNAK_XPROP);

// The middle of Exit (Command2) in the client area, which without a window manager is the
// whole window.
constexpr int ExitX = 588;
constexpr int ExitY = 396;

// Stands in for the session bus's launcher, which the bus library runs from the search path
// when no session bus is set: it leaves a process running, as the bus daemon it starts would.
constexpr const char* StandInLauncher = "#!/bin/sh\n"
                                        "sleep 600 </dev/null >/dev/null 2>&1 &\n"
                                        "exit 1\n";

struct Child {
    pid_t pid;
    bool ended; // a zombie, waiting to be reaped
};

// The processes whose parent is this one, but for those in ours, from /proc.
QList<Child> ChildrenOfThisProcess(const QList<pid_t>& ours)
{
    QList<Child> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const pid_t pid = entry.toInt(&isProcess);
        if (!isProcess || ours.contains(pid))
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == ::getpid())
            children << Child{pid, fields[0] == "Z"};
    }
    return children;
}

QString CommandLineOf(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll().replace('\0', ' ').trimmed());
}

} // namespace

class TestProgramOnDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Whatever the program starts and leaves behind becomes a child of this process when
        // the program ends, wherever in the tree of its descendants it ran.
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0);
        // The server picks a free display and writes its number to the descriptor named.
        xvfb_.start(Xvfb,
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(xvfb_.waitForStarted());
        while (!xvfb_.canReadLine())
            QVERIFY2(xvfb_.waitForReadyRead(60000), "the virtual X server gave no display number");
        display_ = u':' + QString::fromLatin1(xvfb_.readLine().trimmed());
    }

    void cleanupTestCase()
    {
        xvfb_.terminate();
        xvfb_.waitForFinished();
    }

    // Without a session bus the bus library would start dbus-launch and its daemon for Qt's
    // accessibility bridge, and they would stay after Exit.
    void nothingItStartsOutlivesIt()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile launcher(folder.filePath(QStringLiteral("dbus-launch")));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write(StandInLauncher);
        launcher.close();
        QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString runtime = folder.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
            environment.remove(QLatin1String(variable));
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A runtime folder without a bus in it, as in a session that has none.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("PATH"), folder.path() + u':' + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" VORNAK_LSAN_SUPPRESSIONS));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(Program, {});
        QVERIFY(program.waitForStarted());

        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            program.state() != QProcess::Running || !(window = VisibleWindowOf(program.processId())).isEmpty(), 60000);
        QVERIFY2(!window.isEmpty(), program.readAllStandardError().constData());

        // A click that lands before the toolkit is ready is lost: click until the program ends.
        for (int click = 0; click < 30 && program.state() == QProcess::Running; ++click) {
            Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(ExitX),
                 QString::number(ExitY), QStringLiteral("click"), QStringLiteral("1")});
            program.waitForFinished(2000);
        }
        QCOMPARE(program.state(), QProcess::NotRunning);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QStringList survivors;
        for (const Child& child : ChildrenOfThisProcess({static_cast<pid_t>(xvfb_.processId())})) {
            // One that has ended already is only reaped; one still running is a survivor.
            if (!child.ended) {
                survivors << CommandLineOf(child.pid);
                ::kill(child.pid, SIGKILL);
            }
            ::waitpid(child.pid, nullptr, 0);
        }
        QVERIFY2(survivors.isEmpty(), qPrintable(survivors.join(QStringLiteral("; "))));
    }

    // A launcher that starts the program with a startup notification shows it as starting until
    // the program's first window tells the display's root window that the start is over.
    void theStartOfItsWindowIsToldToTheLauncher()
    {
        QProcess watch;
        watch.setProcessEnvironment(OnTheDisplay());
        watch.start(Xev, {QStringLiteral("-root"), QStringLiteral("-event"), QStringLiteral("property")});
        QVERIFY(watch.waitForStarted());
        // Listening once it has seen a property of the root window change.
        QString seen;
        for (int attempt = 0; attempt < 60 && !seen.contains(QLatin1String("VORNAK_TEST_LISTENING")); ++attempt) {
            Run(Xprop,
                {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("VORNAK_TEST_LISTENING"),
                 QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("VORNAK_TEST_LISTENING"),
                 QString::number(attempt)});
            watch.waitForReadyRead(1000);
            seen += QString::fromLatin1(watch.readAllStandardOutput());
        }
        QVERIFY2(seen.contains(QLatin1String("VORNAK_TEST_LISTENING")), "xev saw no change of the root window");

        QProcessEnvironment environment = OnTheDisplay();
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("vornak-test-start_TIME1"));
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" VORNAK_LSAN_SUPPRESSIONS));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(Program, {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            program.state() != QProcess::Running || !VisibleWindowOf(program.processId()).isEmpty(), 60000);
        QCOMPARE(program.state(), QProcess::Running);
        // The message may come a moment after the window maps.
        for (int wait = 0; wait < 20 && !seen.contains(QLatin1String("_NET_STARTUP_INFO_BEGIN")); ++wait) {
            watch.waitForReadyRead(500);
            seen += QString::fromLatin1(watch.readAllStandardOutput());
        }
        program.kill();
        program.waitForFinished();
        watch.kill();
        watch.waitForFinished();
        QVERIFY2(seen.contains(QLatin1String("_NET_STARTUP_INFO_BEGIN")), qPrintable(seen));
    }

private:
    QProcessEnvironment OnTheDisplay() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DESKTOP_STARTUP_ID"})
            environment.remove(QLatin1String(variable));
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Runs a tool on the virtual display; its standard output.
    QByteArray Run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(OnTheDisplay());
        process.start(tool, arguments);
        process.waitForFinished();
        return process.readAllStandardOutput();
    }

    // Runs xdotool on the virtual display; its standard output.
    QByteArray Xdo(const QStringList& arguments) { return Run(Xdotool, arguments); }

    // The first visible window of the process, by its id; empty while there is none.
    QString VisibleWindowOf(qint64 pid)
    {
        const QByteArray found = Xdo(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
        return QString::fromLatin1(found.split('\n').value(0).trimmed());
    }

    QProcess xvfb_;
    QString display_;
};

QTEST_GUILESS_MAIN(TestProgramOnDisplay)
#include "tst_program_on_display.moc"
