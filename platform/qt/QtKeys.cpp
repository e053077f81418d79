// The Qt keys the window answers itself, by their code in controls/Keys.h.
#include "platform/qt/QtKeys.h"

#include <QKeyEvent>
#include <array>

#include "controls/Keys.h"

namespace kestrune::qt {

namespace {

using namespace kestrune::controls;

struct KeyRow {
  int qt_key;
  int code;
};

// Letters and digits follow below by their ranges; these are the rest.
// clang-format off
constexpr std::array kKeyRows{
  KeyRow{Qt::Key_Left,   kKeyLeft},
  KeyRow{Qt::Key_Right,  kKeyRight},
  KeyRow{Qt::Key_Space,  kKeySpace},
  KeyRow{Qt::Key_Return, kKeyEnter},
  KeyRow{Qt::Key_Enter,  kKeyEnter},  // the keypad's
  KeyRow{Qt::Key_Pause,  kKeyPause},
  KeyRow{Qt::Key_Escape, kKeyEscape},
  KeyRow{Qt::Key_Tab,    kKeyTab},
};
// clang-format on

}  // namespace

std::optional<int> KeyCodeOf(int qt_key) {
  // Qt names letters by their upper case and digits by their character, as
  // the virtual keys do.
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)) return qt_key;
  for (const KeyRow& row : kKeyRows)
    if (row.qt_key == qt_key) return row.code;
  return std::nullopt;
}

std::optional<int> WindowKeyCodeOf(int qt_key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  switch (qt_key) {
    case Qt::Key_Equal: return kKeyPlus;
    case Qt::Key_Plus: return keypad ? kKeyPadPlus : kKeyPlus;
    case Qt::Key_Minus: return keypad ? kKeyPadMinus : kKeyMinus;
    case Qt::Key_F11: return kKeyF11;
    default: return KeyCodeOf(qt_key);
  }
}

std::optional<ZoomCommand> ZoomCommandOf(const QKeyEvent& key, bool full_screen) {
  const std::optional<int> code = WindowKeyCodeOf(key.key(), key.modifiers());
  if (!code) return std::nullopt;
  return ZoomCommandForKey(*code, key.modifiers().testFlag(Qt::ControlModifier),
                           key.modifiers().testFlag(Qt::AltModifier), full_screen);
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  struct Row {
    Qt::KeyboardModifier qt;
    TShiftFlag flag;
  };
  constexpr Row rows[] = {{Qt::ShiftModifier, TShiftFlag::Shift},
                          {Qt::AltModifier, TShiftFlag::Alt},
                          {Qt::ControlModifier, TShiftFlag::Ctrl}};
  TShiftState shift;
  for (const Row& row : rows)
    if (modifiers.testFlag(row.qt))
      shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(row.flag));
  return shift;
}

}  // namespace kestrune::qt
