// Qt's keys as the window's own key codes (controls/Keys.h: its zoom and full
// screen, by what the layout prints, as shortcuts go), and its modifiers as a
// shift state. The game's keys go by their place (QtKeyPlaces.h).
#pragma once

#include <Qt>
#include <optional>

#include "platform/WindowZoom.h"
#include "platform/drawing/Types.h"

class QKeyEvent;

namespace kestrune::qt {

// The code of a Qt key, or none for a key without one. Letters and digits
// are the ones the keyboard's layout prints; the keypad's Enter is Enter, and
// its digits are digits.
std::optional<int> KeyCodeOf(int qt_key);

// The code of a key the window itself answers (its zoom and full screen
// keys): = and + are one key, and the keypad's + and - have codes of their own.
std::optional<int> WindowKeyCodeOf(int qt_key, Qt::KeyboardModifiers modifiers);

// What a key pressed in the window does to its zoom (by WindowKeyCodeOf and
// the key's Ctrl and Alt); none for a key that goes on to the game.
std::optional<ZoomCommand> ZoomCommandOf(const QKeyEvent& key, bool full_screen);

// Shift, Ctrl and Alt as the components read them.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace kestrune::qt
