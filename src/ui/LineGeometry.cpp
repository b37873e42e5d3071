// SPDX-License-Identifier: MIT
#include "ui/LineGeometry.h"

#include "ui/WipeUnsharedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace Gui {
namespace {

// Wide enough that a line is never broken, small enough for the layout's fixed-point sums.
constexpr qreal UnboundedLineWidth = 1.0e6;

} // namespace

// Measures the default font at once, so that the line height and column width are real before the
// owner sets a font.
LineGeometry::LineGeometry(const QString& text, const LineIndex& lines) : text_(text), lines_(lines) { SetFont(font_); }

// The line height is rounded up to whole units, so a spacing of 15.2 gives 16. The floor of 1
// keeps both measures positive whatever the font reports.
void LineGeometry::SetFont(const QFont& font, QPaintDevice* device)
{
    font_ = font;
    device_ = device;
    const QFontMetricsF metrics(font_, device_);
    lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    columnWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
}

// Each call lays the line out afresh, and the layout lives only while `use` runs: callers copy out
// the numbers they need and keep no reference to it.
void LineGeometry::WithLineLayout(qsizetype line, const std::function<void(const QTextLayout&)>& use) const
{
    // End leaves out the line break, so the layout gets no CR or LF.
    const qsizetype start = lines_.Start(line);
    QString characters = text_.mid(start, lines_.End(line) - start);
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        // The first stop lies one column past the longest text before a first tab in any line:
        // with a longest lead of 10 columns and digits 8 wide, it stands at 11 * 8 = 88.
        option.setTabs(
            {QTextOption::Tab(static_cast<qreal>(lines_.FirstTabColumn()) * columnWidth_, QTextOption::LeftTab)});
        // Past the first stop Qt places stops at whole multiples of this distance from the line's
        // start; the first lies on a whole column, so they fall where the index counts them.
        option.setTabStopDistance(static_cast<qreal>(LineIndex::LaterTabColumns) * columnWidth_);
        QTextLayout layout(characters, font_, device_);
        layout.setTextOption(option);
        layout.beginLayout();
        // With wrapping off and this width one line takes all the characters, which is why the
        // callers ask for lineAt(0) alone.
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(UnboundedLineWidth);
        layout.endLayout();
        use(layout);
    }
    // The layout has let go of its share; the copy of the line is ours alone now.
    WipeUnsharedText(characters);
}

qreal LineGeometry::XOf(qsizetype position) const
{
    const qsizetype line = lines_.LineOf(position);
    // A position inside the break counts as the line's end: in a line from 10 to 15 ended by CR
    // LF, position 16 gives offset 5.
    const int inLine = static_cast<int>(std::min(position, lines_.End(line)) - lines_.Start(line));
    qreal x = 0;
    WithLineLayout(line, [&](const QTextLayout& layout) { x = layout.lineAt(0).cursorToX(inLine); });
    return x;
}

qsizetype LineGeometry::PositionAt(qsizetype line, qreal x) const
{
    qsizetype offset = 0;
    WithLineLayout(line, [&](const QTextLayout& layout) {
        offset = layout.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    });
    // The layout counts from the line's start, so the start is added to get back to an offset into
    // the whole text.
    return std::min(lines_.Start(line) + offset, lines_.End(line));
}

qsizetype LineGeometry::CharacterAt(qsizetype line, qreal x) const
{
    qsizetype offset = 0;
    // Unlike PositionAt, this does not round to the nearer boundary: with digits 8 wide, x = 6
    // gives offset 0 here and 1 there.
    WithLineLayout(
        line, [&](const QTextLayout& layout) { offset = layout.lineAt(0).xToCursor(x, QTextLine::CursorOnCharacter); });
    return std::min(lines_.Start(line) + offset, lines_.End(line));
}

QRectF LineGeometry::CharacterRect(qsizetype position) const
{
    const qsizetype line = lines_.LineOf(position);
    const qsizetype start = lines_.Start(line);
    const qsizetype end = lines_.End(line);
    position = std::min(position, end);
    qreal left = 0;
    qreal right = 0;
    WithLineLayout(line, [&](const QTextLayout& layout) {
        left = layout.lineAt(0).cursorToX(static_cast<int>(position - start));
        // At the line's end there is no next boundary to measure to, so the column width stands in
        // for the character's.
        right = position < end ? layout.lineAt(0).cursorToX(static_cast<int>(position - start + 1))
                               : left + columnWidth_;
    });
    return {left, static_cast<qreal>(line) * lineHeight_, right - left, static_cast<qreal>(lineHeight_)};
}

qreal LineGeometry::ContentWidth() const
{
    qreal measured = 0;
    // Only the line with most columns is laid out, so the cost does not grow with the number of
    // lines. If it has 20 columns of 8 but its glyphs measure 190, the result is 190, not 160.
    WithLineLayout(lines_.WidestLine(),
                   [&](const QTextLayout& layout) { measured = layout.lineAt(0).naturalTextWidth(); });
    return std::max(static_cast<qreal>(lines_.WidestColumns()) * columnWidth_, measured);
}

void LineGeometry::DrawLine(QPainter& painter, qsizetype line, QPointF origin, const LinePaint& paint) const
{
    const qsizetype start = lines_.Start(line);
    const qsizetype end = lines_.End(line);
    WithLineLayout(line, [&](const QTextLayout& layout) {
        QTextCharFormat selected;
        selected.setBackground(paint.highlight);
        selected.setForeground(paint.highlightedText);
        QList<QTextLayout::FormatRange> ranges;
        // The selection is cut to this line: 5 to 20 over a line from 10 to 15 leaves offset 0,
        // length 5. A selection that lies wholly elsewhere gives from >= to and adds no range.
        const qsizetype from = std::max(paint.selectionStart, start);
        const qsizetype to = std::min(paint.selectionEnd, end);
        if (from < to)
            ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), selected});
        painter.setPen(paint.text.color());
        layout.draw(&painter, origin, ranges);
        // A selected line break shows as a narrow block after the line's last character.
        if (paint.selectionStart <= end && paint.selectionEnd > end) {
            const qreal x = origin.x() + layout.lineAt(0).cursorToX(static_cast<int>(end - start));
            painter.fillRect(QRectF(x, origin.y(), columnWidth_ / 2, lineHeight_), paint.highlight);
        }
        // Drawn last, so that the highlight does not cover it. A caret at the line's end belongs
        // to this line alone, since the next one starts past the break.
        if (paint.caret >= start && paint.caret <= end) {
            painter.setPen(paint.text.color());
            layout.drawCursor(&painter, origin, static_cast<int>(paint.caret - start), CaretWidth);
        }
    });
}

} // namespace Gui
