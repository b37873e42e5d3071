// SPDX-License-Identifier: MIT
#include "ui/OutputBox.h"

#include "ui/OutputBoxAccessible.h"
#include "ui/OutputBoxFont.h"
#include "ui/WipeUnsharedText.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Gui {
namespace {

// Room between the frame and the text, as a text editor leaves it.
constexpr int Margin = 4;
constexpr int CaretWidth = 1;
// The auto-scroll while a drag is past the edge: one step per interval.
constexpr int AutoScrollIntervalMs = 50;
// Wide enough that a line is never broken, small enough for the layout's fixed-point sums.
constexpr qreal UnboundedLineWidth = 1.0e6;

int ClampToInt(qsizetype value) { return static_cast<int>(std::clamp<qsizetype>(value, INT_MIN, INT_MAX)); }

bool IsWordCharacter(QChar c) { return !c.isSpace(); }

} // namespace

OutputBox::OutputBox(QWidget* parent, TextRelease release)
    : QAbstractScrollArea(parent)
    , release_(release ? std::move(release) : TextRelease([](QString& text) { WipeUnsharedText(text); }))
{
    InstallOutputBoxAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setFont(MakeOutputFont());
    UpdateMetrics();
    UpdateScrollBars();
}

OutputBox::~OutputBox() { ReleaseText(); }

QString OutputBox::Text() const { return text_; }

void OutputBox::SetText(const QString& text)
{
    QString old = std::exchange(text_, text);
    lines_ = LineIndex(text_);
    anchor_ = caret_ = 0;
    desiredX_ = -1;
    paintedWidth_ = 0;
    dragging_ = false;
    autoScroll_.stop();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text_);
        QAccessible::updateAccessibility(&event);
    }
    release_(old);
}

void OutputBox::ReleaseText()
{
    QString old = std::exchange(text_, QString());
    lines_ = LineIndex();
    release_(old);
}

qsizetype OutputBox::FirstVisibleLine() const { return verticalScrollBar()->value(); }

qsizetype OutputBox::SelectionStart() const { return std::min(anchor_, caret_); }
qsizetype OutputBox::SelectionEnd() const { return std::max(anchor_, caret_); }

QString OutputBox::SelectedText() const { return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart()); }

void OutputBox::Select(qsizetype anchor, qsizetype caret)
{
    anchor_ = ClampPosition(anchor);
    MoveCaret(caret, true);
}

void OutputBox::SelectAll() { Select(0, text_.size()); }

void OutputBox::Copy() const
{
    if (SelectionStart() == SelectionEnd())
        return;
    QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Clipboard);
}

void OutputBox::PublishSelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && SelectionStart() != SelectionEnd())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void OutputBox::UpdateMetrics()
{
    const QFontMetricsF metrics(font(), viewport());
    lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    columnWidth_ = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('0')));
}

int OutputBox::VisibleLines() const { return std::max(1, (viewport()->height() - Margin) / lineHeight_); }

void OutputBox::UpdateScrollBars()
{
    const int visible = VisibleLines();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, ClampToInt(std::max<qsizetype>(0, lines_.Count() - visible)));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);

    const double contentWidth = std::max(static_cast<double>(lines_.WidestColumns()) * columnWidth_, paintedWidth_);
    const int width = static_cast<int>(std::ceil(contentWidth)) + 2 * Margin + CaretWidth;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, static_cast<int>(columnWidth_)));
}

void OutputBox::WithLineLayout(qsizetype line, const std::function<void(const QTextLayout&)>& use) const
{
    const qsizetype start = lines_.Start(line);
    QString characters = text_.mid(start, lines_.End(line) - start);
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabs(
            {QTextOption::Tab(static_cast<qreal>(lines_.FirstTabColumn()) * columnWidth_, QTextOption::LeftTab)});
        option.setTabStopDistance(static_cast<qreal>(LineIndex::TabColumns) * columnWidth_);
        QTextLayout layout(characters, font(), viewport());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(UnboundedLineWidth);
        layout.endLayout();
        use(layout);
    }
    // The layout has let go of its share; the copy of the line is ours alone now.
    WipeUnsharedText(characters);
}

void OutputBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    painter.setPen(palette().text().color());

    QTextCharFormat selected;
    selected.setBackground(palette().highlight());
    selected.setForeground(palette().highlightedText());
    const qsizetype selectionStart = SelectionStart();
    const qsizetype selectionEnd = SelectionEnd();
    const qsizetype first = FirstVisibleLine();
    const qsizetype last = std::min(lines_.Count(), first + VisibleLines() + 1);
    const int left = Margin - horizontalScrollBar()->value();
    qreal widest = 0;

    for (qsizetype line = first; line < last; ++line) {
        const QPointF origin(left, Margin + static_cast<int>(line - first) * lineHeight_);
        const qsizetype start = lines_.Start(line);
        const qsizetype end = lines_.End(line);
        WithLineLayout(line, [&](const QTextLayout& layout) {
            QList<QTextLayout::FormatRange> ranges;
            const qsizetype from = std::max(selectionStart, start);
            const qsizetype to = std::min(selectionEnd, end);
            if (from < to)
                ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), selected});
            layout.draw(&painter, origin, ranges);
            widest = std::max(widest, layout.lineAt(0).naturalTextWidth());
            // A selected line break shows as a narrow block after the line's last character.
            if (selectionStart <= end && selectionEnd > end) {
                const qreal x = origin.x() + layout.lineAt(0).cursorToX(static_cast<int>(end - start));
                painter.fillRect(QRectF(x, origin.y(), columnWidth_ / 2, lineHeight_), palette().highlight());
            }
            if (hasFocus() && caret_ >= start && caret_ <= end) {
                painter.setPen(palette().text().color());
                layout.drawCursor(&painter, origin, static_cast<int>(caret_ - start), CaretWidth);
            }
        });
    }
    if (widest > paintedWidth_) {
        paintedWidth_ = widest;
        UpdateScrollBars();
    }
}

void OutputBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void OutputBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        paintedWidth_ = 0;
        UpdateMetrics();
        UpdateScrollBars();
        viewport()->update();
    }
}

qsizetype OutputBox::ClampPosition(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, text_.size());
    // Between the CR and the LF of one break is no place for the caret.
    return std::min(position, lines_.End(lines_.LineOf(position)));
}

void OutputBox::MoveCaret(qsizetype caret, bool keepAnchor)
{
    const qsizetype oldStart = SelectionStart();
    const qsizetype oldEnd = SelectionEnd();
    caret_ = ClampPosition(caret);
    if (!keepAnchor)
        anchor_ = caret_;
    desiredX_ = -1;
    ScrollToPosition(caret_);
    viewport()->update();
    const bool selectionMoved = oldStart != SelectionStart() || oldEnd != SelectionEnd();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent cursorEvent(this, ClampToInt(caret_));
        QAccessible::updateAccessibility(&cursorEvent);
        if (selectionMoved) {
            QAccessibleTextSelectionEvent selectionEvent(this, ClampToInt(SelectionStart()),
                                                         ClampToInt(SelectionEnd()));
            selectionEvent.setCursorPosition(ClampToInt(caret_));
            QAccessible::updateAccessibility(&selectionEvent);
        }
    }
}

void OutputBox::ScrollToPosition(qsizetype position)
{
    const qsizetype line = lines_.LineOf(ClampPosition(position));
    QScrollBar* vertical = verticalScrollBar();
    const qsizetype first = FirstVisibleLine();
    const qsizetype visible = VisibleLines();
    if (line < first)
        vertical->setValue(ClampToInt(line));
    else if (line >= first + visible)
        vertical->setValue(ClampToInt(line - visible + 1));

    const int x = PointOfPosition(position).x();
    QScrollBar* horizontal = horizontalScrollBar();
    if (x < Margin)
        horizontal->setValue(horizontal->value() - (Margin - x));
    else if (x + CaretWidth > viewport()->width() - Margin)
        horizontal->setValue(horizontal->value() + (x + CaretWidth - (viewport()->width() - Margin)));
}

