// SPDX-License-Identifier: MIT
// The output box as a person uses it: text read back as written, the gestures that select and
// copy, keys and a double-click beside Qt's own read-only view, the menu from the keyboard,
// Select All keeping the view, scrolling a million lines, what a screen reader sees, the
// font, the alarms behind clearing copies, and the wiping of the text it lets go of. The cases
// of caret moves and selections are the selection model's (tst_output_selection).
#include "save/RtfFont.h"
#include "ui/Alarm.h"
#include "ui/OutputBox.h"
#include "ui/OutputBoxFont.h"
#include "ui/WipeUnsharedText.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Hands the caller a box that is shown but perhaps not yet on screen: show() only asks the window
// system, so the cases wait for the window to be exposed or active before they send input. The
// size is set before show() because the number of visible lines and the scroll ranges that later
// checks rely on depend on it. The unique_ptr owns the window, which goes away at the end of the
// case, also when a check returns early.
std::unique_ptr<Gui::OutputBox> ShownBox(const QString& text, QSize size = QSize(400, 200))
{
    auto box = std::make_unique<Gui::OutputBox>();
    box->resize(size);
    box->SetText(text);
    box->show();
    box->activateWindow();
    box->setFocus();
    return box;
}

// Every line is 52 characters long, which the fixed offsets in the cases below rely on: the
// password fills columns 0 to 9, two TABs 10 and 11, "MD5:[" 12 to 16, the digits 17 to 48, "]"
// 49, CR 50 and LF 51. Line n therefore starts at 52 * n, and a change to this literal moves those
// offsets.
QString Digested(qsizetype lines)
{
    const QString line = QStringLiteral("k9#Qv2!xLm\t\tMD5:[0123456789abcdef0123456789abcdef]\r\n");
    return line.repeated(lines);
}

// Reads through const iterators, so the string is not detached and the buffer looked at is the one
// just wiped, not a fresh copy. An empty string passes as well, so the caller also needs the
// wipe's own result.
bool AllZero(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() == 0; });
}

// A position as line and column: the box's breaks are CR LF, a QPlainTextEdit's one character.
using LineColumn = std::pair<qsizetype, qsizetype>;

LineColumn InBox(const Gui::OutputBox& box, qsizetype position)
{
    const qsizetype line = box.Lines().LineOf(position);
    return {line, position - box.Lines().Start(line)};
}

// A block is one line of the peer's document and its position is the offset of its first
// character, so the subtraction gives the column. QTextDocument counts in int, hence the cast; the
// texts compared here are short enough for it.
LineColumn InPeer(const QPlainTextEdit& peer, qsizetype position)
{
    const QTextBlock block = peer.document()->findBlock(static_cast<int>(position));
    return {block.blockNumber(), position - block.position()};
}

// The inverse of InPeer. Fed with the result of InBox it carries a box offset over to the peer:
// box offset 13 in "abc def ghi\r\njk" becomes {1, 0}, and the peer's block 1 starts at 12.
qsizetype PeerPosition(const QPlainTextEdit& peer, LineColumn at)
{
    return peer.document()->findBlockByNumber(static_cast<int>(at.first)).position() + at.second;
}

