// SPDX-License-Identifier: MIT
// The output box's selection model without a window: keys as the platform binds them turned
// into caret moves by character, word, line and page; the word and the line that a double and
// a triple click take; drags by characters, words and lines. Offsets are worked by hand.
#include "ui/LineGeometry.h"
#include "ui/LineIndex.h"
#include "ui/OutputBoxFont.h"
#include "ui/OutputBoxKeys.h"
#include "ui/OutputSelection.h"

#include <QKeyEvent>
#include <QTest>

#include <optional>

// The test data tables store each cell through Qt's meta-type system, so the unit and the optional
// command are declared to it here, at global scope, before a column of either type is added.
Q_DECLARE_METATYPE(Gui::SelectionUnit)
Q_DECLARE_METATYPE(std::optional<Gui::KeyCommand>)

namespace {

// The pieces that the box puts together, over one text, in the box's font.
struct Model {
    // The line index is built from the member `text`, not from the parameter. The font is set in
    // the body, before a test can ask the geometry for a caret move.
    explicit Model(const QString& content) : text(content), lines(text) { geometry.SetFont(Gui::MakeOutputFont()); }
    // Start and End are in text order whichever way the selection was made, so the length is not
    // negative. A drag from 7 up to 2 in "abc\r\ndef\r\n" gives mid(2, 5), "c\r\nde".
    QString Selected() const { return text.mid(selection.Start(), selection.End() - selection.Start()); }

    // Members are initialised in the order they are declared: the index needs the text, and the
    // geometry and the selection need both. Moving `text` or `lines` down would hand the others
    // objects not yet constructed.
    QString text;
    Gui::LineIndex lines;
    Gui::LineGeometry geometry{text, lines};
    Gui::OutputSelection selection{text, lines};
};

// The page height handed to each move, since there is no window to measure. From offset 0 of
// "a\r\nb\r\nc\r\nd\r\ne", Page Down goes three lines down, to "d" at 9.
constexpr qsizetype PageLines = 3;

// Two lines, the first with 32 digits in its brackets and the second with two. The caret and the
// word tables both count offsets into this text, so a character added or removed shifts the
// expected values after it.
const QString Digested = QStringLiteral("k9#Qv2!xLm\t\tMD5:[0123456789abcdef0123456789abcdef]\r\nzz\t\tMD5:[ab]\r\n");

} // namespace

