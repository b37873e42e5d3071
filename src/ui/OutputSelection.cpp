// SPDX-License-Identifier: MIT
#include "ui/OutputSelection.h"

#include "ui/LineGeometry.h"

#include <algorithm>

namespace Gui {

// Keeps an anchor and a caret as offsets into a text it only refers to, with the line index giving
// each line's bounds. Move works out a target from the caret, clamps it and then takes the anchor
// along or leaves it. A drag starts in BeginDrag, which records the unit and its first span, and
// DragTo measures against that span. Text and index must describe the same content at every call,
// and Reset must follow their replacement, as old offsets may lie past the new end.
OutputSelection::OutputSelection(const QString& text, const LineIndex& lines) : text_(text), lines_(lines) {}

void OutputSelection::Reset()
{
    anchor_ = caret_ = 0;
    desiredX_ = -1;
    dragUnit_ = SelectionUnit::Character;
    dragOrigin_ = {};
}

qsizetype OutputSelection::ClampPosition(qsizetype position) const
{
    // The range comes first, so that LineOf is asked only about offsets from 0 to the text's size.
    position = std::clamp<qsizetype>(position, 0, text_.size());
    // Between the CR and the LF of one break is no place for the caret.
    return std::min(position, lines_.End(lines_.LineOf(position)));
}

// The order of the two is kept: Select(7, 3) in a long enough line leaves the caret at 3, while
// Start() is 3 and End() is 7.
void OutputSelection::Select(qsizetype anchor, qsizetype caret)
{
    anchor_ = ClampPosition(anchor);
    caret_ = ClampPosition(caret);
    desiredX_ = -1;
}

void OutputSelection::SelectAll() { Select(0, text_.size()); }

qsizetype OutputSelection::NextCharacter() const
{
    const qsizetype line = lines_.LineOf(caret_);
    // At a line's end the whole break is crossed in one step, be it one unit or CR LF.
    if (caret_ == lines_.End(line))
        return lines_.NextStart(line);
    // Both halves of a surrogate pair are passed together, so the caret does not stop inside a
    // character; a lone surrogate counts as one unit.
    const bool pair = caret_ + 1 < text_.size() && text_.at(caret_).isHighSurrogate()
        && text_.at(caret_ + 1).isLowSurrogate();
    return caret_ + (pair ? 2 : 1);
}

qsizetype OutputSelection::PreviousCharacter() const
{
    const qsizetype line = lines_.LineOf(caret_);
    if (caret_ == lines_.Start(line))
        return line > 0 ? lines_.End(line - 1) : caret_;
    const bool pair = caret_ >= 2 && text_.at(caret_ - 1).isLowSurrogate() && text_.at(caret_ - 2).isHighSurrogate();
    return caret_ - (pair ? 2 : 1);
}

// Word moves stop at the start of each word and at the end of each line, as text views do.
qsizetype OutputSelection::NextWord() const
{
    const qsizetype line = lines_.LineOf(caret_);
    const qsizetype start = lines_.Start(line);
    const qsizetype end = lines_.End(line);
    if (caret_ >= end)
        return lines_.NextStart(line);
    // The word search works within one line, so offsets are shifted both ways: with a line
    // starting at 10 and the caret at 12 it gets 2, and an answer of 5 becomes 15.
    const qsizetype next = NextWordStart(QStringView(text_).mid(start, end - start), caret_ - start);
    return next < 0 ? end : start + next;
}

qsizetype OutputSelection::PreviousWord() const
{
    const qsizetype line = lines_.LineOf(caret_);
    const qsizetype start = lines_.Start(line);
    if (caret_ <= start)
        return line > 0 ? lines_.End(line - 1) : caret_;
    const qsizetype end = lines_.End(line);
    const qsizetype previous = PreviousWordStart(QStringView(text_).mid(start, end - start), caret_ - start);
    return previous < 0 ? start : start + previous;
}

qsizetype OutputSelection::MoveTarget(CaretMove move, bool extend, const LineGeometry& geometry, qsizetype pageLines,
                                      qreal& aim) const
{
    const qsizetype line = lines_.LineOf(caret_);
    const auto vertical = [&](qsizetype by) {
        // The first vertical move of a run measures the caret's x; later ones reuse the stored x,
        // even if a short line has pulled the caret left.
        aim = desiredX_ >= 0 ? desiredX_ : geometry.XOf(caret_);
        return geometry.PositionAt(std::clamp<qsizetype>(line + by, 0, lines_.Count() - 1), aim);
    };
    switch (move) {
    // Without Shift a selection collapses onto the edge on that side.
    case CaretMove::NextCharacter:
        return !extend && !IsEmpty() ? End() : NextCharacter();
    case CaretMove::PreviousCharacter:
        return !extend && !IsEmpty() ? Start() : PreviousCharacter();
    case CaretMove::NextWord:
        return NextWord();
    case CaretMove::PreviousWord:
        return PreviousWord();
    case CaretMove::NextLine:
        return vertical(1);
    case CaretMove::PreviousLine:
        return vertical(-1);
    case CaretMove::NextPage:
        return vertical(pageLines);
    case CaretMove::PreviousPage:
        return vertical(-pageLines);
    case CaretMove::LineStart:
        return lines_.Start(line);
    case CaretMove::LineEnd:
        return lines_.End(line);
    case CaretMove::TextStart:
        return 0;
    case CaretMove::TextEnd:
        return text_.size();
    }
    return caret_;
}

void OutputSelection::Move(CaretMove move, bool extend, const LineGeometry& geometry, qsizetype pageLines)
{
    qreal aim = -1;
    caret_ = ClampPosition(MoveTarget(move, extend, geometry, pageLines, aim));
    if (!extend)
        anchor_ = caret_;
    // Only vertical moves set `aim`, so any other move stores -1 here and ends the run. MoveTarget
    // has to read the old value before this.
    desiredX_ = aim;
}

TextSpan OutputSelection::WordAt(qsizetype position) const
{
    const qsizetype line = lines_.LineOf(ClampPosition(position));
    const qsizetype start = lines_.Start(line);
    const qsizetype end = lines_.End(line);
    // The qualifier reaches the free function, which the member's name hides. That function limits
    // the offset to the line itself.
    const TextSpan word = Gui::WordAt(QStringView(text_).mid(start, end - start), position - start);
    return {start + word.start, start + word.end};
}

TextSpan OutputSelection::LineAt(qsizetype position) const
{
    const qsizetype line = lines_.LineOf(ClampPosition(position));
    return {lines_.Start(line), lines_.End(line)};
}

TextSpan OutputSelection::UnitAt(qsizetype position, SelectionUnit unit) const
{
    switch (unit) {
    case SelectionUnit::Word:
        return WordAt(position);
    case SelectionUnit::Line:
        return LineAt(position);
    case SelectionUnit::Character:
        break;
    }
    position = ClampPosition(position);
    return {position, position};
}

void OutputSelection::BeginDrag(qsizetype position, SelectionUnit unit, bool extend)
{
    dragUnit_ = unit;
    dragOrigin_ = UnitAt(position, unit);
    desiredX_ = -1;
    caret_ = dragOrigin_.end;
    // A character's span is empty, so a plain press collapses the selection there. Words and lines
    // set the anchor even with `extend`.
    if (unit != SelectionUnit::Character || !extend)
        anchor_ = dragOrigin_.start;
}

void OutputSelection::DragTo(qsizetype position)
{
    const TextSpan unit = UnitAt(position, dragUnit_);
    desiredX_ = -1;
    if (dragUnit_ == SelectionUnit::Character) {
        caret_ = unit.end;
    } else if (unit.start >= dragOrigin_.start) {
        anchor_ = dragOrigin_.start;
        caret_ = unit.end;
    } else {
        // The anchor switches to the far edge of the first unit, which keeps that unit selected.
        // From a word at 4 to 8, dragging to one at 10 to 15 selects 4 to 15; back to one at 0 to
        // 3, the anchor is 8 and the caret 0.
        anchor_ = dragOrigin_.end;
        caret_ = unit.start;
    }
}

} // namespace Gui
