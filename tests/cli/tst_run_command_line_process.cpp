// SPDX-License-Identifier: MIT
// The boundary of a command-line run: whatever a command throws ends the run with one line
// on standard error and status 1, not with an abort.
#include "support/CapturedStreams.h"

#include "cli/RunCommandLineProcess.h"

#include <QTest>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>
#include <stdexcept>
#include <vector>

using Testing::CapturedStreams;

// Both tests hand RunCommandLineGuarded a password maker of their own, so the failures and the
// passwords are fixed and every stream can be compared byte for byte.
class TestRunCommandLineProcess : public QObject {
    Q_OBJECT

private slots:
    void failureIsOneLineAndStatusOne_data()
    {
        QTest::addColumn<Commands::PasswordMaker>("maker");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("a runtime error") << Commands::PasswordMaker([](Kernel::PassType, const QString&) -> QString {
            throw std::runtime_error("the random source broke down");
        }) << QByteArray("vornak: the random source broke down\n");
        // The line break inside the reason is expected as a space, "first\nsecond" becoming "first
        // second"; kept as it is, it would split the report over two lines.
        QTest::newRow("a reason over two lines") << Commands::PasswordMaker(
            [](Kernel::PassType, const QString&) -> QString { throw std::runtime_error("first\nsecond"); })
                                                 << QByteArray("vornak: first second\n");
        // A thrown int has no what() to print and slips past a handler for std::exception, so a
        // fixed text stands in for the reason.
        QTest::newRow("not an exception class")
            << Commands::PasswordMaker([](Kernel::PassType, const QString&) -> QString { throw 7; })
            << QByteArray("vornak: an unknown error ended the run\n");
        QTest::newRow("thrown on another thread")
            << Commands::PasswordMaker([](Kernel::PassType, const QString&) -> QString {
                   std::vector<int> pieces(8);
                   // Several of the eight pieces may throw, yet blockingMap raises one exception
                   // in its caller, and the reason given in the worker must survive that passage.
                   QtConcurrent::blockingMap(pieces, [](int&) { throw std::logic_error("a worker failed"); });
                   return QString();
               })
            << QByteArray("vornak: a worker failed\n");
    }

    void failureIsOneLineAndStatusOne()
    {
        QFETCH(Commands::PasswordMaker, maker);
        QFETCH(QByteArray, err);
        CapturedStreams streams;
        const int status = Cli::RunCommandLineGuarded(
            {QStringLiteral("vornak"), QStringLiteral("generate"), QStringLiteral("--count"), QStringLiteral("3")},
            streams, maker);
        QCOMPARE(status, 1);
        QCOMPARE(streams.err, err);
        // Standard output stays empty, so a failed run cannot pass for a short list.
        QCOMPARE(streams.out, QByteArray());
    }

    void runWithoutFailureIsUntouched()
    {
        CapturedStreams streams;
        int calls = 0;
        // The counter goes up before it is formatted, so two calls in order give "pw1" and "pw2";
        // a skipped, repeated or extra call would change the output.
        const int status = Cli::RunCommandLineGuarded(
            {QStringLiteral("vornak"), QStringLiteral("generate"), QStringLiteral("--count"), QStringLiteral("2")},
            streams, [&calls](Kernel::PassType, const QString&) { return QStringLiteral("pw%1").arg(++calls); });
        QCOMPARE(status, 0);
        QCOMPARE(streams.out, QByteArray("pw1\npw2\n"));
        QCOMPARE(streams.err, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestRunCommandLineProcess)
#include "tst_run_command_line_process.moc"
