// SPDX-License-Identifier: MIT
// The caret and the selection of the output box over its text and line index: moves by
// character, word, line and page, the word and the line at a position, and a selection that
// a drag extends by characters, words or lines from where it began.
#pragma once

#include "ui/LineIndex.h"
#include "ui/OutputWords.h"

#include <QString>

#include <algorithm>

namespace Gui {

class LineGeometry;

enum class CaretMove {
    NextCharacter,
    PreviousCharacter,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    LineStart,
    LineEnd,
    TextStart,
    TextEnd,
};

enum class SelectionUnit { Character, Word, Line };

class OutputSelection {
public:
    // Keeps references to the text and its index, which its owner replaces together.
    OutputSelection(const QString& text, const LineIndex& lines);
    OutputSelection(const OutputSelection&) = delete;
    OutputSelection& operator=(const OutputSelection&) = delete;

    // After the text was replaced: caret and anchor at its start.
    void Reset();

    // Positions are offsets into the text; the selection runs between the anchor and the caret.
    qsizetype Anchor() const { return anchor_; }
    qsizetype Caret() const { return caret_; }
    qsizetype Start() const { return std::min(anchor_, caret_); }
    qsizetype End() const { return std::max(anchor_, caret_); }
    bool IsEmpty() const { return anchor_ == caret_; }

    // Clamps both to the text and keeps them off the middle of a CR LF.
    void Select(qsizetype anchor, qsizetype caret);
    void SelectAll();
    qsizetype ClampPosition(qsizetype position) const;

    // Moves the caret; with `extend` the anchor stays, else the selection collapses onto the
    // caret. Up and Down aim at the x where a run of them began, so that a column survives
    // short lines on the way; a page is `pageLines` lines.
    void Move(CaretMove move, bool extend, const LineGeometry& geometry, qsizetype pageLines);

    // The word (OutputWords) and the line, without its break, that hold a position.
    TextSpan WordAt(qsizetype position) const;
    TextSpan LineAt(qsizetype position) const;

    // A press selects from `position` by the unit (a character: the caret goes there; with
    // `extend` the anchor stays); each later DragTo extends it to the unit under the pointer,
    // keeping the whole unit where the drag began.
    void BeginDrag(qsizetype position, SelectionUnit unit, bool extend = false);
    void DragTo(qsizetype position);

private:
    qsizetype NextCharacter() const;
    qsizetype PreviousCharacter() const;
    qsizetype NextWord() const;
    qsizetype PreviousWord() const;
    TextSpan UnitAt(qsizetype position, SelectionUnit unit) const;
    // Where a move takes the caret; a vertical move sets `aim` to the x it aims at.
    qsizetype MoveTarget(CaretMove move, bool extend, const LineGeometry& geometry, qsizetype pageLines,
                         qreal& aim) const;

    const QString& text_;
    const LineIndex& lines_;
    qsizetype anchor_ = 0;
    qsizetype caret_ = 0;
    qreal desiredX_ = -1; // where Up and Down aim; none while negative
    SelectionUnit dragUnit_ = SelectionUnit::Character;
    TextSpan dragOrigin_; // the unit where a drag by words or lines began
};

} // namespace Gui
