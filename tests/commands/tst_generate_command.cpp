// SPDX-License-Identifier: MIT
// What a click of Generate runs, without a window: ask, clear, generate, report.
#include "support/GenerateDoubles.h"
#include "support/InlineWatcher.h"
#include "support/ScriptedMessageBoxes.h"

#include "commands/GenerateCommand.h"
#include "commands/PasswordMaker.h"
#include "digest/ReferenceMd5.h"
#include "generator/PassType.h"
#include "platform/ProcessRandomSource.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <stdexcept>

using Testing::CountedLines;
using Testing::CountingMaker;
using Testing::InlineWatcher;
using Testing::ScriptedMessageBoxes;
using Testing::TextHolder;

// Runs RunGenerateCommand against doubles for the output box, the message boxes, the maker and the
// watcher, then checks the outcome, the text left, the boxes shown and the watcher's steps. The
// command asks first if the box holds text, clears it, judges the amount, makes the lines on
// another thread while the watcher waits, fills the box, closes the watcher and reports. Makers
// run on the batch's thread, so the counters that the tests here share with it are atomic. The
// declaration below lets an outcome be a column of a data table.
Q_DECLARE_METATYPE(Commands::GenerateOutcome)

namespace {

constexpr const char* EmptyTextDigest = "d41d8cd98f00b204e9800998ecf8427e";

// The boxes' texts and titles as the user reads them.
const QString ConfirmTitle = QStringLiteral("Error");
const QString ConfirmText = QStringLiteral("Warning in text field is present some record!\r\nClear field?");
const QString CompleteTitle = QStringLiteral("Password generator");
const QString CompleteText = QStringLiteral("Complete!");

// Gives one letter per box in the order shown, so "QW" is a question followed by a warning. It
// lets a table row state both which boxes appear and their order; a kind that is neither question
// nor information counts as W.
QString Kinds(const ScriptedMessageBoxes& boxes)
{
    QString kinds;
    for (const auto& box : boxes.ShownBoxes())
        kinds += box.kind == ScriptedMessageBoxes::Kind::Question ? QLatin1Char('Q')
            : box.kind == ScriptedMessageBoxes::Kind::Information ? QLatin1Char('I')
                                                                  : QLatin1Char('W');
    return kinds;
}

// An amount written as the user's locale writes it, so the tests hold in any locale.
QString Local(double number) { return QLocale::system().toString(number, 'g', 10); }

// A box that prepares its texts and remembers where and from what, and whether a text it was
// given came with what it prepared. The preparer writes from the batch's thread, read after
// the batch has ended.
struct PreparingTextHolder final : Commands::OutputText {
    // Carries no data: only the object's address matters, as proof that the box got back the very
    // object its preparer made.
    struct Marked final : Commands::PreparedText {};
    struct Preparation {
        QString text;
        bool offOwnerThread = false;
        // Compared by address and never dereferenced, since the object itself belongs to the
        // unique_ptr that the preparer returns.
        const Commands::PreparedText* made = nullptr;
    };
    QString text;
    bool tookItsPreparation = false;
    // Shared with the preparer, which copies the pointer: the record then lives as long as either
    // needs it, and the batch's thread never touches the box itself.
    std::shared_ptr<Preparation> preparation = std::make_shared<Preparation>();

    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t; }
    Commands::TextPreparer Preparer() const override
    {
        // The owner is the thread that calls Preparer(), captured at that moment and not when the
        // lambda runs. The comparison inside is meaningful only if the command asks for the
        // preparer on the calling thread.
        return [record = preparation, owner = QThread::currentThread()](QStringView t) {
            record->text = t.toString();
            record->offOwnerThread = QThread::currentThread() != owner;
            auto marked = std::make_unique<Marked>();
            // The address has to be noted before the return below moves the ownership out, after
            // which marked is null.
            record->made = marked.get();
            return std::unique_ptr<Commands::PreparedText>(std::move(marked));
        };
    }
    void SetPreparedText(const QString& t, std::unique_ptr<Commands::PreparedText> prepared) override
    {
        text = t;
        // Stays false for a null preparation as well as for one made elsewhere; the text is taken
        // in either case.
        tookItsPreparation = prepared && prepared.get() == preparation->made;
    }
};

} // namespace

