// SPDX-License-Identifier: MIT
// Exact passwords from scripted draws: alphabets, rules, boundaries, draw order and count.
#include "support/FixedTimeOfDay.h"
#include "support/ScriptedRandomSource.h"

#include "generator/GeneratePassword.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

using Draws = QList<float>;

namespace {

// FixedTimeOfDay hands this to the generator, and VerifySingleReseed expects it back as the seed.
constexpr float Clock = 45296.5f;
// The largest draw below 1: 1 - 2^-24.
constexpr float Max = 0x1.fffffep-1f;

// The draw k / 2^24, as the real source makes it.
constexpr float K(int k) { return static_cast<float>(k) * 0x1p-24f; }
// The neighbouring float towards 0. Together with the boundary itself it shows on which side an
// exact limit falls.
float Below(float x) { return std::nextafter(x, 0.0f); }
float Above(float x) { return std::nextafter(x, 1.0f); }

// Joins whole groups, so Repeat({0, 0, 0}, 3) is nine draws: row, sign and distance for three
// characters.
Draws Repeat(const Draws& draws, int times)
{
    Draws all;
    for (int i = 0; i < times; ++i)
        all += draws;
    return all;
}

// Draws that pick one type-0 character: row 1-3, sign +1/-1, distance 0-2, well inside each bucket.
Draws ChildPick(int row, int sign, int distance)
{
    // Row 2 gives 1.5 / 3 = 0.5, the middle of the second third, and distance 1 likewise. Draws
    // below 0.5 mean plus, so 0.25 and 0.75 stay clear of that limit.
    return {(row - 0.5f) / 3, sign > 0 ? 0.25f : 0.75f, (distance + 0.5f) / 3};
}
// Columns run from 1 to 10: column 3 gives 0.25, the middle of the third tenth.
float StartColumn(int column) { return (column - 0.5f) / 10; }

// Keeps the source next to the password so that its draws and re-seeds can still be inspected
// after the call.
struct Run {
    QString password;
    Testing::ScriptedRandomSource source;
};

void Generate(Run& run, int type, const QString& lengthText)
{
    const Testing::FixedTimeOfDay clock(Clock);
    // The cast lets numbers outside the catalogue through, which the fallback rows depend on.
    run.password = Kernel::GeneratePassword(static_cast<Kernel::PassType>(type), lengthText, run.source, clock);
}

// Empty when the call succeeds; else why it threw, so that a row fails alone and by name.
QString TryGenerate(Run& run, int type, const QString& lengthText)
{
    // An exception leaving a test slot would end the whole run, so it is turned into text. Other
    // exception types still pass through.
    try {
        Generate(run, type, lengthText);
        return {};
    } catch (const std::logic_error& error) {
        return QString::fromUtf8(error.what());
    }
}

// One call re-seeds exactly once, from the clock, before any draw.
void VerifySingleReseed(const Testing::ScriptedRandomSource& source)
{
    // A failed QCOMPARE returns from this helper, so front() is not reached on an empty list. It
    // does not return from the calling slot, which is why the check comes last there.
    QCOMPARE(source.Reseeds().size(), std::size_t{1});
    QCOMPARE(source.Reseeds().front().seed, Clock);
    QCOMPARE(source.Reseeds().front().drawsBefore, std::size_t{0});
}

} // namespace

// scripted feeds a fixed list of draws and compares the exact password, so each row pins down both
// the meaning and the order of the draws. The other slots cover what a single good call can't
// show: re-seeding over several calls on one source, and draws outside the valid range.
class TestGeneratePassword : public QObject {
    Q_OBJECT

private slots:
    void scripted_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("lengthText");
        // The order is part of what is tested: first the length if the text is "#", then the start
        // column for type 0, then the draws of each character in turn.
        QTest::addColumn<Draws>("draws");
        QTest::addColumn<QString>("expected");

