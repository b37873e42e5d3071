// SPDX-License-Identifier: MIT
// The command line and the window as two programs: what the dynamic loader maps for each, as
// it reports itself (LD_DEBUG=files), and how `vornak` without an argument becomes the window's
// program in the same process, finds it through a link too, or says in one line that it cannot.
#include "support/WithoutDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Testing::WithoutDisplay;

namespace {

const QString Program = QStringLiteral(VORNAK_PROGRAM);
// The line of the window's program when it has no display; `vornak` itself never says it.
const QByteArray NoDisplayLine = "vornak: the window needs a display";

struct Ended {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The loader reports every object it maps on standard error, the program's own lines among them.
QProcessEnvironment WithLoaderReport()
{
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    return environment;
}

Ended Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Ended ended;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return ended;
    ended.status = process.exitCode();
    ended.out = process.readAllStandardOutput();
    ended.err = process.readAllStandardError();
    return ended;
}

// The file names of the objects that the loader mapped, from its report: one line
// "file=<name> [<namespace>];  generating link map" for each, at start-up and at dlopen.
QSet<QString> MappedObjects(const QByteArray& report)
{
    static const QRegularExpression mapped(QStringLiteral(R"(\bfile=(\S+) \[\d+\];  generating link map)"));
    QSet<QString> names;
    for (const QByteArray& line : report.split('\n')) {
        const QRegularExpressionMatch match = mapped.match(QString::fromLocal8Bit(line));
        if (match.hasMatch())
            names.insert(match.captured(1).section(u'/', -1));
    }
    return names;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSet<QString> QtLibraries(const QSet<QString>& objects)
{
    QSet<QString> qt;
    for (const QString& name : objects)
        if (name.startsWith(QLatin1String("libQt6")))
            qt.insert(name.section(u'.', 0, 0));
    return qt;
}

} // namespace

class TestTwoPrograms : public QObject {
    Q_OBJECT

private slots:
    void commandLineMapsQtCoreAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
        QTest::newRow("types") << QStringList{QStringLiteral("types")};
        QTest::newRow("md5") << QStringList{QStringLiteral("md5"), QStringLiteral("abc")};
        QTest::newRow("generate --md5") << QStringList{QStringLiteral("generate"), QStringLiteral("--count"),
                                                       QStringLiteral("3"), QStringLiteral("--md5")};
        QTest::newRow("refused argument")
            << QStringList{QStringLiteral("generate"), QStringLiteral("--count"), QStringLiteral("lots")};
    }

    // Qt Core alone: the batch's threads are the standard library's.
    void commandLineMapsQtCoreAlone()
    {
        QFETCH(QStringList, arguments);
        const Ended ended = Run(Program, arguments, WithLoaderReport());
        QVERIFY2(ended.status == 0 || ended.status == 2, ended.err.right(2000).constData());
        QVERIFY(!ended.out.isEmpty() || ended.status == 2);
        const QSet<QString> qt = QtLibraries(MappedObjects(ended.err));
        QVERIFY2(qt.contains(QStringLiteral("libQt6Core")), ended.err.left(2000).constData());
        const QSet<QString> allowed{QStringLiteral("libQt6Core")};
        QVERIFY2(allowed.contains(qt), qPrintable(QStringList(qt.values()).join(u' ')));
    }

    // The control of the test above: the same report shows the window's libraries where they
    // are mapped, and `vornak` without an argument maps them in the window's program, which then
    // finds no display.
    void windowProgramMapsTheWidgets()
    {
        const Ended ended = Run(Program, {}, WithLoaderReport());
        QCOMPARE(ended.status, 1);
        QVERIFY2(ended.err.contains(NoDisplayLine), ended.err.right(2000).constData());
        const QSet<QString> qt = QtLibraries(MappedObjects(ended.err));
        QVERIFY2(qt.contains(QStringLiteral("libQt6Gui")) && qt.contains(QStringLiteral("libQt6Widgets")),
                 qPrintable(QStringList(qt.values()).join(u' ')));
    }

    // The process that was started becomes the window, with its process ID: a signal sent to
    // it, the status it ends with and the window's _NET_WM_PID are the window's own.
    void windowTakesOverTheProcess()
    {
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(Program, {});
        QVERIFY(process.waitForStarted());
        // The kernel names a process after the file it last executed; unlike /proc/<pid>/exe,
        // the name can be read whether the process lets itself be traced or not.
        const QString name = QStringLiteral("/proc/%1/comm").arg(process.processId());
        const QByteArray windowProgramName = QByteArray(VORNAK_WINDOW_PROGRAM_FROM_PROGRAM_FOLDER).split('/').last()
            + '\n';
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(name), windowProgramName, 10000);
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        QVERIFY(process.waitForFinished());
    }

    // A link to `vornak` in a folder of its own, as in ~/bin: the window's program is found from
    // where the program really lies, not from the folder of the link.
    void windowProgramFoundThroughALink()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString link = folder.filePath(QStringLiteral("vornak"));
        QVERIFY(QFile::link(Program, link));
        const Ended ended = Run(link, {}, WithoutDisplay());
        QCOMPARE(ended.status, 1);
        QVERIFY2(ended.err.startsWith(NoDisplayLine), ended.err.constData());
    }

    // A copy of `vornak` without the window's program beside it: one line names the path it
    // looked for and why it failed, and the status is 1.
    void missingWindowProgramIsOneLineAndStatusOne()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(QStringLiteral("vornak"));
        QVERIFY(QFile::copy(Program, copy));
        const Ended ended = Run(copy, {}, WithoutDisplay());
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(ended.err.count('\n'), 1);
        const QString expectedProgram = QDir::cleanPath(QDir(folder.path()).canonicalPath() + u'/'
                                                        + QStringLiteral(VORNAK_WINDOW_PROGRAM_FROM_PROGRAM_FOLDER));
        const QByteArray expected = "vornak: the window's program " + QFile::encodeName(expectedProgram)
            + " could not be started: No such file or directory\n";
        QCOMPARE(ended.err, expected);
    }
};

QTEST_GUILESS_MAIN(TestTwoPrograms)
#include "tst_two_programs.moc"
