// Key events as Qt's X11 and Wayland platforms deliver them, for tests on
// Qt's offscreen platform (which has no keyboard of its own): each with the
// key's native scan code, its Qt key and its text as a US keyboard has them.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "controls/KeyPlace.h"
#include "platform/qt/QtKeyPlaces.h"

namespace kestrune::test_support {

struct UsKey {
  Qt::Key key = Qt::Key_unknown;
  QString text;
};

// What a US keyboard sends for the key at place, with Shift held or not.
inline UsKey UsKeyAt(controls::KeyPlace place, bool shift) {
  using controls::KeyPlace;
  const int n = static_cast<int>(place);
  if (place >= KeyPlace::A && place <= KeyPlace::Z) {
    const int letter = n - static_cast<int>(KeyPlace::A);
    return {static_cast<Qt::Key>(Qt::Key_A + letter), QString(QChar((shift ? 'A' : 'a') + letter))};
  }
  if (place >= KeyPlace::Digit1 && place <= KeyPlace::Digit0) {
    const char digit =
        place == KeyPlace::Digit0 ? '0' : static_cast<char>('1' + n - static_cast<int>(KeyPlace::Digit1));
    return {static_cast<Qt::Key>(digit), QString(QChar(digit))};
  }
  if (place >= KeyPlace::F1 && place <= KeyPlace::F12)
    return {static_cast<Qt::Key>(Qt::Key_F1 + n - static_cast<int>(KeyPlace::F1)), {}};
  if (place >= KeyPlace::Keypad1 && place <= KeyPlace::Keypad0) {
    const char digit =
        place == KeyPlace::Keypad0 ? '0' : static_cast<char>('1' + n - static_cast<int>(KeyPlace::Keypad1));
    return {static_cast<Qt::Key>(digit), QString(QChar(digit))};
  }
  // clang-format off
  struct Row { KeyPlace place; Qt::Key key; const char* text; };
  constexpr Row rows[] = {
    {KeyPlace::Space, Qt::Key_Space, " "}, {KeyPlace::Enter, Qt::Key_Return, "\r"},
    {KeyPlace::KeypadEnter, Qt::Key_Enter, "\r"}, {KeyPlace::Escape, Qt::Key_Escape, "\x1b"},
    {KeyPlace::Tab, Qt::Key_Tab, "\t"}, {KeyPlace::Backspace, Qt::Key_Backspace, "\b"},
    {KeyPlace::Delete, Qt::Key_Delete, ""}, {KeyPlace::Pause, Qt::Key_Pause, ""},
    {KeyPlace::Left, Qt::Key_Left, ""}, {KeyPlace::Right, Qt::Key_Right, ""},
    {KeyPlace::Up, Qt::Key_Up, ""}, {KeyPlace::Down, Qt::Key_Down, ""},
    {KeyPlace::LeftShift, Qt::Key_Shift, ""}, {KeyPlace::RightShift, Qt::Key_Shift, ""},
  };
  // clang-format on
  for (const Row& row : rows)
    if (row.place == place) return {shift && row.key == Qt::Key_Tab ? Qt::Key_Backtab : row.key, row.text};
  throw std::logic_error("no US key at place " + std::string(controls::KeyPlaceName(place)));
}

// One key event for the key at place, as the window system sends it.
inline void SendKeyAt(QWidget* to, QEvent::Type type, controls::KeyPlace place,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
  const UsKey us = UsKeyAt(place, modifiers.testFlag(Qt::ShiftModifier));
  const std::optional<std::uint32_t> scan_code = qt::ScanCodeOfKeyPlace(place);
  if (!scan_code) throw std::logic_error("no scan code at place " + std::string(controls::KeyPlaceName(place)));
  const bool keypad = place >= controls::KeyPlace::KeypadDivide && place <= controls::KeyPlace::KeypadPeriod;
  QKeyEvent event(type, us.key, modifiers | (keypad ? Qt::KeypadModifier : Qt::NoModifier), *scan_code, 0, 0, us.text,
                  repeat);
  QApplication::sendEvent(to, &event);
}

// Presses and releases the key at place on to, as the window system hands a
// key to the widget with the focus: a shortcut check first, then the key.
inline void ClickKeyAt(QWidget* to, controls::KeyPlace place, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointer<QWidget> widget(to);
  for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease})
    if (!widget.isNull()) SendKeyAt(widget.data(), type, place, modifiers);
}

}  // namespace kestrune::test_support