        // Type 0: the length (for "#"), the start column, then row, sign, distance per character.
        QTest::newRow("0: start 1, row 1, plus 0") << 0 << "1" << Draws{0, 0, 0, 0} << "q";
        // Each distance counts from the start column 3, not from the previous character: row 1 at
        // 3 is e, row 2 at 4 is f, row 3 at 1 is z, row 1 at 2 is w and row 2 at 5 is g.
        QTest::newRow("0: five mixed characters") << 0 << "5"
                                                  << Draws{StartColumn(3)} + ChildPick(1, +1, 0) + ChildPick(2, +1, 1)
                + ChildPick(3, -1, 2) + ChildPick(1, -1, 1) + ChildPick(2, +1, 2)
                                                  << "efzwg";
        // Start 10 minus 2 is 8: i in row 1 and k in row 2, but row 3 has seven letters, so 8 is
        // pulled back to m.
        QTest::newRow("0: largest draws, start 10 minus 2 clamps row 3")
            << 0 << "3" << Draws{Max, 0, Max, Max, 0.5f, Max, Max, Max, Max, Max} << "ikm";
        QTest::newRow("0: start 10 plus 2 clamps every row")
            << 0 << "3" << Draws{Max, 0, 0, Max, 0.5f, 0, Max, Max, 0, Max} << "plm";
        QTest::newRow("0: start 1 minus 2 clamps every row")
            << 0 << "3" << Draws{0, 0, Max, Max, 0.5f, Max, Max, Max, Max, Max} << "qaz";
        // The draw 0.4 starts at column 5. Just below 0.5 goes one to the right, to y; 0.5 itself
        // goes one to the left, to r.
        QTest::newRow("0: sign just below and at 0.5")
            << 0 << "2" << Draws{0.4f, 0, Below(0.5f), 0.5f, 0, 0.5f, 0.5f} << "yr";
        // 11744051 * 10 / 2^24 lies just below 7, so the column is 7, the letter u. A product
        // rounded to single precision would become 7 and give column 8, the letter i.
        QTest::newRow("0: start column on the exact product") << 0 << "1" << Draws{K(11744051), 0, 0, 0} << "u";
        QTest::newRow("0: # shortest") << 0 << "#" << Draws{0, 0} + Repeat({0, 0, 0}, 3) << "qqq";
        QTest::newRow("0: # longest") << 0 << "#" << Draws{Max, Max} + Repeat({0, 0, 0}, 6) << "pppppp";
        // The draw is 0.5 - 2^-24, so 3 + 4 * draw is just below 5 and the length is 4. Rounded to
        // single precision the sum would be 5 and ask for a fifth character.
        QTest::newRow("0: # length on the exact sum")
            << 0 << "#" << Draws{K(8388607), 0} + Repeat({0, 0, 0.5f}, 4) << "wwww";

        // Type 1: row, position.
        QTest::newRow("1: first of row 1") << 1 << "1" << Draws{0, 0} << "q";
        QTest::newRow("1: last of row 1") << 1 << "1" << Draws{0, Max} << "p";
        QTest::newRow("1: last of row 2") << 1 << "1" << Draws{0.5f, Max} << "l";
        // Row 3 has eight positions in this type: the space and then the seven letters.
        QTest::newRow("1: space opens row 3") << 1 << "1" << Draws{Max, 0} << " ";
        QTest::newRow("1: last of row 3") << 1 << "1" << Draws{Max, Max} << "m";
        // The float nearest to 1/3 is slightly above it, so it already belongs to row 2, while its
        // lower neighbour is still in row 1.
        QTest::newRow("1: row just below and at 1/3") << 1 << "2" << Draws{Below(1.0f / 3), 0, 1.0f / 3, 0} << "qa";
        QTest::newRow("1: row-3 position just below and at 1/8")
            << 1 << "2" << Draws{Max, Below(0.125f), Max, 0.125f} << " z";
        QTest::newRow("1: five positions") << 1 << "5" << Draws{0, 0, 0, 0.1f, 0, 0.2f, 0, 0.3f, 0, 0.4f} << "qwert";
        QTest::newRow("1: # shortest") << 1 << "#" << Draws{0} + Repeat({0, 0}, 5) << "qqqqq";
        QTest::newRow("1: # longest") << 1 << "#" << Draws{Max} + Repeat({Max, Max}, 7) << "mmmmmmm";
        // 3 * draw is 1 - 2^-22, so the sum is just below 6 and must be cut down to 5, not rounded
        // up.
        QTest::newRow("1: # length on the exact sum") << 1 << "#" << Draws{K(5592404)} + Repeat({0, 0}, 5) << "qqqqq";

