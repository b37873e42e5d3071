// The window's commands without a window: caption, amount, output lines, batch, Generate, length cap.
#include "support/ScriptedMessageBoxes.h"

#include "digest/Md5Hex.h"
#include "generator/PassType.h"
#include "platform/ChaChaRandomSource.h"
#include "ui/Caption.h"
#include "ui/GenerateBatch.h"
#include "ui/GenerateCommand.h"
#include "ui/OutputLine.h"
#include "ui/OutputText.h"
#include "ui/ParseAmount.h"
#include "ui/PassLenCap.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using Testing::ScriptedMessageBoxes;

// Checks what the Generate button does without opening a window, from the small text functions up
// to the whole command. RunGenerateCommand is given an output holder, scripted message boxes and a
// password maker, and the tests then compare its outcome, the text left behind and the boxes
// shown. Most tests use a maker that numbers its passwords, so the expected output is known
// exactly; one uses the real generator and matches patterns instead. The two enums are declared as
// metatypes so that the data tables can hold them as columns.
Q_DECLARE_METATYPE(Ui::AmountProblem)
Q_DECLARE_METATYPE(Ui::GenerateOutcome)

namespace {

// The MD5 of a text of no characters, written out rather than computed, so rows that use it also
// check Md5Hex itself.
constexpr const char* EmptyTextDigest = "d41d8cd98f00b204e9800998ecf8427e";

// A generator that numbers its passwords and remembers what it was asked for.
struct CountingMaker {
    int calls = 0;
    // Stays -1 until the first call records the type it was given.
    Kernel::PassType lastType = -1;
    QString lastLength;

    // The returned callable points back to this object, so the CountingMaker must outlive it and
    // must not be moved meanwhile.
    Ui::PasswordMaker Maker()
    {
        return [this](Kernel::PassType type, const QString& length) {
            // Counted before the name is built, so the first password is pw1, which is where
            // CountedLines starts too.
            ++calls;
            lastType = type;
            lastLength = length;
            return QStringLiteral("pw%1").arg(calls);
        };
    }
};

// The text a batch without digests must produce from a fresh CountingMaker: 2 gives
// "pw1\r\npw2\r\n", and 0 gives an empty text. The last line ends in a break as well.
QString CountedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("pw%1\r\n").arg(i);
    return text;
}

// Stands in for the output box. The count of writes tells a box left alone from one rewritten with
// the same text; a test that fills `text` directly does not raise it.
struct TextHolder final : Ui::OutputText {
    QString text;
    int writes = 0;
    QString Text() const override { return text; }
    void SetText(const QString& t) override
    {
        text = t;
        ++writes;
    }
};

// Stops the batch once `stopAt` lines are made.
struct StoppingProgress final : Ui::BatchProgress {
    qint64 stopAt;
    qint64 lastTotal = -1;
    explicit StoppingProgress(qint64 stop) : stopAt(stop) {}
    bool Advance(qint64 done, qint64 total) override
    {
        lastTotal = total;
        // False asks the batch to stop. With stopAt 3, a done of 2 goes on and a done of 3 stops,
        // so three lines remain.
        return done < stopAt;
    }
};

// Turns the boxes shown into one letter each, in order, so a single comparison checks both their
// kinds and their sequence: "QI" is a question followed by an information box. A kind that is
// neither of these two reads as W.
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

} // namespace

