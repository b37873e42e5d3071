// SPDX-License-Identifier: MIT
#include "ui/OutputBox.h"

#include "ui/OutputBoxAccessible.h"
#include "ui/OutputBoxFont.h"
#include "ui/OutputBoxKeys.h"
#include "ui/WipeUnsharedText.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

namespace Gui {
namespace {

// Room between the frame and the text, as a text editor leaves it.
constexpr int Margin = 4;
// The auto-scroll while a drag is past the edge: one step per interval.
constexpr int AutoScrollIntervalMs = 50;
// Up to this many characters the event for a new text carries the old and the new text whole;
// beyond it only their starts, so that a million lines do not cross the accessibility bus.
// Listeners read the rest through the text interface, as they read any text.
constexpr qsizetype WholeTextEventLimit = 1 << 16;

// Scroll bars and accessibility events take int, while positions are qsizetype: 3,000,000,000
// becomes 2,147,483,647 instead of wrapping to a negative number.
int ClampToInt(qsizetype value) { return static_cast<int>(std::clamp<qsizetype>(value, INT_MIN, INT_MAX)); }

} // namespace

OutputBox::OutputBox(QWidget* parent, TextRelease release, const AlarmFactory& alarms)
    : QAbstractScrollArea(parent)
    , release_(release ? std::move(release) : TextRelease([](QString& text) { WipeUnsharedText(text); }))
    , clipboard_(alarms ? alarms : TimerAlarms())
{
    InstallOutputBoxAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Nothing can be typed here, so no input method needs to attach to the box.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setFont(MakeOutputFont());
    // The geometry needs a font before a width can be worked out, and the scroll bars need that
    // width; changeEvent keeps the same order.
    geometry_.SetFont(font(), viewport());
    UpdateContentWidth();
    UpdateScrollBars();
}

OutputBox::~OutputBox()
{
    // The program ends, or at least this box: what it copied goes first, and with it the
    // clipboard's share of the text, which can then be wiped.
    clipboard_.ClearOurs();
    // Runs while the members still live: release_ is called with the text here, not during their
    // destruction.
    ReleaseText();
}

QString OutputBox::Text() const { return text_; }

namespace {

// Carries a finished line index through the Commands interface, which knows only the base type.
// The text's size goes with it, so that SetPreparedText can turn down an index made for a text of
// another size.
struct PreparedLines final : Commands::PreparedText {
    explicit PreparedLines(QStringView text) : lines(text), textSize(text.size()) {}
    LineIndex lines;
    qsizetype textSize;
};

} // namespace

Commands::TextPreparer OutputBox::Preparer() const
{
    // The lambda captures nothing, so it neither touches the box nor depends on how long it lives.
    return [](QStringView text) -> std::unique_ptr<Commands::PreparedText> {
        return std::make_unique<PreparedLines>(text);
    };
}

// With nothing prepared, the line index is built during the call.
void OutputBox::SetText(const QString& text) { SetPreparedText(text, nullptr); }

// Swaps in the new text together with its index, resets selection, drag and scrolling, tells
// assistive tools, and only then releases the old text. That comes last because the events still
// need the old text.
void OutputBox::SetPreparedText(const QString& text, std::unique_ptr<Commands::PreparedText> prepared)
{
    // Taken before the reset, so that NotifySelection can tell at the end what really changed.
    const SelectionState before = CurrentSelection();
    // What was copied came from the text now replaced: it goes, before the text is released.
    clipboard_.ClearOurs();
    QString old = std::exchange(text_, text);
    // An index made for a text of another size cannot be this text's; it is made again.
    auto* preparedLines = dynamic_cast<PreparedLines*>(prepared.get());
    // The cast gives null for nothing prepared and for a foreign type alike. Only sizes are
    // compared, so the caller must pass an index made from this very text.
    if (preparedLines && preparedLines->textSize == text_.size())
        lines_ = std::move(preparedLines->lines);
    else
        lines_ = LineIndex(text_);
    selection_.Reset();
    // A drag still under way would otherwise extend a selection in the new text from a point meant
    // for the old one.
    dragging_ = false;
    autoScroll_.stop();
    // The width comes from the new text and index, so it follows both; UpdateScrollBars then reads
    // the stored width.
    UpdateContentWidth();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        // Up to 65,536 characters, left() gives back a string that shares the whole text; of
        // 100,000 it copies the first 65,536. Both strings end with this block, so they no longer
        // share the old text when release_ gets it.
        QString removed = old.left(WholeTextEventLimit);
        QString inserted = text_.left(WholeTextEventLimit);
        {
            // The inner block ends the event, and its hold on both strings, before they are wiped.
            QAccessibleTextUpdateEvent event(this, 0, removed, inserted);
            QAccessible::updateAccessibility(&event);
        }
        // The starts of long texts are copies of their own, which the event no longer shares.
        WipeUnsharedText(removed);
        WipeUnsharedText(inserted);
        NotifySelection(before);
    }
    release_(old);
}