qreal OutputBox::XInLine(qsizetype position) const
{
    const qsizetype line = lines_.LineOf(position);
    qreal x = 0;
    WithLineLayout(line, [&](const QTextLayout& layout) {
        x = layout.lineAt(0).cursorToX(static_cast<int>(position - lines_.Start(line)));
    });
    return x;
}

qsizetype OutputBox::PositionInLine(qsizetype line, qreal x) const
{
    qsizetype offset = 0;
    WithLineLayout(line, [&](const QTextLayout& layout) {
        offset = layout.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    });
    return std::min(lines_.Start(line) + offset, lines_.End(line));
}

QPoint OutputBox::PointOfPosition(qsizetype position) const
{
    position = ClampPosition(position);
    const qsizetype line = lines_.LineOf(position);
    const int x = static_cast<int>(std::lround(XInLine(position)));
    const int y = Margin + ClampToInt(line - FirstVisibleLine()) * lineHeight_ + lineHeight_ / 2;
    return {Margin - horizontalScrollBar()->value() + x, y};
}

QRect OutputBox::CharacterRect(qsizetype position) const
{
    position = ClampPosition(position);
    const qsizetype line = lines_.LineOf(position);
    const qsizetype start = lines_.Start(line);
    const qsizetype end = lines_.End(line);
    qreal left = 0;
    qreal right = 0;
    WithLineLayout(line, [&](const QTextLayout& layout) {
        left = layout.lineAt(0).cursorToX(static_cast<int>(position - start));
        right = position < end ? layout.lineAt(0).cursorToX(static_cast<int>(position - start + 1))
                               : left + columnWidth_;
    });
    const int x = Margin - horizontalScrollBar()->value() + static_cast<int>(std::floor(left));
    const int y = Margin + ClampToInt(line - FirstVisibleLine()) * lineHeight_;
    return {x, y, std::max(1, static_cast<int>(std::ceil(right - left))), lineHeight_};
}

qsizetype OutputBox::PositionAt(QPoint point) const
{
    const qsizetype row = static_cast<qsizetype>(std::floor(static_cast<double>(point.y() - Margin) / lineHeight_));
    const qsizetype line = std::clamp<qsizetype>(FirstVisibleLine() + row, 0, lines_.Count() - 1);
    return PositionInLine(line, point.x() - Margin + horizontalScrollBar()->value());
}

void OutputBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }

    const qsizetype line = lines_.LineOf(caret_);
    const auto nextCharacter = [&] {
        if (caret_ == lines_.End(line))
            return lines_.NextStart(line);
        const bool pair = caret_ + 1 < text_.size() && text_.at(caret_).isHighSurrogate()
            && text_.at(caret_ + 1).isLowSurrogate();
        return caret_ + (pair ? 2 : 1);
    };
    const auto previousCharacter = [&] {
        if (caret_ == lines_.Start(line))
            return line > 0 ? lines_.End(line - 1) : caret_;
        const bool pair = caret_ >= 2 && text_.at(caret_ - 1).isLowSurrogate()
            && text_.at(caret_ - 2).isHighSurrogate();
        return caret_ - (pair ? 2 : 1);
    };
    const auto verticalMove = [&](qsizetype lines, bool keepAnchor) {
        // Up and Down aim at one x, so that a column survives short lines on the way.
        const qreal x = desiredX_ >= 0 ? desiredX_ : XInLine(caret_);
        MoveCaret(PositionInLine(std::clamp<qsizetype>(line + lines, 0, lines_.Count() - 1), x), keepAnchor);
        desiredX_ = x;
    };
    const auto page = [&](int direction, bool keepAnchor) {
        QScrollBar* vertical = verticalScrollBar();
        vertical->setValue(vertical->value() + direction * vertical->pageStep());
        verticalMove(static_cast<qsizetype>(direction) * VisibleLines(), keepAnchor);
    };

    struct Motion {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        std::function<void(bool)> go;
    };
    const Motion motions[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [&](bool keep) { MoveCaret(nextCharacter(), keep); }},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [&](bool keep) { MoveCaret(previousCharacter(), keep); }},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, [&](bool keep) { verticalMove(1, keep); }},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
         [&](bool keep) { verticalMove(-1, keep); }},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, [&](bool keep) { page(1, keep); }},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, [&](bool keep) { page(-1, keep); }},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
         [&](bool keep) { MoveCaret(lines_.Start(line), keep); }},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
         [&](bool keep) { MoveCaret(lines_.End(line), keep); }},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         [&](bool keep) { MoveCaret(0, keep); }},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
         [&](bool keep) { MoveCaret(text_.size(), keep); }},
    };
    for (const Motion& motion : motions) {
        if (event->matches(motion.move) || event->matches(motion.select)) {
            motion.go(event->matches(motion.select));
            return;
        }
    }
    // Read-only: typing, deleting and pasting are given up to the window.
    event->ignore();
}