        // Type 2: choice, character.
        QTest::newRow("2: digit 0") << 2 << "1" << Draws{0, 0} << "0";
        // The first draw chooses digit or letter and the second picks within that set, so Max
        // gives the last digit here and not z.
        QTest::newRow("2: just below 0.3 is a digit") << 2 << "1" << Draws{Below(0.3f), Max} << "9";
        QTest::newRow("2: 0.3 is a letter") << 2 << "1" << Draws{0.3f, 0} << "a";
        QTest::newRow("2: largest draws") << 2 << "1" << Draws{Max, Max} << "z";
        // 9679163 * 26 / 2^24 is just below 15, so the index is 14, the letter o. Single-precision
        // rounding would reach 15 and give p.
        QTest::newRow("2: letter on the exact product") << 2 << "1" << Draws{0.5f, K(9679163)} << "o";
        QTest::newRow("2: 3x reads 3") << 2 << "3x" << Draws{0, 0, 0, 0.5f, 0.5f, 0.5f} << "05n";
        // The length is cut, not rounded: 2.7 gives two characters. A third would ask for draws
        // that the script does not hold.
        QTest::newRow("2: 2.7 reads 2") << 2 << "2.7" << Draws{0, 0.75f, Max, 0} << "7a";
        QTest::newRow("2: 2.5 reads 2") << 2 << "2.5" << Draws{0.5f, 0.25f, 0.1f, 0.25f} << "g2";
        QTest::newRow("2: # shortest") << 2 << "#" << Draws{0} + Repeat({0.5f, 0}, 6) << "aaaaaa";
        QTest::newRow("2: # longest") << 2 << "#" << Draws{Max} + Repeat({0, Max}, 9) << "999999999";
        // 6 + 4 * draw is just below 7 here, so the length stays at the minimum of 6.
        QTest::newRow("2: # length on the exact sum") << 2 << "#" << Draws{K(4194303)} + Repeat({0, 0}, 6) << "000000";

        // Type 3: choice, character.
        QTest::newRow("3: digit 0") << 3 << "1" << Draws{0, 0} << "0";
        QTest::newRow("3: just below 0.2 is a digit") << 3 << "1" << Draws{Below(0.2f), Max} << "9";
        QTest::newRow("3: 0.2 is lower case") << 3 << "1" << Draws{0.2f, 0} << "a";
        // The float 0.8f is slightly larger than the double 0.8, so a comparison in double
        // precision would turn this z into Z. The limit itself counts as lower case.
        QTest::newRow("3: single-precision 0.8 is lower case") << 3 << "1" << Draws{0.8f, Max} << "z";
        QTest::newRow("3: just above 0.8 is upper case") << 3 << "1" << Draws{Above(0.8f), 0} << "A";
        QTest::newRow("3: largest draws") << 3 << "1" << Draws{Max, Max} << "Z";
        QTest::newRow("3: letter on the exact product") << 3 << "1" << Draws{0.5f, K(9679163)} << "o";
        QTest::newRow("3: # shortest") << 3 << "#" << Draws{0} + Repeat({0.5f, 0}, 6) << "aaaaaa";
        QTest::newRow("3: # longest") << 3 << "#" << Draws{Max} + Repeat({Max, Max}, 9) << "ZZZZZZZZZ";

        // Type 4: one draw per character.
        QTest::newRow("4: space") << 4 << "1" << Draws{0} << " ";
        QTest::newRow("4: largest draw is the curly bracket") << 4 << "1" << Draws{Max} << "}";
        // There are 94 codes, from 32 to 125. 8567089 * 94 / 2^24 is just below 48, which gives 32
        // + 47 = 79, the letter O; the next possible draw passes 48 and gives P.
        QTest::newRow("4: just below a code boundary") << 4 << "1" << Draws{K(8567089)} << "O";
        QTest::newRow("4: at a code boundary") << 4 << "1" << Draws{K(8567090)} << "P";
        QTest::newRow("4: # shortest") << 4 << "#" << Draws{0} + Repeat({0}, 8) << QString(8, u' ');
        QTest::newRow("4: # longest") << 4 << "#" << Draws{Max} + Repeat({Max}, 13) << QString(13, u'}');
        QTest::newRow("4: # length on the exact sum")
            << 4 << "#" << Draws{K(2796202)} + Repeat({0}, 8) << QString(8, u' ');
        // 6 * draw is just below 5, so the length is 8 + 4 = 12. A product rounded to 5 would give
        // the maximum, 13.
        QTest::newRow("4: # length on the exact product")
            << 4 << "#" << Draws{K(13981013)} + Repeat({0.5f}, 12) << QString(12, u'O');
        // A length given as a number is not held to the 8 to 13 characters that "#" can give.
        QTest::newRow("4: 128") << 4 << "128" << Repeat({0.5f}, 128) << QString(128, u'O');