// Qt Test runs a slot once for each row of the _data slot that bears its name. The class has no
// fields, so the rows build their own helpers and pass nothing on to one another.
class TestGenerateLogic : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other slots, and a failure here keeps them from running. The random source
    // is prepared for the whole process, not for one test.
    void initTestCase() { QVERIFY(Platform::PrepareProcessRandomSource()); }

    void buildCaption_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("caption");
        // The revision goes into the fourth place, behind a fixed 0: 1, 0 and 8 become 1.0.0.8.
        QTest::newRow("this version") << 1 << 0 << 8 << "Password generator 1.0.0.8";
        QTest::newRow("third part stays 0") << 2 << 15 << 120 << "Password generator 2.15.0.120";
        QTest::newRow("zeros") << 0 << 0 << 0 << "Password generator 0.0.0.0";
        // 32767 is the largest value the 16-bit parameters hold; a larger number in the table
        // would be changed by the casts in the test.
        QTest::newRow("largest") << 32767 << 32767 << 32767 << "Password generator 32767.32767.0.32767";
    }
    void buildCaption()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, caption);
        QCOMPARE(Ui::BuildCaption(QStringLiteral("Password generator"), static_cast<std::int16_t>(major),
                                  static_cast<std::int16_t>(minor), static_cast<std::int16_t>(revision)),
                 caption);
    }

    // What the amount accepts, pinned per locale.
    void parseAmount_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ui::AmountProblem>("problem");
        QTest::addColumn<double>("amount");
        // The locales are named rather than taken from the system, so these rows give the same
        // results on any machine.
        const QLocale c = QLocale::c();
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale fr(QLocale::French, QLocale::France);
        using P = Ui::AmountProblem;
        QTest::newRow("plain") << c << "5" << P::None << 5.0;
        QTest::newRow("zero") << c << "0" << P::None << 0.0;
        // A fraction below one is accepted and becomes 0; it is not refused.
        QTest::newRow("fraction below one") << c << "0.9" << P::None << 0.0;
        QTest::newRow("fraction rounds down") << c << "2.9" << P::None << 2.0;
        QTest::newRow("negative whole") << c << "-3" << P::None << 3.0;
        // The order matters: the absolute value 2.5 rounds down to 2, while rounding -2.5 down
        // first would give -3 and then 3.
        QTest::newRow("abs before floor") << c << "-2.5" << P::None << 2.0;
        QTest::newRow("negative zero") << c << "-0" << P::None << 0.0;
        QTest::newRow("plus sign") << c << "+7" << P::None << 7.0;
        QTest::newRow("blanks around") << c << " \t12 " << P::None << 12.0;
        QTest::newRow("leading zeros") << c << "0005" << P::None << 5.0;
        QTest::newRow("grouping") << c << "1,000" << P::None << 1000.0;
        QTest::newRow("exponent") << c << "1e3" << P::None << 1000.0;
        QTest::newRow("bare fraction") << c << ".5" << P::None << 0.0;
        QTest::newRow("at the limit") << c << "1000000" << P::None << 1000000.0;
        // The limit applies to the rounded amount: -1000000.9 becomes 1000000.9, then 1000000,
        // which is just allowed.
        QTest::newRow("negative at the limit") << c << "-1000000.9" << P::None << 1000000.0;
        // A refused amount carries the value 0, so the problem has to be read to tell it from an
        // accepted zero.
        QTest::newRow("above the limit") << c << "1000001" << P::AboveLimit << 0.0;
        QTest::newRow("negative above the limit") << c << "-1000001" << P::AboveLimit << 0.0;
        // 1e300 still fits in a double and is therefore a number above the limit, whereas 1e400
        // further down does not fit and counts as no number.
        QTest::newRow("huge") << c << "1e300" << P::AboveLimit << 0.0;
        QTest::newRow("letters") << c << "abc" << P::NotANumber << 0.0;
        QTest::newRow("empty") << c << "" << P::NotANumber << 0.0;
        QTest::newRow("blank") << c << "  " << P::NotANumber << 0.0;
        QTest::newRow("trailing letters") << c << "5abc" << P::NotANumber << 0.0;
        QTest::newRow("beyond a double") << c << "1e400" << P::NotANumber << 0.0;
        // Too small for a double, this is refused instead of being taken as 0.
        QTest::newRow("below a double") << c << "1e-400" << P::NotANumber << 0.0;
        QTest::newRow("infinity") << c << "inf" << P::NotANumber << 0.0;
        QTest::newRow("not a number") << c << "nan" << P::NotANumber << 0.0;
        QTest::newRow("hexadecimal") << c << "0x10" << P::NotANumber << 0.0;
        QTest::newRow("two signs") << c << "+-5" << P::NotANumber << 0.0;
        // A grouping comma must be followed by three digits, so this is read neither as 100 nor as
        // 1.
        QTest::newRow("misplaced grouping") << c << "1,00" << P::NotANumber << 0.0;
        QTest::newRow("de decimal comma") << de << "2,9" << P::None << 2.0;
        QTest::newRow("de point groups") << de << "1.000" << P::None << 1000.0;
        // In German the point groups digits, and a single digit after it makes no group; the text
        // is refused rather than read as 2.9 or 29.
        QTest::newRow("de point as decimal") << de << "2.9" << P::NotANumber << 0.0;
        QTest::newRow("fr space groups") << fr << "1 000" << P::None << 1000.0;
    }
    void parseAmount()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(Ui::AmountProblem, problem);
        QFETCH(double, amount);
        const Ui::ParsedAmount parsed = Ui::ParseAmount(text, locale);
        QCOMPARE(parsed.problem, problem);
        // ok() must agree with the problem field, since callers may look at either.
        QCOMPARE(parsed.ok(), problem == Ui::AmountProblem::None);
        QCOMPARE(parsed.value, amount);
    }

    void formatOutputLine_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<QString>("line");
        // Builds the expected line with Md5Hex itself, so the rows using it check the layout and
        // which text is hashed, not the digest algorithm.
        const auto digested = [](const QString& p) {
            return p + QStringLiteral("\t\tMD5:[") + MD5_core::Md5Hex(p) + QStringLiteral("]\r\n");
        };
        QTest::newRow("plain") << "Ab3$" << false << "Ab3$\r\n";
        // An empty password still takes up a line, consisting of the break alone.
        QTest::newRow("empty") << "" << false << "\r\n";
        QTest::newRow("empty with digest") << "" << true
                                           << QStringLiteral("\t\tMD5:[%1]\r\n").arg(QLatin1String(EmptyTextDigest));
        QTest::newRow("with digest") << "Ab3$" << true << digested(QStringLiteral("Ab3$"));
        // Nothing in a password is escaped, quoted or trimmed.
        QTest::newRow("odd characters kept") << " a\t\"b\\ " << false << " a\t\"b\\ \r\n";
        // The digest is taken of the password as it stands, outer blanks included.
        QTest::newRow("odd characters with digest") << " a\t\"b\\ " << true << digested(QStringLiteral(" a\t\"b\\ "));
    }
    void formatOutputLine()
    {
        QFETCH(QString, password);
        QFETCH(bool, withDigest);
        QFETCH(QString, line);
        QCOMPARE(Ui::FormatOutputLine(password, withDigest), line);
    }

    void batchOfZeroCallsNothing()
    {
        CountingMaker maker;
        // The digest is switched on here to show that an amount of 0 adds nothing at all, not even
        // an empty line with its digest.
        const Ui::BatchResult result =
            Ui::GenerateBatch(QStringLiteral("kept\r\n"), 0, Kernel::PassTypeC2, QStringLiteral("#"), true, maker.Maker());
        QCOMPARE(result.text, QStringLiteral("kept\r\n"));
        QCOMPARE(result.lines, 0);
        QVERIFY(!result.cancelled);
        QCOMPARE(maker.calls, 0);
    }

    void batchAppendsOneLinePerCall()
    {
        CountingMaker maker;
        // The text passed in is kept as the start of the result. The length "12a" is no plain
        // number on purpose: it must reach the maker as typed.
        const Ui::BatchResult result = Ui::GenerateBatch(QStringLiteral("kept\r\n"), 4, Kernel::PassTypeNumbers,
                                                         QStringLiteral("12a"), false, maker.Maker());
        QCOMPARE(result.text, QStringLiteral("kept\r\n") + CountedLines(4));
        QCOMPARE(result.lines, 4);
        QCOMPARE(maker.calls, 4);
        QCOMPARE(maker.lastType, Kernel::PassTypeNumbers);
        QCOMPARE(maker.lastLength, QStringLiteral("12a"));
    }

    void batchStopsWhenProgressSaysSo()
    {
        CountingMaker maker;
        StoppingProgress progress(3);
        // Ten lines are asked for and progress stops the batch at three. The lines already made
        // are returned, and no fourth password is requested.
        const Ui::BatchResult result =
            Ui::GenerateBatch(QString(), 10, Kernel::PassTypeC2, QStringLiteral("#"), false, maker.Maker(), &progress);
        QVERIFY(result.cancelled);
        QCOMPARE(result.lines, 3);
        QCOMPARE(maker.calls, 3);
        // The total reported is the amount asked for, not the number of lines made.
        QCOMPARE(progress.lastTotal, 10);
        QCOMPARE(result.text, CountedLines(3));
    }

    void batchRefusesAnAmountThatIsNotWhole_data()
    {
        QTest::addColumn<double>("amount");
        // GenerateBatch expects an amount already made whole and positive, as ParseAmount delivers
        // it, and throws on others instead of rounding them.
        QTest::newRow("negative") << -1.0;
        QTest::newRow("fraction") << 2.5;
        // NaN compares false with every number, so a check such as amount < 0 alone would let it
        // through.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    void batchRefusesAnAmountThatIsNotWhole()
    {
        QFETCH(double, amount);
        CountingMaker maker;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Ui::GenerateBatch(QString(), amount, Kernel::PassTypeC2,
                                                                          QStringLiteral("#"), false, maker.Maker()));
        // The refusal comes before the first password is made.
        QCOMPARE(maker.calls, 0);
    }

    // The Click of Command1 on an empty box, by amount text.
    void generateByAmount_data()
    {
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<Ui::GenerateOutcome>("outcome");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("says");
        using O = Ui::GenerateOutcome;
        const QString complete = QString::fromLatin1(Ui::CompleteText);
        // An amount of zero is no error: the command completes, leaves the box empty and still
        // shows the completion message.
        QTest::newRow("0") << Local(0) << O::Completed << 0 << "I" << complete;
        QTest::newRow("0.9") << Local(0.9) << O::Completed << 0 << "I" << complete;
        // The command takes no locale from the test, so fractions are written through Local; a
        // fixed "2.9" would be refused on a German system.
        QTest::newRow("2.9") << Local(2.9) << O::Completed << 2 << "I" << complete;
        QTest::newRow("-3") << Local(-3) << O::Completed << 3 << "I" << complete;
        QTest::newRow("-2.5") << Local(-2.5) << O::Completed << 2 << "I" << complete;
        QTest::newRow("abc") << "abc" << O::AmountRefused << 0 << "W" << "not a number";
        QTest::newRow("empty") << "" << O::AmountRefused << 0 << "W" << "not a number";
        QTest::newRow("1e400") << "1e400" << O::AmountRefused << 0 << "W" << "not a number";
        QTest::newRow("1000001") << Local(1000001) << O::AmountRefused << 0 << "W" << "more than";
        // The warning must quote a long input cut short, with x's running into three dots and the
        // closing quote. Quoting all 5000 characters would fail this row.
        QTest::newRow("a page of text") << QString(5000, QLatin1Char('x')) << O::AmountRefused << 0 << "W"
                                        << QString(40, QLatin1Char('x')) + QStringLiteral("...\"");
    }
    void generateByAmount()
    {
        QFETCH(QString, amountText);
        QFETCH(Ui::GenerateOutcome, outcome);
        QFETCH(int, lines);
        QFETCH(QString, boxes);
        TextHolder output;
        ScriptedMessageBoxes scripted;
        CountingMaker maker;
        const Ui::PasswordMaker make = maker.Maker();
        const Ui::GenerateSettings settings{amountText, Kernel::PassTypeC2, QStringLiteral("#"), false};

        // The output starts empty, so no question comes first and one box is expected in each row.
        QCOMPARE(Ui::RunGenerateCommand(output, settings, {scripted, nullptr, make}), outcome);
        QCOMPARE(Kinds(scripted), boxes);
        // In the refused rows lines is 0, so this also shows that the maker is not called for a
        // bad amount.
        QCOMPARE(maker.calls, lines);
        QCOMPARE(output.text, CountedLines(lines));
        QFETCH(QString, says);
        // back() needs at least one box. The comparison of the kinds above ends the test if none
        // was shown.
        const auto& last = scripted.ShownBoxes().back();
        QVERIFY2(last.text.contains(says), qPrintable(last.text));
        if (outcome == Ui::GenerateOutcome::Completed) {
            QCOMPARE(last.title, QString::fromLatin1(Ui::CompleteTitle));
            QCOMPARE(last.text, QString::fromLatin1(Ui::CompleteText));
        } else {
            // The warning also says what is accepted, naming the limit.
            QCOMPARE(last.title, QString::fromLatin1(Ui::AmountRefusedTitle));
            // The limit is looked for as the system locale writes it, digit grouping included.
            QVERIFY2(last.text.contains(QLocale::system().toString(1000000)), qPrintable(last.text));
        }
    }

    // The Click of Command1 on a box that holds something.
    void generateAsksFirst_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<Ui::GenerateOutcome>("outcome");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("boxes");
        using O = Ui::GenerateOutcome;
        const QString old = QStringLiteral("old1\r\nold2\r\n");
        QTest::newRow("no keeps all") << old << false << "2" << O::Declined << old << "Q";
        // The new lines replace the old text rather than following it, unlike GenerateBatch, which
        // appends to what it is given.
        QTest::newRow("yes replaces") << old << true << "2" << O::Completed << CountedLines(2) << "QI";
        // A box holding just a line break counts as filled, so its content must not be trimmed
        // before deciding whether to ask.
        QTest::newRow("lone line break asks") << "\r\n" << false << "2" << O::Declined << "\r\n" << "Q";
        QTest::newRow("lone LF asks") << "\n" << true << "1" << O::Completed << CountedLines(1) << "QI";
        QTest::newRow("yes then zero leaves it empty") << old << true << "0" << O::Completed << "" << "QI";
        // The box is cleared on Yes, before the amount is judged, so a refused amount leaves it
        // empty and does not bring the old text back.
        QTest::newRow("yes then bad amount leaves it empty") << old << true << "abc" << O::AmountRefused << ""
                                                              << "QW";
        // After No the amount is not even judged: "abc" brings up no warning, only the question.
        QTest::newRow("no skips the amount") << old << false << "abc" << O::Declined << old << "Q";
    }
    void generateAsksFirst()
    {
        QFETCH(QString, before);
        QFETCH(bool, yes);
        QFETCH(QString, amountText);
        QFETCH(Ui::GenerateOutcome, outcome);
        QFETCH(QString, after);
        QFETCH(QString, boxes);
        TextHolder output;
        output.text = before;
        ScriptedMessageBoxes scripted;
        // One answer is enough, because the command asks a single question.
        scripted.QueueAnswers({yes});
        CountingMaker maker;
        const Ui::PasswordMaker make = maker.Maker();

        QCOMPARE(Ui::RunGenerateCommand(output, {amountText, Kernel::PassTypeC2, QStringLiteral("#"), false},
                                        {scripted, nullptr, make}),
                 outcome);
        QCOMPARE(output.text, after);
        QCOMPARE(Kinds(scripted), boxes);
        // The question has to be the first box; front() is valid here because the kinds compared
        // above are not empty.
        QCOMPARE(scripted.ShownBoxes().front().title, QString::fromLatin1(Ui::ConfirmClearTitle));
        QCOMPARE(scripted.ShownBoxes().front().text, QString::fromLatin1(Ui::ConfirmClearText));
        // Comparing the text would not notice the old content being written back, so the writes
        // are counted too.
        if (!yes)
            QCOMPARE(output.writes, 0);
    }

    void generateCancelledKeepsLinesSoFar()
    {
        TextHolder output;
        ScriptedMessageBoxes scripted;
        CountingMaker maker;
        const Ui::PasswordMaker make = maker.Maker();
        // Stops after 4 of the 100 lines. They stay in the output, and neither a completion
        // message nor a warning follows.
        StoppingProgress progress(4);
        QCOMPARE(Ui::RunGenerateCommand(output, {QStringLiteral("100"), Kernel::PassTypeC2, QStringLiteral("#"), false},
                                        {scripted, nullptr, make, &progress}),
                 Ui::GenerateOutcome::Cancelled);
        QCOMPARE(output.text, CountedLines(4));
        QCOMPARE(Kinds(scripted), QString());
    }

    // The real generator and digest: each line whole against one anchored pattern.
    void generatedLinesHaveTheirFormat_data()
    {
        QTest::addColumn<bool>("withDigest");
        QTest::addColumn<QString>("lengthText");
        QTest::addColumn<QString>("pattern");
        // One digested line: a password free of tabs and breaks, two tabs, then 32 lowercase
        // hexadecimal digits in brackets. The password may be empty here.
        const QString digestLine = QStringLiteral("([^\\t\\r\\n]*)\\t\\tMD5:\\[([0-9a-f]{32})\\]\\r\\n");
        // The plus demands at least one character, so a random length must not come out as 0. With
        // {7} between \A and \z, an eighth line or stray text fails the match.
        QTest::newRow("random length") << false << "#" << "\\A(?:([^\\t\\r\\n]+)\\r\\n){7}\\z";
        QTest::newRow("random length with digest") << true << "#" << "\\A(?:" + digestLine + "){7}\\z";
        // Length 0 gives empty passwords, yet seven lines are still written.
        QTest::newRow("length 0") << false << "0" << "\\A(?:\\r\\n){7}\\z";
        QTest::newRow("length 0 with digest") << true << "0"
                                              << QStringLiteral("\\A(?:\\t\\tMD5:\\[%1\\]\\r\\n){7}\\z")
                                                     .arg(QLatin1String(EmptyTextDigest));
    }
    void generatedLinesHaveTheirFormat()
    {
        QFETCH(bool, withDigest);
        QFETCH(QString, lengthText);
        QFETCH(QString, pattern);
        TextHolder output;
        ScriptedMessageBoxes scripted;
        // The real maker, so the passwords differ from run to run and only their form can be
        // checked.
        const Ui::PasswordMaker make = Ui::SystemPasswordMaker();
        QCOMPARE(Ui::RunGenerateCommand(output, {QStringLiteral("7"), Kernel::PassTypeC2, lengthText, withDigest},
                                        {scripted, nullptr, make}),
                 Ui::GenerateOutcome::Completed);
        QVERIFY2(QRegularExpression(pattern).match(output.text).hasMatch(), qPrintable(output.text));

        if (withDigest) {
            // A group repeated by {7} keeps only its last match, so the lines are matched again
            // one by one to reach each password and its digest.
            const QRegularExpression line(QStringLiteral("([^\\t\\r\\n]*)\\t\\tMD5:\\[([0-9a-f]{32})\\]\\r\\n"));
            int checked = 0;
            for (auto it = line.globalMatch(output.text); it.hasNext(); ++checked) {
                const auto match = it.next();
                // Recomputes the digest from the password shown on the same line, which catches a
                // digest that belongs to another password.
                QCOMPARE(match.captured(2), MD5_core::Md5Hex(match.captured(1)));
            }
            // Without this count, a pattern that matched nothing would let the loop pass without
            // comparing anything.
            QCOMPARE(checked, 7);
        }
    }

    void capPassLen_data()
    {
        // The text comes back unchanged unless the number it starts with is above 128, in which
        // case it becomes "128".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capped");
        QTest::newRow("129") << "129" << "128";
        QTest::newRow("999") << "999" << "128";
        QTest::newRow("fraction above") << "128.5" << "128";
        // Only the leading number decides: "200x" is capped and loses its letter, while "12a" and
        // "a999" below stay as typed.
        QTest::newRow("number then letters above") << "200x" << "128";
        QTest::newRow("the limit") << "128" << "128";
        QTest::newRow("100") << "100" << "100";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("negative") << "-99" << "-99";
        QTest::newRow("hash") << "#" << "#";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("number then letter") << "12a" << "12a";
        QTest::newRow("no leading number") << "a999" << "a999";
    }
    void capPassLen()
    {
        QFETCH(QString, text);
        QFETCH(QString, capped);
        QCOMPARE(Ui::CapPassLen(text), capped);
        // Capping what the cap wrote changes nothing, so the nested change ends at once.
        QCOMPARE(Ui::CapPassLen(Ui::CapPassLen(text)), capped);
    }
};

// Starts a QCoreApplication without a GUI, so no display is needed; the code under test must
// therefore not create a widget on these paths.
QTEST_GUILESS_MAIN(TestGenerateLogic)
#include "tst_generate_logic.moc"
