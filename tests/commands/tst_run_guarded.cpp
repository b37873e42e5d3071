// SPDX-License-Identifier: MIT
// The boundary every handler of the window runs its command through: a failure is one
// warning naming its reason, and nothing is thrown on.
#include "support/ScriptedMessageBoxes.h"

#include "commands/MessageBoxes.h"
#include "commands/RunGuarded.h"

#include <QException>
#include <QTest>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

using Testing::ScriptedMessageBoxes;

namespace {

// Boxes that cannot show anything: every box throws.
class FailingBoxes final : public Commands::MessageBoxes {
public:
    // All four boxes throw, so reporting a failure fails as well, whichever box is used for it.
    bool AskYesNo(const QString&, const QString&) override { throw std::runtime_error("no box"); }
    bool AskBeforeLoss(const QString&, const QString&) override { throw std::runtime_error("no box"); }
    void Inform(const QString&, const QString&) override { throw std::runtime_error("no box"); }
    void Warn(const QString&, const QString&) override { throw std::runtime_error("no box"); }
};

} // namespace

// Runs commands that throw or succeed through RunGuarded and checks its return value and the boxes
// shown. Scripted boxes record what would appear, so no window is needed.
class TestRunGuarded : public QObject {
    Q_OBJECT

private slots:
    void failureIsOneWarningWithItsReason_data()
    {
        QTest::addColumn<std::function<void()>>("command");
        QTest::addColumn<QString>("reason");
        // The lambda is wrapped explicitly because the value streamed into a row must have exactly
        // the column's type, and a lambda has a type of its own.
        QTest::newRow("a runtime error") << std::function<void()>([] {
            throw std::runtime_error("The C library has no converter for code page CP1251");
        }) << "The C library has no converter for code page CP1251";
        // logic_error does not derive from runtime_error, so a handler for runtime errors alone
        // would miss this row.
        QTest::newRow("a programming error")
            << std::function<void()>([] { throw std::logic_error("a second thread drew"); }) << "a second thread drew";
        // An int has no what() to ask for a reason, so a fixed text stands in.
        QTest::newRow("not an exception class") << std::function<void()>([] { throw 42; }) << "an unknown error";
        // The what() text of bad_alloc differs between standard libraries, so the expected reason
        // is a fixed sentence.
        QTest::newRow("memory that cannot be had") << std::function<void()>([] { throw std::bad_alloc(); })
                                                   << "the system gives no more memory to the program";
        // What a thread of Qt Concurrent throws comes back wrapped; the reason is the one inside.
        QTest::newRow("thrown on a digest thread") << std::function<void()>([] {
            std::vector<int> pieces(64);
            // Many of the 64 calls may throw, but blockingMap rethrows a single exception on the
            // calling thread, so one warning is still expected.
            QtConcurrent::blockingMap(pieces, [](int&) { throw std::runtime_error("a digest thread failed"); });
        }) << "a digest thread failed";
        // This wrapper holds no inner exception, so there is nothing to take a reason from.
        QTest::newRow("wrapped without a reason")
            << std::function<void()>([] { throw QUnhandledException(); }) << "an unknown error";
    }

    void failureIsOneWarningWithItsReason()
    {
        QFETCH(std::function<void()>, command);
        QFETCH(QString, reason);
        ScriptedMessageBoxes boxes;
        QVERIFY(!Commands::RunGuarded(boxes, command));
        // The count is checked first because QCOMPARE leaves the function on a mismatch, which
        // keeps front() from being called on an empty list.
        QCOMPARE(boxes.ShownBoxes().size(), 1u);
        const auto& warning = boxes.ShownBoxes().front();
        QCOMPARE(warning.kind, ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(warning.title, QStringLiteral("Password generator"));
        QCOMPARE(warning.text, QStringLiteral("The command stopped because of an error:\n\n") + reason);
    }

    void successShowsNothing()
    {
        ScriptedMessageBoxes boxes;
        int runs = 0;
        // The counter proves that the command really ran, and only once; a true result alone would
        // not show that.
        QVERIFY(Commands::RunGuarded(boxes, [&runs] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(boxes.ShownBoxes().empty());
    }

    // With no box to show it on, the failure still stops here.
    void failingWarningThrowsNothing()
    {
        FailingBoxes boxes;
        // The result is still false when the warning itself throws, so the caller learns of the
        // failure either way.
        QVERIFY(!Commands::RunGuarded(boxes, [] { throw std::runtime_error("the command failed"); }));
    }
};

QTEST_GUILESS_MAIN(TestRunGuarded)
#include "tst_run_guarded.moc"