// Leaves the box with an empty text and an index and selection to match, without touching scroll
// bars or viewport; the destructor uses it.
void OutputBox::ReleaseText()
{
    QString old = std::exchange(text_, QString());
    lines_ = LineIndex();
    selection_.Reset();
    release_(old);
}

// The vertical scroll bar counts in lines, not pixels, so its value is a line number.
qsizetype OutputBox::FirstVisibleLine() const { return verticalScrollBar()->value(); }

QString OutputBox::SelectedText() const { return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart()); }

// Leaves the primary selection alone; only user actions such as a finished drag publish it.
void OutputBox::Select(qsizetype anchor, qsizetype caret)
{
    const SelectionState before = CurrentSelection();
    selection_.Select(anchor, caret);
    SelectionChanged(before);
}

void OutputBox::SelectAll()
{
    const SelectionState before = CurrentSelection();
    selection_.SelectAll();
    // The view stays where it is, as in Qt's views: the caret at the text's end is not sought.
    SelectionChanged(before, false);
    PublishSelection();
}

// Scrolls before it notifies, so that a listener asking for the caret's place on receiving the
// event gets the place after the scroll.
void OutputBox::SelectionChanged(SelectionState before, bool showCaret)
{
    if (showCaret)
        ScrollToPosition(selection_.Caret());
    viewport()->update();
    NotifySelection(before);
}

// Compares the model with the state saved before the change. If anchor 5 and caret 2 become anchor
// 2 and caret 5, the cursor event goes out but the selection event does not, since the range is
// still 2 to 5.
void OutputBox::NotifySelection(SelectionState before)
{
    if (!QAccessible::isActive())
        return;
    if (before.caret != selection_.Caret()) {
        QAccessibleTextCursorEvent cursorEvent(this, ClampToInt(selection_.Caret()));
        QAccessible::updateAccessibility(&cursorEvent);
    }
    // An empty selection is none, wherever the caret stands.
    const bool wasEmpty = before.anchor == before.caret;
    const bool selectionChanged = wasEmpty ? !selection_.IsEmpty()
                                           : std::min(before.anchor, before.caret) != selection_.Start()
            || std::max(before.anchor, before.caret) != selection_.End();
    if (selectionChanged) {
        QAccessibleTextSelectionEvent selectionEvent(this, ClampToInt(selection_.Start()),
                                                     ClampToInt(selection_.End()));
        // The event takes the range's end as its cursor unless told otherwise; in a selection made
        // backwards the caret is at the start.
        selectionEvent.setCursorPosition(ClampToInt(selection_.Caret()));
        QAccessible::updateAccessibility(&selectionEvent);
    }
}

void OutputBox::Copy()
{
    // An empty selection leaves the clipboard as it is. The whole text goes along with an offset
    // and a length, so no separate string is cut out here.
    if (!selection_.IsEmpty())
        clipboard_.Put(QClipboard::Clipboard, text_, SelectionStart(), SelectionEnd() - SelectionStart());
}

void OutputBox::PublishSelection()
{
    if (!selection_.IsEmpty())
        clipboard_.Put(QClipboard::Selection, text_, SelectionStart(), SelectionEnd() - SelectionStart());
}

// Stored, because resizing and scrolling need the width often while only a new text or font
// changes it. Whoever changes either must call this before UpdateScrollBars.
void OutputBox::UpdateContentWidth() { contentWidth_ = geometry_.ContentWidth(); }

// Counts whole lines only: a height of 215 with lines of 20 gives (215 - 4) / 20 = 10. The minimum
// of 1 keeps the page step and the scroll arithmetic meaningful in a tiny box.
int OutputBox::VisibleLines() const { return std::max(1, (viewport()->height() - Margin) / geometry_.LineHeight()); }

// Needed after a change of text, font or viewport size. Narrowing a range also pulls the bar's
// value into it, so the first visible line stays within the text.
void OutputBox::UpdateScrollBars()
{
    const int visible = VisibleLines();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, ClampToInt(std::max<qsizetype>(0, lines_.Count() - visible)));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);

    // A margin on both sides and the caret's width, so that a caret after the widest line's last
    // character can still be scrolled into view.
    const int width = static_cast<int>(std::ceil(contentWidth_)) + 2 * Margin + LineGeometry::CaretWidth;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, static_cast<int>(geometry_.ColumnWidth())));
}