// Qt Test pairs each slot with the `_data` slot of the same name and runs it once per row. The
// caret, word and drag tests build a new Model for each run, so no selection or remembered column
// passes from one row to the next.
class TestOutputSelection : public QObject {
    Q_OBJECT

private slots:
    // What each key is bound to; the platform's standard bindings decide, as in Qt's views.
    void keyCommands_data()
    {
        using Kind = Gui::KeyCommand::Kind;
        using Gui::CaretMove;
        // Column names and types must match the QFETCH lines of the test exactly. Key and
        // modifiers travel as plain int, hence the int(...) casts in the rows.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<std::optional<Gui::KeyCommand>>("command");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        // Wraps the command in an optional, so that the value has exactly the column's type.
        // `extend` is true where Shift is held and the anchor has to stay.
        const auto move = [](CaretMove m, bool extend) {
            return std::optional(Gui::KeyCommand{Kind::Move, m, extend});
        };
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << ctrl << std::optional(Gui::KeyCommand{Kind::Copy});
        QTest::newRow("Ctrl+Insert copies")
            << int(Qt::Key_Insert) << ctrl << std::optional(Gui::KeyCommand{Kind::Copy});
        QTest::newRow("Ctrl+A selects all")
            << int(Qt::Key_A) << ctrl << std::optional(Gui::KeyCommand{Kind::SelectAll});
        QTest::newRow("the menu key") << int(Qt::Key_Menu) << 0 << std::optional(Gui::KeyCommand{Kind::ContextMenu});
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << shift << std::optional(Gui::KeyCommand{Kind::ContextMenu});
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << move(CaretMove::NextWord, false);
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << move(CaretMove::PreviousWord, false);
        QTest::newRow("Shift+Ctrl+Right") << int(Qt::Key_Right) << (ctrl | shift) << move(CaretMove::NextWord, true);
        QTest::newRow("Shift+Ctrl+Left") << int(Qt::Key_Left) << (ctrl | shift) << move(CaretMove::PreviousWord, true);
        QTest::newRow("Shift+Page Down") << int(Qt::Key_PageDown) << shift << move(CaretMove::NextPage, true);
        // An empty optional means that the key gives no command. The box only shows text, so keys
        // that would edit it belong here, and F10 counts only together with Shift.
        QTest::newRow("typing") << int(Qt::Key_X) << 0 << std::optional<Gui::KeyCommand>();
        QTest::newRow("pasting") << int(Qt::Key_V) << ctrl << std::optional<Gui::KeyCommand>();
        QTest::newRow("deleting") << int(Qt::Key_Delete) << 0 << std::optional<Gui::KeyCommand>();
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << 0 << std::optional<Gui::KeyCommand>();
    }
    void keyCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(std::optional<Gui::KeyCommand>, command);
        // The event carries a key and modifiers but no typed text, so the command has to follow
        // from those two alone.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Gui::CommandForKey(event), command);
    }

    // A key pressed `presses` times, from a selection given as anchor and caret.
    void keysMoveTheCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("anchor");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<qsizetype>("expectedAnchor");
        QTest::addColumn<qsizetype>("expectedCaret");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        // Takes the offsets as qsizetype parameters, so the rows can pass bare numbers. A literal
        // streamed straight into a qsizetype column would be an int and fail Qt Test's type check,
        // which is why the other tables write qsizetype(1).
        const auto row = [](const char* name, const QString& text, qsizetype anchor, qsizetype caret, int key,
                            int modifiers, int presses, qsizetype expectedAnchor, qsizetype expectedCaret) {
            QTest::newRow(name) << text << anchor << caret << key << modifiers << presses << expectedAnchor
                                << expectedCaret;
        };
        // a0 b1 CR2 LF3 c4 d5 e6 f7 LF8 g9, size 10.
        const QString breaks = QStringLiteral("ab\r\ncdef\ng");
        // CR LF is one step, from 2 to 4; offset 3, between the two, is no place for the caret.
        row("Right over CR LF", breaks, 2, 2, Qt::Key_Right, none, 1, 4, 4);
        row("Left back over CR LF", breaks, 4, 4, Qt::Key_Left, none, 1, 2, 2);
        row("Right over a lone LF", breaks, 8, 8, Qt::Key_Right, none, 1, 9, 9);
        row("Left at the start stays", breaks, 0, 0, Qt::Key_Left, none, 1, 0, 0);
        row("Right at the end stays", breaks, 10, 10, Qt::Key_Right, none, 1, 10, 10);
        // Offset 1 is column 1 of the first line; the second line starts at 4, so the caret lands
        // on 5.
        row("Down keeps the column", breaks, 1, 1, Qt::Key_Down, none, 1, 5, 5);
        // Offset 7 is column 3 of "cdef", but "g" has one character, so the caret stops at that
        // line's end, 10.
        row("Down onto a shorter line", breaks, 7, 7, Qt::Key_Down, none, 1, 10, 10);
        // The first press goes from column 3 to the end of "x" at 7, the second to 9 + 3 = 12. Had
        // the column been taken anew from 7, the second press would give 10.
        row("Down twice keeps the column past a short line", QStringLiteral("abcd\r\nx\r\nefgh"), 3, 3, Qt::Key_Down,
            none, 2, 12, 12);
        row("Up keeps the column", breaks, 5, 5, Qt::Key_Up, none, 1, 1, 1);
        row("Home", breaks, 6, 6, Qt::Key_Home, none, 1, 4, 4);
        // End stops before the break, at 8, not after it at 9.
        row("End", breaks, 4, 4, Qt::Key_End, none, 1, 8, 8);
        row("Ctrl+End", breaks, 1, 1, Qt::Key_End, ctrl, 1, 10, 10);
        row("Ctrl+Home", breaks, 7, 7, Qt::Key_Home, ctrl, 1, 0, 0);
        row("Shift+Right selects", breaks, 1, 1, Qt::Key_Right, shift, 1, 1, 2);
        row("Shift+Down selects", breaks, 0, 0, Qt::Key_Down, shift, 1, 0, 4);
        row("Shift+Ctrl+End selects to the end", breaks, 5, 5, Qt::Key_End, shift | ctrl, 1, 5, 10);
        row("Page Down", QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), 0, 0, Qt::Key_PageDown, none, 1, 9, 9);
        // Offset 6 is on the third line, two below the first, so a page of three lines is cut
        // short at the top.
        row("Page Up stops at the first line", QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), 6, 6, Qt::Key_PageUp, none, 1,
            0, 0);
        // Within a line, across CR LF, and over lone breaks, a character at a time.
        const QString two = QStringLiteral("abc\r\ndef\r\n");
        row("within a line, Shift+Right", two, 1, 1, Qt::Key_Right, shift, 2, 1, 3);
        // Three presses pass four characters: 2 to 3, over the break to 5, then to 6.
        row("across CR LF, Shift+Right", two, 2, 2, Qt::Key_Right, shift, 3, 2, 6);
        row("lone CR and LF, Shift+Right", QStringLiteral("a\rb\nc"), 0, 0, Qt::Key_Right, shift, 5, 0, 5);
        row("over tabs, Shift+End", QStringLiteral("pw1\t\tMD5:[ab]\r\nqq\t\tMD5:[cd]\r\n"), 0, 0, Qt::Key_End, shift,
            1, 0, 13);
        // The key character takes two UTF-16 units, 1 and 2, so one press goes from 1 to 3 and
        // does not split the pair.
        row("Right over a surrogate pair", QStringLiteral("a\U0001F511b"), 1, 1, Qt::Key_Right, none, 1, 3, 3);
        row("Left over a surrogate pair", QStringLiteral("a\U0001F511b"), 3, 3, Qt::Key_Left, none, 1, 1, 1);

        // A selection collapses onto its edge on the key's side; Shift extends it instead.
        const QString six = QStringLiteral("abcdef");
        row("Left collapses to the start", six, 1, 4, Qt::Key_Left, none, 1, 1, 1);
        row("Right collapses to the end", six, 1, 4, Qt::Key_Right, none, 1, 4, 4);
        // The anchor is 4 and the caret 1. The edge is chosen by text order, not by which end
        // holds the caret, so Left gives 1 here and Right gives 4 in the next row.
        row("Left collapses a backward selection", six, 4, 1, Qt::Key_Left, none, 1, 1, 1);
        row("Right collapses a backward selection", six, 4, 1, Qt::Key_Right, none, 1, 4, 4);
        row("Shift+Left extends", six, 1, 4, Qt::Key_Left, shift, 1, 1, 3);
        // Vertical moves do not collapse to an edge first. The caret at 5 is column 1 of "cd", so
        // it goes to column 1 of "ab", offset 1, and without Shift the anchor follows.
        row("Up leaves from the caret", QStringLiteral("ab\r\ncd"), 1, 5, Qt::Key_Up, none, 1, 1, 1);

        // Word moves stop at each word's start and each line's end. Before the TABs the password is
        // one word, punctuation and all; after them "MD5", ":[", the digits and "]" each are.
        // a0 b1 c2 _3 d4 e5 f6 ,7 _8 g9 h10 i11 CR12 LF13 j14 k15 _16 _17 l18 m19 CR20 LF21, size 22.
        const QString words = QStringLiteral("abc def, ghi\r\njk  lm\r\n");
        row("Ctrl+Right to the next word", words, 0, 0, Qt::Key_Right, ctrl, 1, 4, 4);
        row("Ctrl+Right takes punctuation with the word", words, 4, 4, Qt::Key_Right, ctrl, 1, 9, 9);
        row("Ctrl+Right stops at the line's end", words, 9, 9, Qt::Key_Right, ctrl, 1, 12, 12);
        row("Ctrl+Right from a line's end to the next line", words, 12, 12, Qt::Key_Right, ctrl, 1, 14, 14);
        row("Ctrl+Right over two blanks", words, 14, 14, Qt::Key_Right, ctrl, 1, 18, 18);
        // The first press steps over the last break, from 20 to 22; the second finds nothing
        // further and stays.
        row("Ctrl+Right to the text's end", words, 20, 20, Qt::Key_Right, ctrl, 2, 22, 22);
        row("Ctrl+Right from within a word", words, 5, 5, Qt::Key_Right, ctrl, 1, 9, 9);
        row("Ctrl+Left to the line's end before", words, 22, 22, Qt::Key_Left, ctrl, 1, 20, 20);
        row("Ctrl+Left to the word's start", words, 20, 20, Qt::Key_Left, ctrl, 1, 18, 18);
        row("Ctrl+Left from a line's start to the line before", words, 14, 14, Qt::Key_Left, ctrl, 1, 12, 12);
        row("Ctrl+Left from within a word", words, 11, 11, Qt::Key_Left, ctrl, 1, 9, 9);
        row("Ctrl+Left to the text's start", words, 4, 4, Qt::Key_Left, ctrl, 2, 0, 0);
        // k0 .. m9 TAB10 TAB11 M12 D13 5_14 :15 [16 digits 17..48 ]49 CR50 LF51 z52 z53 TAB54 TAB55 M56.
        row("Ctrl+Right from a password to MD5", Digested, 0, 0, Qt::Key_Right, ctrl, 1, 12, 12);
        // One press passes "MD5" to 15, the next passes ":[" to 17.
        row("Ctrl+Right to the digits", Digested, 12, 12, Qt::Key_Right, ctrl, 2, 17, 17);
        // The stops are the bracket at 49, the line's end at 50 and the next line's start at 52.
        row("Ctrl+Right past the digits", Digested, 17, 17, Qt::Key_Right, ctrl, 3, 52, 52);
        row("Ctrl+Left back to the digits", Digested, 50, 50, Qt::Key_Left, ctrl, 2, 17, 17);
        // Back through ":[" at 15 and "MD5" at 12, then over the TABs and the whole password to 0.
        row("Ctrl+Left back to the password", Digested, 17, 17, Qt::Key_Left, ctrl, 3, 0, 0);
        row("Shift+Ctrl+Right selects a password and its TABs", Digested, 0, 0, Qt::Key_Right, shift | ctrl, 1, 0, 12);
        row("Shift+Ctrl+Left selects the digits", Digested, 49, 49, Qt::Key_Left, shift | ctrl, 1, 49, 17);
        row("Ctrl+Right leaves from the caret of a selection", Digested, 0, 3, Qt::Key_Right, ctrl, 1, 12, 12);
    }
    void keysMoveTheCaret()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, anchor);
        QFETCH(qsizetype, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        QFETCH(qsizetype, expectedAnchor);
        QFETCH(qsizetype, expectedCaret);
        Model model(text);
        model.selection.Select(anchor, caret);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        const std::optional<Gui::KeyCommand> command = Gui::CommandForKey(event);
        // Must come before the loop, which reads the optional; a failed QVERIFY returns from the
        // test here.
        QVERIFY(command && command->kind == Gui::KeyCommand::Kind::Move);
        // All presses go to the same selection, so what it remembers between moves, such as the
        // column for Down, is tested too.
        for (int i = 0; i < presses; ++i)
            model.selection.Move(command->move, command->extend, model.geometry, PageLines);
        QCOMPARE(model.selection.Anchor(), expectedAnchor);
        QCOMPARE(model.selection.Caret(), expectedCaret);
    }

    // The units that a double click (a word) and a triple click (a line) take.
    void wordAndLineAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Gui::SelectionUnit>("unit");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<QString>("taken");
        const auto word = Gui::SelectionUnit::Word;
        const QString digest = QStringLiteral("pw1\t\tMD5:[ab]\r\nqq\t\tMD5:[cd]\r\n");
        QTest::newRow("a password") << digest << word << qsizetype(1) << "pw1";
        QTest::newRow("a password with punctuation") << Digested << word << qsizetype(6) << "k9#Qv2!xLm";
        QTest::newRow("the digits of a digest")
            << Digested << word << qsizetype(30) << "0123456789abcdef0123456789abcdef";
        QTest::newRow("the digits, at their first")
            << Digested << word << qsizetype(17) << "0123456789abcdef0123456789abcdef";
        QTest::newRow("the digits, at their last")
            << Digested << word << qsizetype(48) << "0123456789abcdef0123456789abcdef";
        QTest::newRow("a short digest") << digest << word << qsizetype(11) << "ab";
        QTest::newRow("MD5") << Digested << word << qsizetype(13) << "MD5";
        // The closing bracket is a word of its own, apart from the digits that end at 48.
        QTest::newRow("the bracket after the digits") << Digested << word << qsizetype(49) << "]";
        QTest::newRow("the TABs") << Digested << word << qsizetype(11) << "\t\t";
        // C2 and the very simple type put blanks into passwords; a password is taken whole all the same.
        QTest::newRow("a password with a blank")
            << QStringLiteral("Eh`HD7C^ []0\t\tMD5:[ab]") << word << qsizetype(2) << "Eh`HD7C^ []0";
        QTest::newRow("a password, on its blank")
            << QStringLiteral("Eh`HD7C^ []0\t\tMD5:[ab]") << word << qsizetype(8) << "Eh`HD7C^ []0";
        QTest::newRow("a password starting with a blank")
            << QStringLiteral(" qwe\r\n") << word << qsizetype(2) << " qwe";
        // Offset 5 is the first TAB and also the end of "ab cd", and the password wins. On the
        // second of two TABs, as in the row for offset 11 above, the TABs are taken instead.
        QTest::newRow("the TAB just past a password: that password")
            << QStringLiteral("ab cd\t\tMD5:[ab]") << word << qsizetype(5) << "ab cd";
        QTest::newRow("past the end of a line without a digest: its password")
            << QStringLiteral("ab cd\r\n") << word << qsizetype(5) << "ab cd";
        QTest::newRow("a blank just past a digest's word: that word")
            << QStringLiteral("p\tMD5 x") << word << qsizetype(5) << "MD5";
        // The blanks are at 4 to 6. Offset 5 has a blank on both sides, so no word ends there and
        // the whole run is taken.
        QTest::newRow("a blank run after the TABs") << QStringLiteral("p\tab   cd") << word << qsizetype(5) << "   ";
        // Each letter is a surrogate pair, so the word covers four units, 2 to 6, and both halves
        // must count as a letter.
        QTest::newRow("letters beyond the BMP") << QStringLiteral("x\t\U0001D400\U0001D401 y") << word << qsizetype(2)
                                                << QStringLiteral("\U0001D400\U0001D401");
        // Offset 3 is an empty line between two breaks; there is nothing to take, and the breaks
        // are not taken instead.
        QTest::newRow("an empty line") << QStringLiteral("a\r\n\r\nb") << word << qsizetype(3) << "";
        // The line is taken without its CR LF, from 5 to 9.
        QTest::newRow("a line") << QStringLiteral("a b\r\ncd e\r\n") << Gui::SelectionUnit::Line << qsizetype(6)
                                << "cd e";
        QTest::newRow("a line ended by a lone CR")
            << QStringLiteral("a\rbc\rd") << Gui::SelectionUnit::Line << qsizetype(3) << "bc";
    }
    void wordAndLineAt()
    {
        QFETCH(QString, text);
        QFETCH(Gui::SelectionUnit, unit);
        QFETCH(qsizetype, position);
        QFETCH(QString, taken);
        Model model(text);
        // A press without a drag already selects the whole unit around the position, which is all
        // that a double or triple click needs.
        model.selection.BeginDrag(position, unit);
        QCOMPARE(model.Selected(), taken);
        QCOMPARE(model.selection.Caret(), model.selection.End());
    }

    // A press at `from` by the unit, then a drag to `to`.
    void dragsSelect_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Gui::SelectionUnit>("unit");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<qsizetype>("to");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("caretAtEnd");
        const auto character = Gui::SelectionUnit::Character;
        const auto word = Gui::SelectionUnit::Word;
        const auto line = Gui::SelectionUnit::Line;
        const QString two = QStringLiteral("abc\r\ndef\r\n");
        const QString digest = QStringLiteral("pw1\t\tMD5:[ab]\r\nqq\t\tMD5:[cd]\r\n");
        QTest::newRow("within a line") << two << character << qsizetype(5) << qsizetype(7) << "de" << true;
        QTest::newRow("across lines") << two << character << qsizetype(1) << qsizetype(6) << "bc\r\nd" << true;
        QTest::newRow("across lines upwards") << two << character << qsizetype(7) << qsizetype(2) << "c\r\nde" << false;
        QTest::newRow("over tabs") << digest << character << qsizetype(2) << qsizetype(17) << "1\t\tMD5:[ab]\r\nqq"
                                   << true;
        // Offset 4 lies between CR at 3 and LF, so the drag's end is moved back to 3.
        QTest::newRow("into the middle of CR LF stops before it")
            << two << character << qsizetype(1) << qsizetype(4) << "bc" << true;
        QTest::newRow("by words, forwards")
            << digest << word << qsizetype(1) << qsizetype(16) << "pw1\t\tMD5:[ab]\r\nqq" << true;
        // The press takes "qq", 15 to 17. Going back to 1, the caret moves to 0, the start of
        // "pw1", and the fixed end becomes 17 so that "qq" stays selected.
        QTest::newRow("by words, backwards keeps the first word whole")
            << digest << word << qsizetype(16) << qsizetype(1) << "pw1\t\tMD5:[ab]\r\nqq" << false;
        // Both lines are taken whole, 0 to 8: the break between them is included, the one after
        // "def" is not.
        QTest::newRow("by lines, forwards") << two << line << qsizetype(1) << qsizetype(6) << "abc\r\ndef" << true;
        QTest::newRow("by lines, backwards") << two << line << qsizetype(6) << qsizetype(1) << "abc\r\ndef" << false;
    }
    void dragsSelect()
    {
        QFETCH(QString, text);
        QFETCH(Gui::SelectionUnit, unit);
        QFETCH(qsizetype, from);
        QFETCH(qsizetype, to);
        QFETCH(QString, selected);
        QFETCH(bool, caretAtEnd);
        Model model(text);
        model.selection.BeginDrag(from, unit);
        // Over the way, as a drag passes through, then to where it stops.
        model.selection.DragTo((from + to) / 2);
        // The result must depend on the press and the last position only. Dragging from 7 to 2
        // passes 4, inside CR LF, and that stop must leave no trace.
        model.selection.DragTo(to);
        QCOMPARE(model.Selected(), selected);
        QCOMPARE(model.selection.Caret(), caretAtEnd ? model.selection.End() : model.selection.Start());
    }

    void shiftPressExtendsFromTheAnchor()
    {
        Model model(QStringLiteral("abc\r\ndef"));
        model.selection.Select(1, 2);
        // With the last argument true, the press keeps the anchor at 1 and moves only the caret,
        // from 2 to 7.
        model.selection.BeginDrag(7, Gui::SelectionUnit::Character, true);
        QCOMPARE(model.Selected(), QStringLiteral("bc\r\nde"));
        // Without it, the press drops the old selection and sets anchor and caret together. Offset
        // 4 is inside CR LF, so both go to 3.
        model.selection.BeginDrag(4, Gui::SelectionUnit::Character);
        QVERIFY(model.selection.IsEmpty());
        QCOMPARE(model.selection.Caret(), qsizetype(3));
    }
};

// Starts an application object before the tests run, which the fonts used by the geometry need
// even though no window is shown.
QTEST_MAIN(TestOutputSelection)
#include "tst_output_selection.moc"
