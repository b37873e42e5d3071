// SPDX-License-Identifier: MIT
// The output box: a read-only view over one flat text that paints only the lines in sight. It
// owns the text and hands its events to the line geometry and the selection model; its whole
// text is read and written at once.
#pragma once

#include "commands/OutputText.h"
#include "ui/Alarm.h"
#include "ui/LineGeometry.h"
#include "ui/LineIndex.h"
#include "ui/OutputSelection.h"
#include "ui/SecretClipboard.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPoint>
#include <QString>

#include <functional>

class QMenu;

namespace Gui {

class OutputBox final : public QAbstractScrollArea, public Commands::OutputText {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ Text)

public:
    // Given the text that the box lets go of, while the box may still be its only holder.
    using TextRelease = std::function<void(QString&)>;

    // `release` defaults to wiping the text where no one else holds it; the alarms that take
    // copies off the clipboard default to Qt's timers.
    explicit OutputBox(QWidget* parent = nullptr, TextRelease release = {}, const AlarmFactory& alarms = {});
    ~OutputBox() override;

    // The very text last written, shared with the box.
    QString Text() const override;
    void SetText(const QString& text) override;
    // Prepares the line index, which is all the box works out from a new text.
    Commands::TextPreparer Preparer() const override;
    void SetPreparedText(const QString& text, std::unique_ptr<Commands::PreparedText> prepared) override;

    const LineIndex& Lines() const { return lines_; }
    qsizetype LineCount() const { return lines_.Count(); }
    qsizetype FirstVisibleLine() const;

    // Positions are offsets into Text(); the selection runs between the anchor and the caret.
    qsizetype CaretPosition() const { return selection_.Caret(); }
    qsizetype SelectionStart() const { return selection_.Start(); }
    qsizetype SelectionEnd() const { return selection_.End(); }
    QString SelectedText() const;
    // Clamps both to the text and keeps them off the middle of a CR LF; scrolls the caret into sight.
    void Select(qsizetype anchor, qsizetype caret);
    void SelectAll();
    // The selection onto the clipboard as a secret (SecretClipboard): marked for clipboard
    // managers and taken off again after a while, when the text is replaced and at the end.
    void Copy();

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
    struct SelectionState {
        qsizetype anchor;
        qsizetype caret;
    };

    SelectionState CurrentSelection() const { return {selection_.Anchor(), selection_.Caret()}; }
    // After the selection model moved: the caret into sight unless told otherwise, a repaint,
    // and the events that assistive tools follow.
    void SelectionChanged(SelectionState before, bool showCaret = true);
    // The caret and selection events, each only where its state changed.
    void NotifySelection(SelectionState before);
    void ReleaseText();
    void UpdateContentWidth();
    void UpdateScrollBars();
    int VisibleLines() const;
    // The line under a viewport y, clamped to the text's lines.
    qsizetype LineAtY(int y) const;
    // The viewport's x of the lines' left edge.
    int LeftEdge() const;
    void ExtendDragTo(QPoint point);
    // The selection onto the primary selection, where the system has one, as the mouse, Shift
    // with a move key and Select All set it in text views.
    void PublishSelection();
    void ShowContextMenu(QPoint globalPosition);

    QString text_;
    LineIndex lines_;
    LineGeometry geometry_{text_, lines_};
    OutputSelection selection_{text_, lines_};
    TextRelease release_;
    SecretClipboard clipboard_;
    qreal contentWidth_ = 0;

    bool dragging_ = false;
    QPoint lastDragPoint_;
    QBasicTimer autoScroll_;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickPoint_;
};

} // namespace Gui