// 4 when not scrolled, and 4 - 30 = -26 when scrolled 30 pixels to the right.
int OutputBox::LeftEdge() const { return Margin - horizontalScrollBar()->value(); }

void OutputBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    // The caret is given as -1, which is no position in the text, while the box lacks focus.
    const LinePaint paint{
        selection_.Start(),          selection_.End(), hasFocus() ? selection_.Caret() : -1, palette().highlight(),
        palette().highlightedText(), palette().text()};
    const qsizetype first = FirstVisibleLine();
    // One line more than the whole ones, for the line cut off at the bottom edge; the text's line
    // count bounds it.
    const qsizetype last = std::min(lines_.Count(), first + VisibleLines() + 1);
    for (qsizetype line = first; line < last; ++line) {
        // Rows are counted from the first visible line, so y stays small however long the text is.
        const QPointF origin(LeftEdge(), Margin + static_cast<int>(line - first) * geometry_.LineHeight());
        geometry_.DrawLine(painter, line, origin, paint);
    }
}

// A new size changes the page and the ranges but not the content's width, which is not worked out
// again.
void OutputBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void OutputBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        geometry_.SetFont(font(), viewport());
        UpdateContentWidth();
        UpdateScrollBars();
        viewport()->update();
    }
}

// Scrolls no further than needed, first by lines and then by pixels; a position already in sight
// moves nothing.
void OutputBox::ScrollToPosition(qsizetype position)
{
    position = selection_.ClampPosition(position);
    const qsizetype line = lines_.LineOf(position);
    QScrollBar* vertical = verticalScrollBar();
    const qsizetype first = FirstVisibleLine();
    const qsizetype visible = VisibleLines();
    if (line < first)
        vertical->setValue(ClampToInt(line));
    else if (line >= first + visible)
        vertical->setValue(ClampToInt(line - visible + 1));

    // This x already includes the horizontal scroll. At -20 the bar goes back by 24, which puts
    // the caret on the left margin at 4.
    const int x = PointOfPosition(position).x();
    QScrollBar* horizontal = horizontalScrollBar();
    if (x < Margin)
        horizontal->setValue(horizontal->value() - (Margin - x));
    else if (x + LineGeometry::CaretWidth > viewport()->width() - Margin)
        horizontal->setValue(horizontal->value() + (x + LineGeometry::CaretWidth - (viewport()->width() - Margin)));
}

QPoint OutputBox::PointOfPosition(qsizetype position) const
{
    position = selection_.ClampPosition(position);
    const qsizetype line = lines_.LineOf(position);
    const int x = static_cast<int>(std::lround(geometry_.XOf(position)));
    const int y = Margin + ClampToInt(line - FirstVisibleLine()) * geometry_.LineHeight() + geometry_.LineHeight() / 2;
    return {LeftEdge() + x, y};
}

QRect OutputBox::CharacterRect(qsizetype position) const
{
    const QRectF inContent = geometry_.CharacterRect(selection_.ClampPosition(position));
    const qreal firstLineTop = static_cast<qreal>(FirstVisibleLine()) * geometry_.LineHeight();
    const int x = LeftEdge() + static_cast<int>(std::floor(inContent.left()));
    const int y = Margin + ClampToInt(static_cast<qsizetype>(inContent.top() - firstLineTop));
    return {x, y, std::max(1, static_cast<int>(std::ceil(inContent.width()))), geometry_.LineHeight()};
}

qsizetype OutputBox::LineAtY(int y) const
{
    // Floor and not integer division, which rounds towards zero: for y = -1 and height 20, -5 / 20
    // must give row -1, the line above the view. A drag past the top edge relies on this to move
    // upwards.
    const auto row = static_cast<qsizetype>(std::floor(static_cast<double>(y - Margin) / geometry_.LineHeight()));
    // The upper bound is valid for an empty text too, since a LineIndex holds at least one line.
    return std::clamp<qsizetype>(FirstVisibleLine() + row, 0, lines_.Count() - 1);
}

qsizetype OutputBox::PositionAt(QPoint point) const
{
    return geometry_.PositionAt(LineAtY(point.y()), point.x() - LeftEdge());
}

