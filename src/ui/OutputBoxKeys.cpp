// SPDX-License-Identifier: MIT
#include "ui/OutputBoxKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace Gui {
namespace {

// Turns a key press into a command by matching it against the platform's standard key sequences
// and two fixed menu keys. Each table row ties a plain binding and its selecting twin to one caret
// move. CommandForKey tries select all, copy and the menu keys first, then walks the rows. Nothing
// moves or is copied here: the caller gets a value to act on.
struct MoveKeys {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    CaretMove caretMove;
};

constexpr MoveKeys MoveBindings[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, CaretMove::NextCharacter},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, CaretMove::PreviousCharacter},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, CaretMove::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, CaretMove::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, CaretMove::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, CaretMove::PreviousLine},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, CaretMove::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, CaretMove::PreviousPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, CaretMove::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, CaretMove::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, CaretMove::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, CaretMove::TextEnd},
};

} // namespace

std::optional<KeyCommand> CommandForKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::SelectAll))
        return KeyCommand{KeyCommand::Kind::SelectAll};
    if (event.matches(QKeySequence::Copy))
        return KeyCommand{KeyCommand::Kind::Copy};
    // The menu key, and Shift+F10 as on Windows and GTK, open the menu at the caret.
    if ((event.key() == Qt::Key_Menu && event.modifiers() == Qt::NoModifier)
        || (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier))
        return KeyCommand{KeyCommand::Kind::ContextMenu};
    // The first matching row wins, and within a row the plain binding is tried before the
    // selecting one. The pair differs only in `extend`: where Shift+Right is the platform's
    // SelectNextChar, it fails the `move` test, matches `select` and gives NextCharacter with
    // true.
    for (const MoveKeys& keys : MoveBindings) {
        if (event.matches(keys.move))
            return KeyCommand{KeyCommand::Kind::Move, keys.caretMove, false};
        if (event.matches(keys.select))
            return KeyCommand{KeyCommand::Kind::Move, keys.caretMove, true};
    }
    return std::nullopt;
}

} // namespace Gui