void OutputBox::SelectUnitAt(qsizetype position, Unit unit)
{
    position = ClampPosition(position);
    const qsizetype line = lines_.LineOf(position);
    const qsizetype lineStart = lines_.Start(line);
    const qsizetype lineEnd = lines_.End(line);
    qsizetype start = position;
    qsizetype end = position;
    if (unit == Unit::Line) {
        start = lineStart;
        end = lineEnd;
    } else if (unit == Unit::Word) {
        // A word is a run of characters other than blanks: a password whole, its punctuation
        // included. A click just past a word's end takes that word.
        qsizetype at = position;
        if ((at == lineEnd || !IsWordCharacter(text_.at(at))) && at > lineStart && IsWordCharacter(text_.at(at - 1)))
            --at;
        if (at < lineEnd) {
            const bool word = IsWordCharacter(text_.at(at));
            start = at;
            while (start > lineStart && IsWordCharacter(text_.at(start - 1)) == word)
                --start;
            end = at + 1;
            while (end < lineEnd && IsWordCharacter(text_.at(end)) == word)
                ++end;
        }
    }
    dragOrigin_ = start;
    dragOriginEnd_ = end;
    Select(start, end);
}

void OutputBox::ExtendSelectionTo(QPoint point)
{
    const qsizetype position = PositionAt(point);
    if (dragUnit_ == Unit::Character) {
        MoveCaret(position, true);
        return;
    }
    // By words or lines: the unit under the pointer and the unit where the drag began.
    const qsizetype originStart = dragOrigin_;
    const qsizetype originEnd = dragOriginEnd_;
    SelectUnitAt(position, dragUnit_);
    const qsizetype unitStart = SelectionStart();
    const qsizetype unitEnd = SelectionEnd();
    dragOrigin_ = originStart;
    dragOriginEnd_ = originEnd;
    if (unitStart >= originStart)
        Select(originStart, unitEnd);
    else
        Select(originEnd, unitStart);
}

void OutputBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const bool tripleClick = sinceDoubleClick_.isValid()
        && sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
        && (point - doubleClickPoint_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
    sinceDoubleClick_.invalidate();
    dragging_ = true;
    lastDragPoint_ = point;
    if (tripleClick) {
        dragUnit_ = Unit::Line;
        SelectUnitAt(PositionAt(point), Unit::Line);
        return;
    }
    dragUnit_ = Unit::Character;
    MoveCaret(PositionAt(point), event->modifiers().testFlag(Qt::ShiftModifier));
}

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
    dragUnit_ = Unit::Word;
    lastDragPoint_ = point;
    SelectUnitAt(PositionAt(point), Unit::Word);
}

void OutputBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !event->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    lastDragPoint_ = event->position().toPoint();
    ExtendSelectionTo(lastDragPoint_);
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
    ExtendSelectionTo(lastDragPoint_);
}

QMenu* OutputBox::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* copy = menu->addAction(tr("Copy"), this, &OutputBox::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(SelectionStart() != SelectionEnd());
    menu->addSeparator();
    QAction* selectAll = menu->addAction(tr("Select All"), this, &OutputBox::SelectAll);
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setEnabled(!text_.isEmpty());
    return menu;
}

void OutputBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void OutputBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void OutputBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace Gui