void OutputBox::keyPressEvent(QKeyEvent* event)
{
    const std::optional<KeyCommand> command = CommandForKey(*event);
    if (!command) {
        // Read-only: typing, deleting and pasting are given up to the window.
        event->ignore();
        return;
    }
    switch (command->kind) {
    case KeyCommand::Kind::SelectAll:
        SelectAll();
        return;
    case KeyCommand::Kind::Copy:
        Copy();
        return;
    case KeyCommand::Kind::ContextMenu:
        ShowContextMenu(viewport()->mapToGlobal(PointOfPosition(CaretPosition())));
        return;
    case KeyCommand::Kind::Move:
        break;
    }
    // A page key scrolls the view by a page as well as moving the caret.
    const int page = command->move == CaretMove::NextPage ? 1 : command->move == CaretMove::PreviousPage ? -1 : 0;
    // The view moves first, by the same number of lines that Move gets below; SelectionChanged
    // then corrects the view if the caret is still out of sight. At the text's ends the bar limits
    // itself.
    if (page != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + page * verticalScrollBar()->pageStep());
    const SelectionState before = CurrentSelection();
    selection_.Move(command->move, command->extend, geometry_, VisibleLines());
    SelectionChanged(before);
    // Only a Shift move that changed something publishes; a plain caret move leaves the primary
    // selection as it was.
    if (command->extend && (before.anchor != selection_.Anchor() || before.caret != selection_.Caret()))
        PublishSelection();
}

// Shared by mouse moves and timer ticks. It does not publish; the release does that once for the
// whole drag.
void OutputBox::ExtendDragTo(QPoint point)
{
    const SelectionState before = CurrentSelection();
    selection_.DragTo(PositionAt(point));
    SelectionChanged(before);
}

void OutputBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Qt reports the third click as an ordinary press, so it is recognised here by its time and
    // distance from the last double click.
    const bool tripleClick = sinceDoubleClick_.isValid()
        && sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
        && (point - doubleClickPoint_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
    // One double click allows one triple click; a fourth press starts a plain drag again.
    sinceDoubleClick_.invalidate();
    dragging_ = true;
    lastDragPoint_ = point;
    const SelectionState before = CurrentSelection();
    if (tripleClick)
        selection_.BeginDrag(PositionAt(point), SelectionUnit::Line);
    else
        selection_.BeginDrag(PositionAt(point), SelectionUnit::Character,
                             event->modifiers().testFlag(Qt::ShiftModifier));
    SelectionChanged(before);
}

// Qt sends this in place of the second press, so it has to begin the drag itself. It also notes
// time and place for mousePressEvent to recognise a third click.
void OutputBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    sinceDoubleClick_.start();
    doubleClickPoint_ = point;
    dragging_ = true;
    lastDragPoint_ = point;
    const SelectionState before = CurrentSelection();
    // The word under the pointer: the character it is on, not the nearest boundary.
    selection_.BeginDrag(geometry_.CharacterAt(LineAtY(point.y()), point.x() - LeftEdge()), SelectionUnit::Word);
    SelectionChanged(before);
}

void OutputBox::mouseMoveEvent(QMouseEvent* event)
{
    // The button is checked as well as the flag, so a move without the left button held does not
    // extend the selection.
    if (!dragging_ || !event->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Kept for timerEvent, which has no mouse position of its own.
    lastDragPoint_ = event->position().toPoint();
    ExtendDragTo(lastDragPoint_);
    // Past the edge the view keeps scrolling while the button is held, even with the mouse still.
    if (viewport()->rect().contains(lastDragPoint_))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(AutoScrollIntervalMs, this);
}

void OutputBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    autoScroll_.stop();
    // After a plain click the selection is empty, and the primary selection stays as it was.
    PublishSelection();
}

void OutputBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    if (!dragging_) {
        autoScroll_.stop();
        return;
    }
    ExtendDragTo(lastDragPoint_);
}

// Both actions are enabled or disabled by the state at this moment, so a menu is made anew for
// each opening.
QMenu* OutputBox::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* copy = menu->addAction(tr("&Copy"), this, &OutputBox::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!selection_.IsEmpty());
    menu->addSeparator();
    QAction* selectAll = menu->addAction(tr("Select &All"), this, &OutputBox::SelectAll);
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setEnabled(!text_.isEmpty());
    return menu;
}

void OutputBox::ShowContextMenu(QPoint globalPosition)
{
    QMenu* menu = CreateContextMenu(this);
    // popup() returns at once, so the menu must delete itself on closing; the box as parent covers
    // a menu still open when the box goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void OutputBox::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the menu opens where the caret is, not at the box's centre.
    if (event->reason() == QContextMenuEvent::Keyboard)
        ShowContextMenu(viewport()->mapToGlobal(PointOfPosition(CaretPosition())));
    else
        ShowContextMenu(event->globalPos());
}

void OutputBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret is painted only with focus, so gaining or losing focus needs a repaint.
    viewport()->update();
}

void OutputBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace Gui