// Qt's own read-only view beside the box, showing the same text in the same font.
std::unique_ptr<QPlainTextEdit> ShownPeer(const Gui::OutputBox& box)
{
    auto peer = std::make_unique<QPlainTextEdit>();
    peer->setReadOnly(true);
    // Read-only, yet moved and selected by keys, as the box is.
    peer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without wrapping a block is one line on screen, so vertical keys and scroll bar values count
    // the same lines in both views.
    peer->setLineWrapMode(QPlainTextEdit::NoWrap);
    peer->setFont(box.font());
    // QString::replace edits in place, so it works on a copy and the box's text stays as it was.
    // Each CR LF becomes a single LF, which gives the peer as many blocks as the box has lines.
    peer->setPlainText(QString(box.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The same size as the box, so that both views have the same room to scroll in.
    peer->resize(box.size());
    peer->show();
    return peer;
}

// Draws one character in the middle of a small grey image, so that two characters can be compared
// pixel by pixel: if the font draws them alike, the images are equal. The fill has to come first,
// since a new QImage holds uninitialised pixels that would make any two images differ.
QImage Glyph(const QFont& font, QChar c)
{
    QImage image(64, 64, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QString(c));
    return image;
}

} // namespace

// Qt Test runs each private slot as a case; where a slot has a partner ending in _data, that one
// runs first and the case is repeated for each row it adds. Except for the system clipboard, which
// the cases that use it set or clear first, a case builds its own boxes and takes no state from
// another.
class TestOutputBox : public QObject {
    Q_OBJECT

private slots:
    // These rows are also the input of preparedTextAsSetText, so a row added here tests both ways
    // of setting a text.
    void readsBackWhatWasWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("lines ending in CR LF") << "a1\r\nb2\r\n";
        QTest::newRow("no final break") << "a1\r\nb2";
        QTest::newRow("only a break") << "\r\n";
        QTest::newRow("lone CR") << "a\rb\r";
        QTest::newRow("lone LF") << "a\nb\n";
        QTest::newRow("mixed breaks") << "a\r\n\rb\n\r\n";
        QTest::newRow("tabs and digest") << "p\t\tMD5:[d41d8cd98f00b204e9800998ecf8427e]\r\n";
        // A QTextDocument gives U+00A0 back as a space and U+2028 and U+2029 as line feeds in its
        // plain text. This row and the next one fail if the box ever keeps its text in such a
        // document.
        QTest::newRow("non-breaking space") << QStringLiteral("a\u00a0b\r\n");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b\u2028c");
        QTest::newRow("non-Latin") << QStringLiteral("пароль\r\n密码\r\n");
        // Built from a QChar because a plain C string literal would end at the NUL and leave the
        // row empty.
        QTest::newRow("nul") << QString(QChar(0)) + QStringLiteral("x\r\n");
    }
    void readsBackWhatWasWritten()
    {
        QFETCH(QString, text);
        Gui::OutputBox box;
        // An earlier text is set first so that each row replaces something; otherwise the empty
        // row would pass even if SetText ignored an empty text.
        box.SetText(QStringLiteral("earlier\r\n"));
        box.SetText(text);
        QCOMPARE(box.Text(), text);
        QCOMPARE(box.property("plainText").toString(), text);
        // The box keeps the very text it was given: no second copy of a million lines.
        QVERIFY(text.isEmpty() || box.Text().constData() == text.constData());
    }

    // A text prepared off the window's thread shows as the same text set plainly: its lines,
    // tab stops and widest line; a preparation made from another text is not taken.
    void preparedTextAsSetText_data() { readsBackWhatWasWritten_data(); }
    // Three boxes get the same text: one through SetText as the reference, one with its matching
    // preparation, and one with a preparation made from a different text. The last must still end
    // up with the reference's lines, so a preparation that does not fit has to be noticed and the
    // lines worked out from the text itself.
    void preparedTextAsSetText()
    {
        QFETCH(QString, text);
        Gui::OutputBox plain;
        plain.SetText(text);
        // Compares the line tables and not the pixels. The counts are compared first, so the loop
        // below never asks the other index for a line it does not have.
        const auto sameLines = [&plain](const Gui::OutputBox& box) {
            const Gui::LineIndex& a = plain.Lines();
            const Gui::LineIndex& b = box.Lines();
            if (a.Count() != b.Count() || a.FirstTabColumn() != b.FirstTabColumn()
                || a.WidestColumns() != b.WidestColumns() || a.WidestLine() != b.WidestLine())
                return false;
            for (qsizetype line = 0; line < a.Count(); ++line)
                if (a.Start(line) != b.Start(line) || a.End(line) != b.End(line))
                    return false;
            return true;
        };
        Gui::OutputBox prepared;
        prepared.SetPreparedText(text, prepared.Preparer()(text));
        QCOMPARE(prepared.Text(), text);
        QVERIFY(sameLines(prepared));
        Gui::OutputBox foreign;
        // The appended "x\r\ny\r\n" adds two breaks, so the foreign preparation has two lines more
        // than the text for every row: three instead of one for the empty text. Taking it by
        // mistake would therefore show in the line count.
        foreign.SetPreparedText(text, foreign.Preparer()(text + QStringLiteral("x\r\ny\r\n")));
        QVERIFY(sameLines(foreign));
    }

    void selectAndCopy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gesture");
        // Qt Test wants a value of exactly the column's type, and a bare 0 would be an int. That
        // is why the rows spell out qsizetype(0), also for the gestures that do not use the
        // offset.
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<qsizetype>("to");
        QTest::addColumn<QString>("copied");
        // The cases of each gesture are the selection model's (tst_output_selection); these are the
        // gestures themselves, from the event to the clipboard.
        const QString two = QStringLiteral("abc\r\ndef\r\n");
        const QString digest = QStringLiteral("pw1\t\tMD5:[ab]\r\nqq\t\tMD5:[cd]\r\n");
        // In "abc\r\ndef\r\n" the offsets are a0 b1 c2 CR3 LF4 d5 e6 f7. Dragging from 1 to 6
        // takes offsets 1 to 5, "bc\r\nd": the break is copied as the two characters it is, and
        // the character at the end offset stays out.
        QTest::newRow("across lines, drag") << two << "drag" << qsizetype(1) << qsizetype(6) << "bc\r\nd";
        QTest::newRow("across lines, drag upwards") << two << "drag" << qsizetype(7) << qsizetype(2) << "c\r\nde";
        QTest::newRow("across CR LF, Shift+Right") << two << "shift-right" << qsizetype(2) << qsizetype(6) << "c\r\nd";
        QTest::newRow("a password, double-click") << digest << "double-click" << qsizetype(1) << qsizetype(0) << "pw1";
        // Offset 47 is the last digit but one, since the digits fill 17 to 48. The word must stop
        // at the brackets on both sides.
        QTest::newRow("a digest's digits, double-click")
            << Digested(2) << "double-click" << qsizetype(47) << qsizetype(0) << "0123456789abcdef0123456789abcdef";
        // Offset 6 is the "d" of the second line, which starts at 5. The expected copy has no CR
        // LF: a triple-click takes the line's characters without its break, whereas a drag across
        // the break includes it.
        QTest::newRow("a line, triple-click") << "a b\r\ncd e\r\n"
                                              << "triple-click" << qsizetype(6) << qsizetype(0) << "cd e";
        // Lone CR, lone LF and a final TAB must reach the clipboard unchanged, without being
        // turned into one kind of break.
        QTest::newRow("whole text, Ctrl+A") << "x\r\ny\rz\n\t"
                                            << "ctrl-a" << qsizetype(0) << qsizetype(0) << "x\r\ny\rz\n\t";
        QTest::newRow("whole text, context menu") << digest << "menu" << qsizetype(0) << qsizetype(0) << digest;
    }
    void selectAndCopy()
    {
        QFETCH(QString, text);
        QFETCH(QString, gesture);
        QFETCH(qsizetype, from);
        QFETCH(qsizetype, to);
        QFETCH(QString, copied);
        const auto box = ShownBox(text);
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        QWidget* viewport = box->viewport();
        // Emptied first, so that text left by an earlier row cannot pass for this row's copy.
        QApplication::clipboard()->clear();

        if (gesture == QLatin1String("shift-right")) {
            box->Select(from, from);
            // Presses until the caret arrives rather than a fixed number of times, because CR LF
            // may take one step or two. The limit of 20 keeps a caret that never arrives from
            // looping for ever; the comparison of the selected text then fails instead.
            for (int i = 0; i < 20 && box->CaretPosition() != to; ++i)
                QTest::keyClick(box.get(), Qt::Key_Right, Qt::ShiftModifier);
        } else if (gesture == QLatin1String("drag")) {
            // Mouse events go to the viewport, not to the box, as PointOfPosition gives points in
            // the viewport's coordinates and a scroll area receives its mouse input there.
            QTest::mousePress(viewport, Qt::LeftButton, {}, box->PointOfPosition(from));
            QTest::mouseMove(viewport, box->PointOfPosition(to));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, box->PointOfPosition(to));
        } else if (gesture == QLatin1String("double-click")) {
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, box->PointOfPosition(from));
        } else if (gesture == QLatin1String("triple-click")) {
            // A triple-click has no event of its own in Qt: it is a further press at the same
            // place soon after a double-click, so the two calls must follow each other directly.
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, box->PointOfPosition(from));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, box->PointOfPosition(from));
        } else if (gesture == QLatin1String("ctrl-a")) {
            QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
        }

        if (gesture == QLatin1String("menu")) {
            // By the keyboard: the menu key opens the menu at the caret, letters pick its items.
            const auto popUp = [&] {
                // The popup is looked up again after each press of the key. The cast gives null
                // when no popup is open or it is not a menu, and the check after each call stops
                // the case there.
                QTest::keyClick(box.get(), Qt::Key_Menu);
                return qobject_cast<QMenu*>(QApplication::activePopupWidget());
            };
            // Finds an item by its full text including the "&", so the letter that picks it is
            // checked too. The result is null if the menu has no such item.
            const auto action = [](QMenu* menu, const QString& text) {
                const QList<QAction*> actions = menu->actions();
                const auto found = std::find_if(actions.begin(), actions.end(),
                                                [&](QAction* a) { return a->text() == text; });
                return found == actions.end() ? nullptr : *found;
            };
            QMenu* menu = popUp();
            QVERIFY(menu);
            QCOMPARE(menu->pos(), box->viewport()->mapToGlobal(box->PointOfPosition(box->CaretPosition())));
            QVERIFY(action(menu, QStringLiteral("Select &All")));
            QVERIFY(action(menu, QStringLiteral("&Copy")));
            // Nothing is selected yet, so Copy must be greyed out; after Select All the second
            // menu must have it enabled.
            QVERIFY(!action(menu, QStringLiteral("&Copy"))->isEnabled());
            QTest::keyClick(menu, Qt::Key_A);
            // Polls with the event loop running, because a menu may close only some time after the
            // key. Opening the second menu earlier could find the first one still up.
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QCOMPARE(box->SelectedText(), text);
            menu = popUp();
            QVERIFY(menu);
            QVERIFY(action(menu, QStringLiteral("&Copy"))->isEnabled());
            QTest::keyClick(menu, Qt::Key_C);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(box->SelectedText(), copied);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    // Beside Qt's read-only QPlainTextEdit, on texts whose words Qt takes as the box does (no
    // punctuation inside a password): after each press caret and anchor stand at the same line
    // and column in both.
    void keysAsInQtsView_data()
    {
        // Anchor and caret are offsets in the box's text, with CR LF as two characters; the case
        // translates them for the peer. Key and modifiers travel as int and are cast back when the
        // key is sent.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("anchor");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const QString words = QStringLiteral("abc def ghi\r\njk  lm\r\n\r\nno");
        const QString digested = QStringLiteral(
            "k9Qv2xLm\t\tMD5:[0123456789abcdef0123456789abcdef]\r\nzz\t\tMD5:[ab]\r\n");
        QTest::newRow("Ctrl+Right over words and lines")
            << words << qsizetype(0) << qsizetype(0) << int(Qt::Key_Right) << ctrl << 12;
        QTest::newRow("Ctrl+Left over words and lines")
            << words << words.size() << words.size() << int(Qt::Key_Left) << ctrl << 12;
        QTest::newRow("Ctrl+Right over digested lines")
            << digested << qsizetype(0) << qsizetype(0) << int(Qt::Key_Right) << ctrl << 14;
        QTest::newRow("Ctrl+Left over digested lines")
            << digested << digested.size() << digested.size() << int(Qt::Key_Left) << ctrl << 14;
        QTest::newRow("Shift+Ctrl+Right")
            << digested << qsizetype(0) << qsizetype(0) << int(Qt::Key_Right) << (ctrl | shift) << 4;
        QTest::newRow("Shift+Ctrl+Left") << digested << digested.size() << digested.size() << int(Qt::Key_Left)
                                         << (ctrl | shift) << 4;
        // An anchor of 1 and a caret of 6 select forwards, so a plain Left should go to the start
        // of the selection, not one step left of the caret. The next row has the two ends swapped,
        // so that the direction of the selection is tested as well.
        QTest::newRow("Left collapses a selection")
            << words << qsizetype(1) << qsizetype(6) << int(Qt::Key_Left) << 0 << 1;
        QTest::newRow("Right collapses a backward selection")
            << words << qsizetype(6) << qsizetype(1) << int(Qt::Key_Right) << 0 << 1;
        // The caret at 2 and the anchor at 9 are far apart on the first line, so starting from the
        // wrong end would land elsewhere on the second line.
        QTest::newRow("Down leaves a selection from its caret")
            << words << qsizetype(9) << qsizetype(2) << int(Qt::Key_Down) << 0 << 1;
    }
    void keysAsInQtsView()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, anchor);
        QFETCH(qsizetype, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        const auto box = ShownBox(text, QSize(600, 200));
        const auto peer = ShownPeer(*box);
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(QTest::qWaitForWindowExposed(peer.get()));
        box->Select(anchor, caret);
        QTextCursor cursor = peer->textCursor();
        // The first setPosition moves anchor and caret together, and the second moves the caret
        // alone, because of KeepAnchor. Reversing the two would swap the ends and turn a forward
        // selection into a backward one.
        cursor.setPosition(static_cast<int>(PeerPosition(*peer, InBox(*box, anchor))));
        cursor.setPosition(static_cast<int>(PeerPosition(*peer, InBox(*box, caret))), QTextCursor::KeepAnchor);
        peer->setTextCursor(cursor);
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(box.get(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
            QTest::keyClick(peer.get(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
            // The anchor is worked out as the end of the selection where the caret is not. With
            // the caret at 1 and a selection from 1 to 6 it is 6; without a selection both ends
            // equal the caret and either choice is right.
            const qsizetype boxAnchor = box->CaretPosition() == box->SelectionEnd() ? box->SelectionStart()
                                                                                    : box->SelectionEnd();
            // Checked after every press and not only at the end, so a failure shows the first step
            // where the two views part and a later step cannot make up for it.
            QCOMPARE(InBox(*box, box->CaretPosition()), InPeer(*peer, peer->textCursor().position()));
            QCOMPARE(InBox(*box, boxAnchor), InPeer(*peer, peer->textCursor().anchor()));
        }
    }

    // A double-click on a digest's digits takes them as Qt's view does.
    void doubleClickOnADigestAsInQtsView()
    {
        const auto box = ShownBox(Digested(3), QSize(600, 200));
        const auto peer = ShownPeer(*box);
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(QTest::qWaitForWindowExposed(peer.get()));
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, box->CharacterRect(30 + 51).center());
        QTextCursor cursor = peer->textCursor();
        cursor.setPosition(30 + 50);
        // A cursor rectangle is a thin bar at the left edge of its character; two pixels to the
        // right the click falls on the digit itself and not on the border to its neighbour.
        QTest::mouseDClick(peer->viewport(), Qt::LeftButton, {}, peer->cursorRect(cursor).center() + QPoint(2, 0));
        QCOMPARE(box->SelectedText(), peer->textCursor().selectedText());
        QCOMPARE(box->SelectedText(), QStringLiteral("0123456789abcdef0123456789abcdef"));
    }

    // Opened from the keyboard, the menu stands at the caret, not at the box's centre.
    void menuFromTheKeyboardAtTheCaret_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the menu key") << "menu key";
        QTest::newRow("Shift+F10") << "shift-f10";
        QTest::newRow("the platform's keyboard menu event") << "event";
    }
    void menuFromTheKeyboardAtTheCaret()
    {
        QFETCH(QString, how);
        const auto box = ShownBox(Digested(3));
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        box->Select(60, 60);
        if (how == QLatin1String("menu key")) {
            QTest::keyClick(box.get(), Qt::Key_Menu);
        } else if (how == QLatin1String("shift-f10")) {
            QTest::keyClick(box.get(), Qt::Key_F10, Qt::ShiftModifier);
        } else {
            const QPoint centre = box->rect().center();
            // The event names the box's centre as its position, as a platform may do when the
            // keyboard asks for a menu. The box must not use that position when the reason is
            // Keyboard.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, box->mapToGlobal(centre));
            QApplication::sendEvent(box.get(), &event);
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->pos(), box->viewport()->mapToGlobal(box->PointOfPosition(60)));
        menu->close();
    }

    // Select All leaves the view where it was, as Qt's view does.
    void selectAllKeepsTheView_data()
    {
        QTest::addColumn<int>("firstLine");
        QTest::newRow("at the top") << 0;
        QTest::newRow("scrolled down") << 10;
    }
    void selectAllKeepsTheView()
    {
        QFETCH(int, firstLine);
        const auto box = ShownBox(Digested(30));
        const auto peer = ShownPeer(*box);
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(QTest::qWaitForWindowExposed(peer.get()));
        // Ctrl+Home puts caret and view of both at the top, so they start alike before the scroll
        // bars are set. In the second row the caret's line is then scrolled out of sight, and
        // Select All must not bring any end of the selection into view.
        QTest::keyClick(box.get(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(peer.get(), Qt::Key_Home, Qt::ControlModifier);
        box->verticalScrollBar()->setValue(firstLine);
        peer->verticalScrollBar()->setValue(firstLine);
        QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(peer.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->SelectedText(), box->Text());
        QCOMPARE(peer->verticalScrollBar()->value(), firstLine);
        QCOMPARE(box->FirstVisibleLine(), qsizetype(firstLine));
    }

    // Starts with the caret at the top and takes the page from the scroll bar's own step, so the
    // case holds for any font height. The 200 lines leave room for two full pages, so no move is
    // cut short by the end of the text.
    void pageKeysMoveByAPage()
    {
        const auto box = ShownBox(Digested(200));
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const Gui::LineIndex& lines = box->Lines();
        const int page = box->verticalScrollBar()->pageStep();
        QVERIFY(page > 1);
        QTest::keyClick(box.get(), Qt::Key_PageDown);
        QCOMPARE(lines.LineOf(box->CaretPosition()), qsizetype(page));
        QCOMPARE(box->FirstVisibleLine(), qsizetype(page));
        QTest::keyClick(box.get(), Qt::Key_PageDown, Qt::ShiftModifier);
        QCOMPARE(lines.LineOf(box->CaretPosition()), qsizetype(2 * page));
        // The caret stays in column 0, so Shift+PageDown selects from the start of one line to the
        // start of another: exactly one page of whole lines, each with its break.
        QCOMPARE(box->SelectedText(), Digested(page));
        QTest::keyClick(box.get(), Qt::Key_PageUp);
        QCOMPARE(lines.LineOf(box->CaretPosition()), qsizetype(page));
    }

    // The clipboard is filled first so that Ctrl+V has something to insert, and the caret stands
    // inside the word so that Backspace and Delete both have a character to remove. The caret is
    // compared too, which catches a key that leaves the text alone but still moves.
    void typingChangesNothing()
    {
        const QString text = QStringLiteral("pw\r\n");
        const auto box = ShownBox(text);
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        box->Select(1, 1);
        QTest::keyClicks(box.get(), QStringLiteral("xyz"));
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Space})
            QTest::keyClick(box.get(), key);
        QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->Text(), text);
        QCOMPARE(box->CaretPosition(), qsizetype(1));
    }

    // Both scroll bars reach everything; the last of a million lines is painted where it belongs.
    void scrollsToTheLastOfAMillionLines()
    {
        const qsizetype count = 1'000'000;
        // The last line has no break, so 999,999 digested lines and this one make exactly the
        // million that LineCount must report. A break at the end would add an empty line after it.
        const QString text = Digested(count - 1) + QStringLiteral("W\t\tlast");
        const auto box = ShownBox(text, QSize(300, 200));
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->LineCount(), count);
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        QVERIFY(box->horizontalScrollBar()->maximum() > 0);

        QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(box->CaretPosition(), text.size());
        QCOMPARE(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
        const QPoint lastLine = box->PointOfPosition(box->Lines().Start(count - 1));
        QVERIFY(lastLine.y() >= 0 && lastLine.y() < box->viewport()->height());
        // Scrolled far enough right to show the caret after "last".
        QVERIFY(box->viewport()->rect().contains(box->PointOfPosition(text.size())));

        // The "l" of "last" is painted in the text's colour.
        const QImage shown = box->viewport()->grab().toImage();
        // The last four characters are "last", so this is the rectangle of its "l". Cutting it to
        // the viewport keeps the loop below from reading pixels outside the grabbed image.
        const QRect w = box->CharacterRect(text.size() - 4) & box->viewport()->rect();
        QVERIFY(!w.isEmpty());
        const QRgb base = box->palette().base().color().rgb();
        // Counts the pixels that differ from the background colour; one is enough. The grab may be
        // larger than the viewport on a screen with a device pixel ratio, so coordinates are
        // scaled: with a ratio of 2, x = 10 in a viewport 280 wide is read at 10 * 560 / 280 = 20.
        int inked = 0;
        for (int y = w.top(); y <= w.bottom(); ++y)
            for (int x = w.left(); x <= w.right(); ++x)
                inked += shown.pixel(x * shown.width() / box->viewport()->width(),
                                     y * shown.height() / box->viewport()->height())
                    != base;
        QVERIFY(inked > 0);

        QTest::keyClick(box.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QCOMPARE(box->horizontalScrollBar()->value(), 0);
    }

    // Goes through Qt's accessible interfaces, as a screen reader would. Offsets are those of the
    // box's text, with CR LF as two characters: a0 b1 CR2 LF3 c4 d5 CR6 e7 f8 LF9 g10 h11, 12 in
    // all. Qt keeps the queried interface in its own cache, so it is not deleted here.
    void accessibleText()
    {
        const QString text = QStringLiteral("ab\r\ncd\ref\ngh");
        const auto box = ShownBox(text);
        box->setAccessibleName(QStringLiteral("Generated passwords"));
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Generated passwords"));
        QVERIFY(accessible->state().readOnly);
        QVERIFY(accessible->state().multiLine);
        QAccessibleTextInterface* textInterface = accessible->textInterface();
        QVERIFY(textInterface);

        QCOMPARE(textInterface->characterCount(), 12);
        QCOMPARE(textInterface->text(0, 12), text);
        // Offset 3 lies between CR and LF. A range may start there and must be cut exactly, not
        // widened to the whole break.
        QCOMPARE(textInterface->text(3, 6), QStringLiteral("\ncd"));

        textInterface->setSelection(0, 4, 9);
        QCOMPARE(box->SelectedText(), QStringLiteral("cd\ref"));
        QCOMPARE(textInterface->selectionCount(), 1);
        int start = -1;
        int end = -1;
        textInterface->selection(0, &start, &end);
        QCOMPARE(start, 4);
        QCOMPARE(end, 9);
        QCOMPARE(textInterface->cursorPosition(), 9);
        // Setting the cursor must also drop the selection made above, which the count of 0 then
        // confirms.
        textInterface->setCursorPosition(2);
        QCOMPARE(box->CaretPosition(), qsizetype(2));
        QCOMPARE(textInterface->selectionCount(), 0);

        // ab CR LF | cd CR | ef LF | gh: each line with its break.
        QCOMPARE(textInterface->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("ab\r\n"));
        QCOMPARE(textInterface->textAtOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("cd\r"));
        QCOMPARE(start, 4);
        QCOMPARE(end, 7);
        QCOMPARE(textInterface->textAtOffset(7, QAccessible::LineBoundary, &start, &end), QStringLiteral("ef\n"));
        // Offset 12 is the end of the text, where no character stands; it still belongs to the
        // last line.
        QCOMPARE(textInterface->textAtOffset(12, QAccessible::LineBoundary, &start, &end), QStringLiteral("gh"));
        QCOMPARE(textInterface->textAfterOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("ef\n"));
        QCOMPARE(textInterface->textBeforeOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("ab\r\n"));
        QCOMPARE(textInterface->textAtOffset(5, QAccessible::CharBoundary, &start, &end), QStringLiteral("d"));

        const QRect fifth = textInterface->characterRect(5);
        QVERIFY(fifth.isValid());
        // The point is one pixel inside the left edge of the "d" and half its height down. So near
        // the edge, the nearest gap between characters and the character under the point both give
        // 5.
        QCOMPARE(textInterface->offsetAtPoint(fifth.topLeft() + QPoint(1, fifth.height() / 2)), 5);
    }

    // One font for all: a run is a line's characters or its break, never empty where a
    // character stands, so that a reader splitting a line by runs reaches its end.
    void accessibleAttributeRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("runStart");
        QTest::addColumn<int>("runEnd");
        // ab CR LF | CR | cd: a0 b1 CR2 LF3 CR4 c5 d6, size 7.
        const QString text = QStringLiteral("ab\r\n\rcd");
        QTest::newRow("a line's first character") << text << 0 << 0 << 2;
        QTest::newRow("a line's last character") << text << 1 << 0 << 2;
        QTest::newRow("on CR LF") << text << 2 << 2 << 4;
        QTest::newRow("between CR and LF") << text << 3 << 2 << 4;
        QTest::newRow("an empty line's lone CR") << text << 4 << 4 << 5;
        QTest::newRow("last line without a break") << text << 6 << 5 << 7;
        // No character stands at offset 7, so the run is that of the last character, 5 to 7. In
        // the next row the last character belongs to a break, so offset 3 gives the run of CR LF,
        // 1 to 3.
        QTest::newRow("at the end: the last character's") << text << 7 << 5 << 7;
        QTest::newRow("after a final break") << QStringLiteral("x\r\n") << 3 << 1 << 3;
        QTest::newRow("empty text") << QString() << 0 << 0 << 0;
    }
    void accessibleAttributeRuns()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, runStart);
        QFETCH(int, runEnd);
        Gui::OutputBox box;
        box.SetText(text);
        QAccessibleTextInterface* textInterface = QAccessible::queryAccessibleInterface(&box)->textInterface();
        // Starts at -1, which no row expects, so an output that the call leaves unset fails the
        // comparison.
        int start = -1;
        int end = -1;
        const QString attributes = textInterface->attributes(offset, &start, &end);
        QCOMPARE(start, runStart);
        QCOMPARE(end, runEnd);
        // Compares with the family that the system really uses, which QFontInfo resolves; the
        // family asked for may not be installed.
        QVERIFY2(attributes.contains(QStringLiteral("font-family:\"%1\"").arg(QFontInfo(box.font()).family())),
                 qPrintable(attributes));
        // The font has 13.5 points, as usesTheOutputFont checks, while the attributes give whole
        // points, here 14.
        QVERIFY2(attributes.contains(QStringLiteral("font-size:14pt")), qPrintable(attributes));
    }

    // The program's alarms, on Qt's timers: each rings once, and not at all once cancelled.
    void timerAlarmsRingOnce()
    {
        const Gui::AlarmFactory alarms = Gui::TimerAlarms();
        const std::unique_ptr<Gui::Alarm> kept = alarms();
        // The factory gives a separate alarm for each call, so cancelling this one must leave the
        // other one running.
        const std::unique_ptr<Gui::Alarm> cancelled = alarms();
        int rings = 0;
        int cancelledRings = 0;
        kept->Set(std::chrono::milliseconds(1), [&] { ++rings; });
        cancelled->Set(std::chrono::milliseconds(1), [&] { ++cancelledRings; });
        cancelled->Cancel();
        // The alarms need a running event loop to ring, which this macro provides while it waits.
        QTRY_COMPARE(rings, 1);
        // Long past both: the kept one rang just once, the cancelled one never.
        QTest::qWait(50);
        QCOMPARE(rings, 1);
        QCOMPARE(cancelledRings, 0);
    }

    void fontFamilyChoice_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("chosen");
        // The fallback is listed ahead of the design's family, so the choice must follow the
        // preference and not the order of the installed list.
        QTest::newRow("the design's family")
            << QStringList{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("MS Sans Serif")} << "MS Sans Serif";
        QTest::newRow("monospaced fallback")
            << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono")} << "DejaVu Sans Mono";
        // An empty result means that neither family is installed; usesTheOutputFont then skips its
        // check of the family.
        QTest::newRow("neither: the system's fixed font") << QStringList{QStringLiteral("Noto Sans")} << "";
    }
    void fontFamilyChoice()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, chosen);
        QCOMPARE(Gui::ChooseOutputFontFamily(installed), chosen);
    }

    void usesTheOutputFont()
    {
        Gui::OutputBox box;
        const QFont font = box.font();
        const QString family = Gui::ChooseOutputFontFamily(QFontDatabase::families());
        if (!family.isEmpty())
            QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.pointSizeF(), 13.5);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic());
        QVERIFY(!font.underline());
        QVERIFY(!font.strikeOut());
        // A password is read back from the screen: these look-alikes must not look alike.
        for (const QString& group : {QStringLiteral("Il1|"), QStringLiteral("O0")}) {
            // Compares each pair once: six pairs for the four characters of the first group and
            // one for "O0".
            for (qsizetype i = 0; i < group.size(); ++i)
                for (qsizetype j = i + 1; j < group.size(); ++j)
                    QVERIFY2(Glyph(font, group[i]) != Glyph(font, group[j]),
                             qPrintable(QStringLiteral("%1 and %2").arg(group[i], group[j])));
        }
    }

    // The box hands over the text it lets go of while it may still be the only holder, so the
    // wipe sees the live buffer: what is checked here is alive and owned when it is read.
    void wipesTheTextItLetsGo()
    {
        struct Handover {
            bool soleHolder;
            bool wipedToZero;
        };
        // Filled by the record callback, one entry for each text the box lets go of, in order. The
        // vector and the callback stand outside the inner block because the box calls back once
        // more from its destructor.
        std::vector<Handover> handovers;
        const auto record = [&](QString& old) {
            // Has to be read before the wipe, as it tells whether the box was the only holder when
            // it handed the text over.
            const bool sole = old.isDetached();
            const bool wiped = Gui::WipeUnsharedText(old);
            handovers.push_back({sole, wiped && AllZero(old)});
        };
        {
            Gui::OutputBox box(nullptr, record);
            box.SetText(Digested(3));
            box.SetText(QStringLiteral("second\r\n"));
            QCOMPARE(handovers.size(), 2u); // the empty start, then the three lines
            // The three lines came from a temporary that was gone by the end of its statement, so
            // at the next SetText the box alone held them and the wipe could go through.
            QVERIFY(handovers[1].soleHolder);
            QVERIFY(handovers[1].wipedToZero);

            QString kept = box.Text();
            box.SetText(QString()); // cleared, but `kept` still reads the old text
            QCOMPARE(handovers.size(), 3u);
            QVERIFY(!handovers[2].soleHolder);
            QCOMPARE(kept, QStringLiteral("second\r\n"));

            // Joined at run time so that the text has a buffer of its own. A single QStringLiteral
            // points at static data, which never counts as detached, and the check for a sole
            // holder after the block would fail.
            box.SetText(QStringLiteral("la") + QStringLiteral("st\r\n"));
        }
        // In order: the empty start, the three lines, "second", the empty text set in between, and
        // "last" from the destructor. Index 4 is therefore the text that the box still held when
        // it went away.
        QCOMPARE(handovers.size(), 5u); // the destructor hands over the last text too
        QVERIFY(handovers[4].soleHolder);
        QVERIFY(handovers[4].wipedToZero);
    }

    // With the box's own wipe: text that someone else still holds survives the replacement.
    void keepsTextOthersHold()
    {
        Gui::OutputBox box;
        QString batch = Digested(2);
        box.SetText(batch);
        // Here `batch` shares its buffer with the box, so replacing the text must leave that
        // buffer alone.
        box.SetText(QString());
        QCOMPARE(batch, Digested(2));
        box.SetText(batch);
        const QString read = box.Text();
        // The second round lets go of `batch`, so the only other holder is the string that Text()
        // returned. That must protect the buffer just as well as the caller's original did.
        batch.clear();
        box.SetText(QStringLiteral("x"));
        QCOMPARE(read, Digested(2));
    }
};

// Unlike an appless test, this one needs the QApplication that the macro creates: widgets,
// clipboard, fonts and accessibility depend on it.
QTEST_MAIN(TestOutputBox)
#include "tst_output_box.moc"