        // Type 5: one draw per character.
        QTest::newRow("5: digit 0") << 5 << "1" << Draws{0} << "0";
        QTest::newRow("5: largest draw") << 5 << "1" << Draws{Max} << "9";
        // 11744051 * 10 / 2^24 is just below 7, so the digit is 6; the next draw up, in the row
        // below, is the first to give 7.
        QTest::newRow("5: just below a digit boundary") << 5 << "1" << Draws{K(11744051)} << "6";
        QTest::newRow("5: at a digit boundary") << 5 << "1" << Draws{K(11744052)} << "7";
        QTest::newRow("5: 12a reads 12") << 5 << "12a" << Repeat({0.35f}, 12) << QString(12, u'3');
        QTest::newRow("5: # shortest") << 5 << "#" << Draws{0} + Repeat({0}, 6) << "000000";
        QTest::newRow("5: # longest") << 5 << "#" << Draws{Max} + Repeat({Max}, 11) << QString(11, u'9');
        QTest::newRow("5: # length on the exact sum") << 5 << "#" << Draws{K(2796202)} + Repeat({0}, 6) << "000000";

        // Type 0's clamping to the row: the start column, then one character's row, sign and
        // distance.
        const auto clamped = [](const char* name, int start, int row, int sign, int distance, const char* expected) {
            // The length is the fixed text "1", so no length draw comes before the start column.
            // addRow formats the row name, which newRow does not do.
            QTest::addRow("0 clamp, %s", name)
                << 0 << QString("1") << Draws{StartColumn(start)} + ChildPick(row, sign, distance) << QString(expected);
        };
        clamped("row 1: 1 - 2", 1, 1, -1, 2, "q");
        clamped("row 1: 1 - 1", 1, 1, -1, 1, "q");
        clamped("row 1: 2 - 2", 2, 1, -1, 2, "q");
        clamped("row 1: 3 - 2, no clamp", 3, 1, -1, 2, "q");
        clamped("row 1: 8 + 2, no clamp", 8, 1, +1, 2, "p");
        clamped("row 1: 9 + 2", 9, 1, +1, 2, "p");
        clamped("row 1: 10 + 1", 10, 1, +1, 1, "p");
        clamped("row 2: 1 - 2", 1, 2, -1, 2, "a");
        clamped("row 2: 8 + 1, no clamp", 8, 2, +1, 1, "l");
        // Row 2 has nine letters, so start column 10 is already past its end and is pulled back to
        // 9 even at distance 0.
        clamped("row 2: 10 + 0", 10, 2, +1, 0, "l");
        clamped("row 2: 10 - 1, no clamp", 10, 2, -1, 1, "l");
        // The distance is taken off before the clamp: 10 - 2 = 8 is k. Clamping the start to 9
        // first would give 7, the letter j.
        clamped("row 2: 10 - 2", 10, 2, -1, 2, "k");
        clamped("row 3: 1 - 2", 1, 3, -1, 2, "z");
        clamped("row 3: 5 + 1", 5, 3, +1, 1, "n");
        clamped("row 3: 5 + 2, no clamp", 5, 3, +1, 2, "m");
        clamped("row 3: 6 + 2", 6, 3, +1, 2, "m");
        // From start column 9 or 10 every row-3 character is its last letter.
        for (int start : {9, 10})
            for (int sign : {+1, -1})
                for (int distance : {0, 1, 2})
                    QTest::addRow("0 clamp, row 3: %d %c %d", start, sign > 0 ? '+' : '-', distance)
                        << 0 << QString("1") << Draws{StartColumn(start)} + ChildPick(3, sign, distance)
                        << QString("m");

        // The empty password: no length is drawn; type 0 still draws its start column, the
        // others draw nothing.
        for (int type = 0; type <= 5; ++type)
            for (const char* text : {"", "0", "0.99", "-3", "abc", " #", "# ", "##", "#5"})
                QTest::addRow("%d empty: \"%s\"", type, text)
                    << type << QString(text) << (type == 0 ? Draws{0.5f} : Draws{}) << QString();

