// SPDX-License-Identifier: MIT
// The output box: a read-only view over one flat text that lays out and paints only the lines
// in sight, with a caret, a selection and copying; its whole text is read and written at once.
#pragma once

#include "commands/OutputText.h"
#include "ui/LineIndex.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QTextLayout;

namespace Gui {

class OutputBox final : public QAbstractScrollArea, public Commands::OutputText {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ Text)

public:
    // Given the text that the box lets go of, while the box may still be its only holder.
    using TextRelease = std::function<void(QString&)>;

    // `release` defaults to wiping the text where no one else holds it.
    explicit OutputBox(QWidget* parent = nullptr, TextRelease release = {});
    ~OutputBox() override;

    // The very text last written, shared with the box.
    QString Text() const override;
    void SetText(const QString& text) override;

    const LineIndex& Lines() const { return lines_; }
    qsizetype LineCount() const { return lines_.Count(); }
    qsizetype FirstVisibleLine() const;

    // Positions are offsets into Text(); the selection runs between the anchor and the caret.
    qsizetype CaretPosition() const { return caret_; }
    qsizetype SelectionStart() const;
    qsizetype SelectionEnd() const;
    QString SelectedText() const;
    // Clamps both to the text and keeps them off the middle of a CR LF; scrolls the caret into sight.
    void Select(qsizetype anchor, qsizetype caret);
    void SelectAll();
    void Copy() const;

    // The viewport's point at the left of a position's character, at the middle of its line.
    QPoint PointOfPosition(qsizetype position) const;
    // The position whose character boundary lies nearest a viewport point.
    qsizetype PositionAt(QPoint point) const;
    // The place of a position's character in the viewport.
    QRect CharacterRect(qsizetype position) const;
    void ScrollToPosition(qsizetype position);

    // Copy and Select All; the caller owns the menu.
    QMenu* CreateContextMenu(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class Unit { Character, Word, Line };

    void ReleaseText();
    void UpdateMetrics();
    void UpdateScrollBars();
    int VisibleLines() const;
    // Lays out one line, hands the layout to `use`, then wipes the copy of the line's characters.
    void WithLineLayout(qsizetype line, const std::function<void(const QTextLayout&)>& use) const;
    qsizetype ClampPosition(qsizetype position) const;
    void MoveCaret(qsizetype caret, bool keepAnchor);
    // The x of a position within its line, and the position nearest an x within a line.
    qreal XInLine(qsizetype position) const;
    qsizetype PositionInLine(qsizetype line, qreal x) const;
    void SelectUnitAt(qsizetype position, Unit unit);
    void ExtendSelectionTo(QPoint point);
    void PublishSelection() const;

    QString text_;
    LineIndex lines_;
    TextRelease release_;
    qsizetype anchor_ = 0;
    qsizetype caret_ = 0;
    qreal desiredX_ = -1; // where Up and Down aim; none while negative

    int lineHeight_ = 1;
    double columnWidth_ = 1;
    // The widest line painted so far, where wide or proportional glyphs beat the column count.
    qreal paintedWidth_ = 0;

    bool dragging_ = false;
    Unit dragUnit_ = Unit::Character;
    // The unit where a drag by words or lines began.
    qsizetype dragOrigin_ = 0;
    qsizetype dragOriginEnd_ = 0;
    QPoint lastDragPoint_;
    QBasicTimer autoScroll_;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};

} // namespace Gui