class TestGenerateCommand : public QObject {
    Q_OBJECT

private slots:
    // When a check fails in initTestCase, Qt Test runs none of the test functions, so none goes on
    // without the random source.
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    void generateByAmount_data()
    {
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<Commands::GenerateOutcome>("outcome");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("says");
        using O = Commands::GenerateOutcome;
        QTest::newRow("0") << Local(0) << O::Completed << 0 << "I" << CompleteText;
        QTest::newRow("0.9") << Local(0.9) << O::Completed << 0 << "I" << CompleteText;
        // Fractions are cut off, not rounded, and the sign is dropped: 2.9 gives 2 lines, -2.5
        // gives 2, -3 gives 3 and 0.9 gives none, which still counts as completed.
        QTest::newRow("2.9") << Local(2.9) << O::Completed << 2 << "I" << CompleteText;
        QTest::newRow("-3") << Local(-3) << O::Completed << 3 << "I" << CompleteText;
        QTest::newRow("-2.5") << Local(-2.5) << O::Completed << 2 << "I" << CompleteText;
        QTest::newRow("abc") << "abc" << O::AmountRefused << 0 << "W"
                             << "not a number";
        QTest::newRow("empty") << "" << O::AmountRefused << 0 << "W"
                               << "not a number";
        // Too large for a double, whose range ends near 1.8e308, so it is refused as no number and
        // not as an amount above the limit.
        QTest::newRow("1e400") << "1e400" << O::AmountRefused << 0 << "W"
                               << "not a number";
        // One more than the accepted 1000000.
        QTest::newRow("1000001") << Local(1000001) << O::AmountRefused << 0 << "W"
                                 << "more than";
        // The warning quotes the first 40 characters and then "...", so a long paste does not fill
        // the message box.
        QTest::newRow("a page of text") << QString(5000, QLatin1Char('x')) << O::AmountRefused << 0 << "W"
                                        << QString(40, QLatin1Char('x')) + QStringLiteral("...\"");
    }

    void generateByAmount()
    {
        QFETCH(QString, amountText);
        QFETCH(Commands::GenerateOutcome, outcome);
        QFETCH(int, lines);
        QFETCH(QString, boxes);
        // The box starts without text, so no row here expects a Q.
        TextHolder output;
        ScriptedMessageBoxes scripted;
        CountingMaker maker;
        const Commands::PasswordMaker make = maker.Maker();
        InlineWatcher watcher;
        const Commands::GenerateSettings settings{amountText, {Kernel::PassTypeC2, QStringLiteral("#"), false}};

        QCOMPARE(Commands::RunGenerateCommand(output, settings, {scripted, make, watcher}), outcome);
        QCOMPARE(Kinds(scripted), boxes);
        QCOMPARE(maker.calls, lines);
        QCOMPARE(output.text, CountedLines(lines));
        QFETCH(QString, says);
        // back() needs at least one box. Each row expects one, so the comparison of kinds above
        // has already ended the test if none was shown.
        const auto& last = scripted.ShownBoxes().back();
        QVERIFY2(last.text.contains(says), qPrintable(last.text));
        QCOMPARE(last.title, QStringLiteral("Password generator"));
        if (outcome == Commands::GenerateOutcome::Completed) {
            QCOMPARE(last.text, CompleteText);
        } else {
            // The warning also says what is accepted, naming the limit; no batch was started.
            QVERIFY2(last.text.contains(QLocale::system().toString(1000000)), qPrintable(last.text));
            // Not even "close" is recorded: the amount is judged before the watcher is put to use.
            QVERIFY(watcher.steps.isEmpty());
        }
    }

