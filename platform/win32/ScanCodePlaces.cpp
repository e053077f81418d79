// The set-1 scan codes of the keys, written by hand from the PC keyboard's
// published scan code table: Windows offers no call from a scan code to a
// place, and MapVirtualKey goes through the layout, which is what places are
// meant to leave out.
#include "platform/win32/ScanCodePlaces.h"

#include <iterator>

namespace kestrune::win32 {

namespace {

using controls::KeyPlace;

// One key place and the set-1 code its key sends; both lookups below walk kRows from the top, so
// for either direction the first matching row wins.
struct Row {
  KeyPlace place;
  ScanCode scan;
};

// The bool is the E0 prefix, which key messages report as the extended bit. Several keys share a
// code and differ only there: Home is E0(0x47) and Keypad7 Plain(0x47); Right Ctrl is E0(0x1D) and
// Left Ctrl Plain(0x1D).
constexpr ScanCode Plain(unsigned code) { return {code, false}; }
constexpr ScanCode E0(unsigned code) { return {code, true}; }

// clang-format off
constexpr Row kRows[] = {
    {KeyPlace::A, Plain(0x1E)}, {KeyPlace::B, Plain(0x30)}, {KeyPlace::C, Plain(0x2E)}, {KeyPlace::D, Plain(0x20)},
    {KeyPlace::E, Plain(0x12)}, {KeyPlace::F, Plain(0x21)}, {KeyPlace::G, Plain(0x22)}, {KeyPlace::H, Plain(0x23)},
    {KeyPlace::I, Plain(0x17)}, {KeyPlace::J, Plain(0x24)}, {KeyPlace::K, Plain(0x25)}, {KeyPlace::L, Plain(0x26)},
    {KeyPlace::M, Plain(0x32)}, {KeyPlace::N, Plain(0x31)}, {KeyPlace::O, Plain(0x18)}, {KeyPlace::P, Plain(0x19)},
    {KeyPlace::Q, Plain(0x10)}, {KeyPlace::R, Plain(0x13)}, {KeyPlace::S, Plain(0x1F)}, {KeyPlace::T, Plain(0x14)},
    {KeyPlace::U, Plain(0x16)}, {KeyPlace::V, Plain(0x2F)}, {KeyPlace::W, Plain(0x11)}, {KeyPlace::X, Plain(0x2D)},
    {KeyPlace::Y, Plain(0x15)}, {KeyPlace::Z, Plain(0x2C)},
    {KeyPlace::Digit1, Plain(0x02)}, {KeyPlace::Digit2, Plain(0x03)}, {KeyPlace::Digit3, Plain(0x04)},
    {KeyPlace::Digit4, Plain(0x05)}, {KeyPlace::Digit5, Plain(0x06)}, {KeyPlace::Digit6, Plain(0x07)},
    {KeyPlace::Digit7, Plain(0x08)}, {KeyPlace::Digit8, Plain(0x09)}, {KeyPlace::Digit9, Plain(0x0A)},
    {KeyPlace::Digit0, Plain(0x0B)},
    {KeyPlace::Enter, Plain(0x1C)}, {KeyPlace::Escape, Plain(0x01)}, {KeyPlace::Backspace, Plain(0x0E)},
    {KeyPlace::Tab, Plain(0x0F)}, {KeyPlace::Space, Plain(0x39)}, {KeyPlace::Minus, Plain(0x0C)},
    {KeyPlace::Equals, Plain(0x0D)}, {KeyPlace::LeftBracket, Plain(0x1A)}, {KeyPlace::RightBracket, Plain(0x1B)},
    {KeyPlace::Backslash, Plain(0x2B)}, {KeyPlace::Semicolon, Plain(0x27)}, {KeyPlace::Apostrophe, Plain(0x28)},
    {KeyPlace::Grave, Plain(0x29)}, {KeyPlace::Comma, Plain(0x33)}, {KeyPlace::Period, Plain(0x34)},
    {KeyPlace::Slash, Plain(0x35)}, {KeyPlace::CapsLock, Plain(0x3A)},
    {KeyPlace::F1, Plain(0x3B)}, {KeyPlace::F2, Plain(0x3C)}, {KeyPlace::F3, Plain(0x3D)}, {KeyPlace::F4, Plain(0x3E)},
    {KeyPlace::F5, Plain(0x3F)}, {KeyPlace::F6, Plain(0x40)}, {KeyPlace::F7, Plain(0x41)}, {KeyPlace::F8, Plain(0x42)},
    {KeyPlace::F9, Plain(0x43)}, {KeyPlace::F10, Plain(0x44)}, {KeyPlace::F11, Plain(0x57)}, {KeyPlace::F12, Plain(0x58)},
    {KeyPlace::PrintScreen, E0(0x37)}, {KeyPlace::ScrollLock, Plain(0x46)},
    // Pause sends E1 1D 45, which key messages report as a plain 45; Num Lock
    // then has 45 with the extended bit.
    {KeyPlace::Pause, Plain(0x45)}, {KeyPlace::NumLock, E0(0x45)},
    {KeyPlace::Insert, E0(0x52)}, {KeyPlace::Home, E0(0x47)}, {KeyPlace::PageUp, E0(0x49)},
    {KeyPlace::Delete, E0(0x53)}, {KeyPlace::End, E0(0x4F)}, {KeyPlace::PageDown, E0(0x51)},
    {KeyPlace::Right, E0(0x4D)}, {KeyPlace::Left, E0(0x4B)}, {KeyPlace::Down, E0(0x50)}, {KeyPlace::Up, E0(0x48)},
    {KeyPlace::KeypadDivide, E0(0x35)}, {KeyPlace::KeypadMultiply, Plain(0x37)}, {KeyPlace::KeypadMinus, Plain(0x4A)},
    {KeyPlace::KeypadPlus, Plain(0x4E)}, {KeyPlace::KeypadEnter, E0(0x1C)},
    {KeyPlace::Keypad1, Plain(0x4F)}, {KeyPlace::Keypad2, Plain(0x50)}, {KeyPlace::Keypad3, Plain(0x51)},
    {KeyPlace::Keypad4, Plain(0x4B)}, {KeyPlace::Keypad5, Plain(0x4C)}, {KeyPlace::Keypad6, Plain(0x4D)},
    {KeyPlace::Keypad7, Plain(0x47)}, {KeyPlace::Keypad8, Plain(0x48)}, {KeyPlace::Keypad9, Plain(0x49)},
    {KeyPlace::Keypad0, Plain(0x52)}, {KeyPlace::KeypadPeriod, Plain(0x53)},
    {KeyPlace::NonUsBackslash, Plain(0x56)}, {KeyPlace::Application, E0(0x5D)},
    {KeyPlace::LeftCtrl, Plain(0x1D)}, {KeyPlace::LeftShift, Plain(0x2A)}, {KeyPlace::LeftAlt, Plain(0x38)},
    {KeyPlace::LeftGui, E0(0x5B)}, {KeyPlace::RightCtrl, E0(0x1D)}, {KeyPlace::RightShift, Plain(0x36)},
    {KeyPlace::RightAlt, E0(0x38)}, {KeyPlace::RightGui, E0(0x5C)},
};
// clang-format on

}  // namespace

// A code matches a row only when both its value and its prefix agree, by ScanCode's own
// comparison. E0(0x1C) finds KeypadEnter and Plain(0x1C) finds Enter. A code that no row lists,
// such as Plain(0x00), gives nullopt, so the caller sees that the key has no place.
std::optional<KeyPlace> KeyPlaceOfScanCode(ScanCode scan) {
  for (const Row& row : kRows)
    if (row.scan == scan) return row.place;
  return std::nullopt;
}

ScanCode ScanCodeOf(KeyPlace place) {
  // NonUsHash sends the same code as Backslash, Plain(0x2B), and has no row of its own. Without
  // this line the reverse lookup would give it nothing. Going the other way, Plain(0x2B) always
  // finds Backslash, because that row is listed and NonUsHash is not.
  if (place == KeyPlace::NonUsHash) return Plain(0x2B);
  // A linear search over about a hundred rows. Each place in the table appears in just one row, so
  // the first match is also the only one.
  for (const Row& row : kRows)
    if (row.place == place) return row.scan;
  // A place listed neither here nor above gets a default-constructed ScanCode.
  return {};
}

}  // namespace kestrune::win32
