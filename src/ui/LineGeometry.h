// SPDX-License-Identifier: MIT
// Where the characters of the output box's lines stand in its font, and the drawing of one
// line with its selection and caret: each line is laid out only when it is asked about.
#pragma once

#include "ui/LineIndex.h"

#include <QBrush>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace Gui {

// How to draw one line: the selection, the caret and their colours. Positions are offsets into
// the whole text; a caret outside the line, or negative, is not drawn.
struct LinePaint {
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0;
    qsizetype caret = -1;
    QBrush highlight;
    QBrush highlightedText;
    QBrush text;
};

class LineGeometry {
public:
    static constexpr int CaretWidth = 1;

    // Keeps references to the text and its index, which its owner replaces together.
    LineGeometry(const QString& text, const LineIndex& lines);
    LineGeometry(const LineGeometry&) = delete;
    LineGeometry& operator=(const LineGeometry&) = delete;

    // The font and the device whose resolution it is measured for (none: the screen's).
    void SetFont(const QFont& font, QPaintDevice* device = nullptr);
    const QFont& Font() const { return font_; }

    int LineHeight() const { return lineHeight_; }
    // The advance of a digit, the unit of the index's columns.
    qreal ColumnWidth() const { return columnWidth_; }

    // The x of a position from its line's left edge.
    qreal XOf(qsizetype position) const;
    // The position in a line whose character boundary lies nearest an x from the line's left.
    qsizetype PositionAt(qsizetype line, qreal x) const;
    // The character of a line whose cell holds an x, or the line's end past its last character.
    qsizetype CharacterAt(qsizetype line, qreal x) const;
    // The place of a position's character, x from the lines' left edge and y from the top of the
    // first line; a position at a line's end gets a column's width.
    QRectF CharacterRect(qsizetype position) const;
    // The width of the widest line: the index's column count, or the measured width of the
    // line with most columns where its glyphs are wider than a digit.
    qreal ContentWidth() const;

    // Draws a line with its top-left corner at `origin`.
    void DrawLine(QPainter& painter, qsizetype line, QPointF origin, const LinePaint& paint) const;

private:
    // Lays out one line, hands the layout to `use`, then wipes the copy of the line's characters.
    void WithLineLayout(qsizetype line, const std::function<void(const QTextLayout&)>& use) const;

    const QString& text_;
    const LineIndex& lines_;
    QFont font_;
    QPaintDevice* device_ = nullptr;
    int lineHeight_ = 1;
    qreal columnWidth_ = 1;
};

} // namespace Gui