    void generateAsksFirst_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<Commands::GenerateOutcome>("outcome");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("boxes");
        using O = Commands::GenerateOutcome;
        const QString old = QStringLiteral("old1\r\nold2\r\n");
        QTest::newRow("no keeps all") << old << false << "2" << O::Declined << old << "Q";
        QTest::newRow("yes replaces") << old << true << "2" << O::Completed << CountedLines(2) << "QI";
        QTest::newRow("lone line break asks") << "\r\n"
                                              << false << "2" << O::Declined << "\r\n"
                                              << "Q";
        // Any character counts as text worth asking about, a single line break included.
        QTest::newRow("lone LF asks") << "\n" << true << "1" << O::Completed << CountedLines(1) << "QI";
        QTest::newRow("yes then zero leaves it empty") << old << true << "0" << O::Completed << ""
                                                       << "QI";
        // The clearing happens between the question and the look at the amount, so a refused
        // amount does not bring the old text back.
        QTest::newRow("yes then bad amount leaves it empty") << old << true << "abc" << O::AmountRefused << ""
                                                             << "QW";
        // The same bad amount gives no W here: after a "no" it is never judged.
        QTest::newRow("no skips the amount") << old << false << "abc" << O::Declined << old << "Q";
    }

    void generateAsksFirst()
    {
        QFETCH(QString, before);
        QFETCH(bool, yes);
        QFETCH(QString, amountText);
        QFETCH(Commands::GenerateOutcome, outcome);
        QFETCH(QString, after);
        QFETCH(QString, boxes);
        TextHolder output;
        output.text = before;
        ScriptedMessageBoxes scripted;
        scripted.QueueAnswers({yes});
        CountingMaker maker;
        const Commands::PasswordMaker make = maker.Maker();
        InlineWatcher watcher;

        QCOMPARE(Commands::RunGenerateCommand(output, {amountText, {Kernel::PassTypeC2, QStringLiteral("#"), false}},
                                              {scripted, make, watcher}),
                 outcome);
        QCOMPARE(output.text, after);
        QCOMPARE(Kinds(scripted), boxes);
        // front() is the question because each row's boxes begin with Q.
        QCOMPARE(scripted.ShownBoxes().front().title, ConfirmTitle);
        QCOMPARE(scripted.ShownBoxes().front().text, ConfirmText);
        // Equal text alone would not show that the box was left alone, since writing the old text
        // back looks the same; the count of writes does.
        if (!yes)
            QCOMPARE(output.writes, 0);
    }

    // The watcher waits, fills the box and goes before "Complete!"; a stop keeps the whole
    // lines made so far and shows nothing; a program that ends takes nothing into the box.
    // The lines are made off the calling thread.
    void watchedBatch_data()
    {
        QTest::addColumn<int>("stopAtLine"); // the maker's call that stops the batch; 0 for none
        QTest::addColumn<bool>("quitting");
        QTest::addColumn<bool>("cancelWhileFilling");
        QTest::addColumn<Commands::GenerateOutcome>("outcome");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("boxes");
        using O = Commands::GenerateOutcome;
        QTest::newRow("runs to its end") << 0 << false << false << O::Completed << 100 << "wait fill close"
                                         << "I";
        QTest::newRow("cancelled while making") << 5 << false << false << O::Cancelled << 5 << "wait fill close"
                                                << "";
        // A stop raised inside a call does not discard that call's password: stopping in call 1
        // keeps 1 line, and stopping in call 5 keeps 5.
        QTest::newRow("cancelled during the first line")
            << 1 << false << false << O::Cancelled << 1 << "wait fill close"
            << "";
        // All 100 lines are made and stay in the box, but the outcome is still Cancelled and
        // "Complete!" is not shown.
        QTest::newRow("cancelled while filling") << 0 << false << true << O::Cancelled << 100 << "wait fill close"
                                                 << "";
        // Stops at the same call as the cancelled row, yet the 5 lines are dropped and there is no
        // fill step; the watcher is closed all the same.
        QTest::newRow("program ends while making") << 5 << true << false << O::Abandoned << 0 << "wait close"
                                                   << "";
    }

    void watchedBatch()
    {
        QFETCH(int, stopAtLine);
        QFETCH(bool, quitting);
        QFETCH(bool, cancelWhileFilling);
        PreparingTextHolder output;
        ScriptedMessageBoxes scripted;
        InlineWatcher watcher;
        watcher.cancelWhileFilling = cancelWhileFilling;
        std::size_t boxesBeforeClose = 0;
        // Notes how many boxes had been shown when the watcher closed. The final list of boxes
        // could not tell whether "Complete!" came before or after that.
        watcher.onClose = [&] { boxesBeforeClose = scripted.ShownBoxes().size(); };
        std::atomic<int> calls{0};
        // Starts true and can only turn false, so a single call on the caller's thread is enough
        // to fail the test.
        std::atomic<bool> madeOffThisThread{true};
        QThread* const caller = QThread::currentThread();
        const Commands::PasswordMaker make = [&](Kernel::PassType, const QString&) {
            const int call = ++calls;
            if (QThread::currentThread() == caller)
                madeOffThisThread = false;
            // Calls are numbered from 1, so a stopAtLine of 0 matches none and the batch runs to
            // its end.
            if (call == stopAtLine)
                watcher.StopBatch(quitting ? InlineWatcher::Stop::Quitting : InlineWatcher::Stop::Cancelled);
            return QStringLiteral("pw%1").arg(call);
        };

        QFETCH(Commands::GenerateOutcome, outcome);
        QCOMPARE(Commands::RunGenerateCommand(output,
                                              {QStringLiteral("100"), {Kernel::PassTypeC2, QStringLiteral("#"), false}},
                                              {scripted, make, watcher}),
                 outcome);
        QFETCH(int, lines);
        QCOMPARE(output.text, CountedLines(lines));
        QFETCH(QString, steps);
        QCOMPARE(watcher.steps.join(QLatin1Char(' ')), steps);
        // The watcher is told the amount asked for, also in the rows that stop after 1 or 5 lines.
        QCOMPARE(watcher.watchedTotal, qint64{100});
        QCOMPARE(boxesBeforeClose, 0u);
        QFETCH(QString, boxes);
        QCOMPARE(Kinds(scripted), boxes);
        QVERIFY(madeOffThisThread);
        // What went into the box was prepared on the batch's thread from exactly that text.
        if (lines > 0) {
            // With a stop at call 5 the preparer must have seen those 5 lines and not a text for
            // all 100; had it seen anything else, the box would show one text with the preparation
            // of another.
            QCOMPARE(output.preparation->text, output.text);
            QVERIFY(output.preparation->offOwnerThread);
            QVERIFY(output.tookItsPreparation);
        } else {
            // In the abandoned row nothing may be handed to the box, neither text nor preparation.
            QVERIFY(!output.tookItsPreparation);
        }
    }

    // What the batch's thread throws reaches the caller after the watcher has closed, and
    // nothing goes into the box; the command shows no box of its own for it.
    void failedBatchClosesTheWatcherAndReachesTheCaller()
    {
        TextHolder output;
        output.text = QStringLiteral("old\r\n");
        ScriptedMessageBoxes scripted;
        // The box holds text, so the command asks; the "yes" clears it before the batch starts.
        scripted.QueueAnswers({true});
        InlineWatcher watcher;
        std::atomic<int> calls{0};
        const Commands::PasswordMaker make = [&calls](Kernel::PassType, const QString&) -> QString {
            // Two lines are already made when the third call throws, so the test also shows that
            // lines from a failed batch are not kept.
            if (++calls == 3)
                throw std::runtime_error("the maker failed");
            return QStringLiteral("pw");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Commands::RunGenerateCommand(
                                     output, {QStringLiteral("100"), {Kernel::PassTypeC2, QStringLiteral("#"), false}},
                                     {scripted, make, watcher}));
        // There is no "fill" between the two: the failure skips the filling but not the closing.
        QCOMPARE(watcher.steps.join(QLatin1Char(' ')), QStringLiteral("wait close"));
        // The batch ends at the throw and does not try the other 97 lines.
        QCOMPARE(calls.load(), 3);
        QCOMPARE(output.text, QString());
        QCOMPARE(Kinds(scripted), QStringLiteral("Q"));
    }

    void generatedLinesHaveTheirFormat_data()
    {
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<QString>("lengthText");
        QTest::addColumn<QString>("pattern");
        const QString digestLine = QStringLiteral("([^\\t\\r\\n]*)\\t\\tMD5:\\[([0-9a-f]{32})\\]\\r\\n");
        // \A and \z bind the pattern to the whole text, so {7} means exactly seven lines with
        // nothing before or after them.
        QTest::newRow("random length") << false << "#"
                                       << "\\A(?:([^\\t\\r\\n]+)\\r\\n){7}\\z";
        QTest::newRow("random length with digest") << true << "#"
                                                   << "\\A(?:" + digestLine + "){7}\\z";
        // A length of 0 is valid and gives empty passwords, so each line is just its line break.
        QTest::newRow("length 0") << false << "0"
                                  << "\\A(?:\\r\\n){7}\\z";
        // The digest covers the password alone, without tabs or line break, so each of the seven
        // lines carries the digest of zero bytes.
        QTest::newRow("length 0 with digest")
            << true << "0"
            << QStringLiteral("\\A(?:\\t\\tMD5:\\[%1\\]\\r\\n){7}\\z").arg(QLatin1String(EmptyTextDigest));
    }

    void generatedLinesHaveTheirFormat()
    {
        QFETCH(bool, withDigest);
        QFETCH(QString, lengthText);
        QFETCH(QString, pattern);
        TextHolder output;
        ScriptedMessageBoxes scripted;
        InlineWatcher watcher;
        // The real maker gives random passwords, so the tests can compare the text only with a
        // pattern and not with fixed lines.
        const Commands::PasswordMaker make = Commands::SystemPasswordMaker();
        QCOMPARE(Commands::RunGenerateCommand(output,
                                              {QStringLiteral("7"), {Kernel::PassTypeC2, lengthText, withDigest}},
                                              {scripted, make, watcher}),
                 Commands::GenerateOutcome::Completed);
        QVERIFY2(QRegularExpression(pattern).match(output.text).hasMatch(), qPrintable(output.text));

        // The pattern above proves only that a digest has 32 hex digits; here each one is computed
        // again from the password on its own line.
        if (withDigest) {
            const QRegularExpression line(QStringLiteral("([^\\t\\r\\n]*)\\t\\tMD5:\\[([0-9a-f]{32})\\]\\r\\n"));
            int checked = 0;
            for (auto it = line.globalMatch(output.text); it.hasNext(); ++checked) {
                const auto match = it.next();
                // The type's characters are ASCII, one byte each in any code page.
                QCOMPARE(match.captured(2), ReferenceMd5Hex(match.captured(1).toLatin1()));
            }
            // Without this count a loop that matched no line would check nothing and still pass.
            QCOMPARE(checked, 7);
        }
    }
};

QTEST_GUILESS_MAIN(TestGenerateCommand)
#include "tst_generate_command.moc"
