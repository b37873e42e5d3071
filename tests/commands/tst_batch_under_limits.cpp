// SPDX-License-Identifier: MIT
// The window's Generate where the system refuses threads or memory, each limit set in a child
// of this test: no thread for the batch is the failure warning, too few for its workers leave
// the work to the threads there are, and memory that cannot be had is the warning too; never a
// hang and never an abort.
#include "support/InlineWatcher.h"
#include "support/LimitedChild.h"
#include "support/ScriptedMessageBoxes.h"

#include "commands/GenerateCommand.h"
#include "commands/OutputText.h"
#include "commands/PasswordMaker.h"
#include "commands/RunGuarded.h"
#include "platform/ProcessRandomSource.h"

#include <QTest>

#include <algorithm>

namespace {

struct Box final : Commands::OutputText {
    QString text;
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t; }
};

// What one guarded click of Generate left: the outcome, the warning if one was shown, the box.
struct Click {
    bool ran = false;
    Commands::GenerateOutcome outcome = Commands::GenerateOutcome::Declined;
    QString warning;
    qsizetype lines = 0;
    bool linesWhole = false;
    QString steps;
};

// Every line 13 characters from the space to "}", with a digest's shape when asked for.
bool WholeLines(const QString& text, bool withDigest)
{
    const qsizetype lineSize = 13 + (withDigest ? 40 : 0) + 2;
    if (text.size() % lineSize != 0)
        return false;
    for (qsizetype at = 0; at < text.size(); at += lineSize) {
        const QStringView line = QStringView(text).mid(at, lineSize);
        for (qsizetype i = 0; i < 13; ++i)
            if (line[i] < u' ' || line[i] > u'}')
                return false;
        if (withDigest
            && (line.mid(13, 7) != QLatin1String("\t\tMD5:[") || line[52] != u']'
                || !std::all_of(line.begin() + 20, line.begin() + 52,
                                [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); })))
            return false;
        if (!line.endsWith(QLatin1String("\r\n")))
            return false;
    }
    return true;
}

Click GuardedGenerate(qint64 count, bool withDigest)
{
    Click click;
    Box box;
    Testing::ScriptedMessageBoxes boxes;
    Testing::InlineWatcher watcher;
    const Commands::PasswordMaker maker = Commands::SystemPasswordMaker();
    click.ran = Commands::RunGuarded(boxes, [&] {
        click.outcome = Commands::RunGenerateCommand(
            box, {QString::number(count), {Kernel::PassTypeC2, QStringLiteral("13"), withDigest}},
            {boxes, maker, watcher});
    });
    for (const auto& shown : boxes.ShownBoxes())
        if (shown.kind == Testing::ScriptedMessageBoxes::Kind::Warning)
            click.warning = shown.text;
    click.lines = box.text.count(QStringLiteral("\r\n"));
    click.linesWhole = WholeLines(box.text, withDigest);
    click.steps = watcher.steps.join(QLatin1Char(' '));
    return click;
}

QByteArray Problem(const QString& text) { return text.toUtf8(); }

const QString FailurePrefix = QStringLiteral("The command stopped because of an error:\n\n");

} // namespace

class TestBatchUnderLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    // Without a thread for the batch the click ends at once with the failure warning, where
    // the watcher would otherwise wait for the end of a thread that never began.
    void noThreadForTheBatchIsTheWarning()
    {
        const Testing::ChildOutcome child = Testing::RunInChild([]() -> QByteArray {
            if (!Testing::RefuseNewThreads())
                return "cannot refuse threads here";
            const Click click = GuardedGenerate(1000, true);
            if (click.ran)
                return "the click did not fail";
            if (click.warning != FailurePrefix + QStringLiteral("the system gives no thread to make the passwords on"))
                return Problem(QStringLiteral("warning: ") + click.warning);
            if (click.lines != 0 || click.steps != QStringLiteral("close"))
                return Problem(QStringLiteral("lines %1, steps %2").arg(click.lines).arg(click.steps));
            return {};
        });
        QVERIFY2(child.ended, "the child hung");
        if (child.report == "cannot refuse threads here")
            QSKIP("seccomp filters cannot be installed here");
        QVERIFY2(child.exited && child.status == 0, qPrintable(QString::number(child.status)));
        QVERIFY2(child.report.isEmpty(), child.report.constData());
    }

    // A limit on processes leaves room for the batch's thread and few or none of its workers:
    // the lines are made on the threads there are, all of them, each whole.
    void fewThreadsMakeTheWholeBatch_data()
    {
        QTest::addColumn<int>("processes");
        QTest::newRow("the batch's thread only") << 2;
        QTest::newRow("two workers") << 4;
    }

    void fewThreadsMakeTheWholeBatch()
    {
        QFETCH(int, processes);
        const Testing::ChildOutcome child = Testing::RunInChild([processes]() -> QByteArray {
            if (!Testing::LimitProcessesAsAnotherUser(rlim_t(processes)))
                return "not root";
            const Click click = GuardedGenerate(200000, true);
            if (!click.ran || click.outcome != Commands::GenerateOutcome::Completed)
                return Problem(QStringLiteral("not completed: ") + click.warning);
            if (click.lines != 200000 || !click.linesWhole)
                return Problem(QStringLiteral("%1 lines, whole: %2").arg(click.lines).arg(click.linesWhole));
            return {};
        });
        QVERIFY2(child.ended, "the child hung");
        if (child.report == "not root")
            QSKIP("a limit on processes binds only a user that is not root; the tests are not root");
        QVERIFY2(child.exited && child.status == 0, qPrintable(QString::number(child.status)));
        QVERIFY2(child.report.isEmpty(), child.report.constData());
    }

    // Little address space beyond what the program holds: the batch completes, or ends with
    // the warning that names the memory (or a thread) it could not have.
    void memoryThatCannotBeHadIsTheWarning_data()
    {
        QTest::addColumn<int>("spareMegabytes");
        for (const int spare : {2, 8, 32, 128, 512})
            QTest::addRow("%d MB to spare", spare) << spare;
    }

    void memoryThatCannotBeHadIsTheWarning()
    {
        if constexpr (Testing::SanitizerBuild)
            QSKIP("a sanitizer's runtime does not run under a limit on address space");
        QFETCH(int, spareMegabytes);
        const rlim_t limit = Testing::AddressSpaceInUse() + rlim_t(spareMegabytes) * 1024 * 1024;
        const Testing::ChildOutcome child = Testing::RunInChild([limit]() -> QByteArray {
            if (!Testing::LimitAddressSpace(limit))
                return "no limit";
            // Fewer lines than the window allows: where the C library cannot grow its heaps it maps
            // every allocation by itself, which is slow, though it works.
            const Click click = GuardedGenerate(200000, true);
            if (click.ran)
                return click.outcome == Commands::GenerateOutcome::Completed && click.lines == 200000
                        && click.linesWhole
                    ? QByteArray()
                    : Problem(QStringLiteral("ran, but %1 lines").arg(click.lines));
            const QStringList told{QStringLiteral("the system gives no more memory to the program"),
                                   QStringLiteral("the system gives no thread to make the passwords on")};
            if (!told.contains(click.warning.mid(FailurePrefix.size())) || !click.warning.startsWith(FailurePrefix))
                return Problem(QStringLiteral("warning: ") + click.warning);
            return click.lines == 0 ? QByteArray()
                                    : Problem(QStringLiteral("%1 lines after a failure").arg(click.lines));
        });
        QVERIFY2(child.ended, "the child hung");
        QVERIFY2(child.exited, qPrintable(QStringLiteral("ended by signal %1").arg(child.status)));
        QVERIFY2(child.status == 0, qPrintable(QStringLiteral("status %1").arg(child.status)));
        QVERIFY2(child.report.isEmpty(), child.report.constData());
    }
};

QTEST_GUILESS_MAIN(TestBatchUnderLimits)
#include "tst_batch_under_limits.moc"
