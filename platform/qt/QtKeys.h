// Qt's keys as the game's key codes (controls/Keys.h), and its modifiers as a shift state.
#pragma once

#include <Qt>
#include <optional>

#include "platform/drawing/Types.h"

namespace kestrune::qt {

// The code of a Qt key, or none for a key the game gives no meaning to.
// Letters and digits are the ones the keyboard's layout prints; the keypad's
// Enter is Enter, and its digits are digits.
std::optional<int> KeyCodeOf(int qt_key);

// The code of a key the window itself answers (its zoom and full screen
// keys), or of a game key: = and + are one key, and the keypad's + and - have
// codes of their own.
std::optional<int> WindowKeyCodeOf(int qt_key, Qt::KeyboardModifiers modifiers);

// Shift, Ctrl and Alt as the components read them.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace kestrune::qt