        // A type outside the catalogue: the fallback text from an empty script, so any draw
        // would throw.
        QTest::newRow("fallback -1, #") << -1 << "#" << Draws{} << "$Null$-> -1\t#";
        // The text is built from the type number, a tab and the length text as passed; "#" is not
        // turned into a length here.
        QTest::newRow("fallback 6, #") << 6 << "#" << Draws{} << "$Null$-> 6\t#";
        QTest::newRow("fallback 6, 5") << 6 << "5" << Draws{} << "$Null$-> 6\t5";
        QTest::newRow("fallback 7, empty") << 7 << "" << Draws{} << "$Null$-> 7\t";
        QTest::newRow("fallback 1000, text kept as is") << 1000 << " # x" << Draws{} << "$Null$-> 1000\t # x";
        QTest::newRow("fallback largest") << 32767 << "128" << Draws{} << "$Null$-> 32767\t128";
        QTest::newRow("fallback smallest") << -32768 << "#" << Draws{} << "$Null$-> -32768\t#";
    }

    // The script holds exactly the draws the password needs, so the count is checked too, and
    // the call re-seeds once, before any draw.
    void scripted()
    {
        QFETCH(int, type);
        QFETCH(QString, lengthText);
        QFETCH(Draws, draws);
        QFETCH(QString, expected);

        Run run{{}, Testing::ScriptedRandomSource({draws.begin(), draws.end()})};
        const QString error = TryGenerate(run, type, lengthText);
        // This comes before the password check because a call that threw leaves the password
        // empty, which the rows expecting an empty one would take for a match.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(run.password, expected);
        // Too many draws throw, but too few would go unnoticed without this comparison.
        QCOMPARE(run.source.DrawCount(), run.source.ScriptSize());
        VerifySingleReseed(run.source);
    }

    void everyCallReseedsOnce()
    {
        // Four draws for three calls: two for the first, none for the fallback and two for the
        // last.
        Testing::ScriptedRandomSource source({0.5f, 0.5f, 0.25f, 0.75f});
        Testing::FixedTimeOfDay clock(10.0f);
        Kernel::GeneratePassword(Kernel::PassTypeC2, "2", source, clock);
        // The clock changes before each call, so the recorded seed tells which call made the
        // re-seed.
        clock.Set(11.0f);
        Kernel::GeneratePassword(-1, "#", source, clock);
        clock.Set(12.0f);
        Kernel::GeneratePassword(Kernel::PassTypeNumbers, "2", source, clock);

        const auto& reseeds = source.Reseeds();
        QCOMPARE(reseeds.size(), std::size_t{3});
        QCOMPARE(reseeds[0].seed, 10.0f);
        QCOMPARE(reseeds[0].drawsBefore, std::size_t{0});
        QCOMPARE(reseeds[1].seed, 11.0f);
        QCOMPARE(reseeds[1].drawsBefore, std::size_t{2});
        QCOMPARE(reseeds[2].seed, 12.0f);
        // Still 2, because the call in between re-seeded without drawing.
        QCOMPARE(reseeds[2].drawsBefore, std::size_t{2});
        QCOMPARE(source.DrawCount(), std::size_t{4});
    }

    void brokenSourceThrows_data()
    {
        QTest::addColumn<float>("draw");
        QTest::newRow("1") << 1.0f;
        QTest::newRow("above 1") << 1.5f;
        // Cut to an integer this would become index 0 and look valid, so the draw itself has to be
        // checked, not the index.
        QTest::newRow("negative") << -0x1p-30f;
        // Comparisons with NaN are false, so a test for "below 0 or at least 1" would let it pass;
        // the check has to ask whether the draw is inside the range.
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
    }

    // A draw outside [0, 1) would index past an alphabet; it is refused, not used.
    void brokenSourceThrows()
    {
        QFETCH(float, draw);
        for (int type = 0; type <= 5; ++type) {
            Run run{{}, Testing::ScriptedRandomSource(std::vector<float>(4, draw))};
            // Generate is called directly because TryGenerate would swallow the exception the
            // macro waits for. With "#" the length itself is drawn, so each of the six types meets
            // a bad draw.
            QVERIFY_THROWS_EXCEPTION(std::logic_error, Generate(run, type, "#"));
        }
    }
};

QTEST_APPLESS_MAIN(TestGeneratePassword)
#include "tst_generate_password.moc"
