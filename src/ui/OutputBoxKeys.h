// SPDX-License-Identifier: MIT
// What a key does in the output box, by the platform's standard key bindings: a caret move,
// with or without extending the selection, copying, selecting all, or opening the menu.
#pragma once

#include "ui/OutputSelection.h"

#include <optional>

class QKeyEvent;

namespace Gui {

struct KeyCommand {
    enum class Kind { Move, Copy, SelectAll, ContextMenu };
    Kind kind = Kind::Move;
    CaretMove move = CaretMove::NextCharacter; // for Kind::Move
    bool extend = false;                       // for Kind::Move: Shift keeps the anchor
    bool operator==(const KeyCommand&) const = default;
};

// None for a key the box leaves to the window: the box is read-only, so typing, deleting and
// pasting do nothing in it.
std::optional<KeyCommand> CommandForKey(const QKeyEvent& event);

} // namespace Gui
