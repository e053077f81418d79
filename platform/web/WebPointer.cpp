// The browser's pointer: its buttons by the components' shift flags, the
// double click and the tap, fed to the shared click rule.
#include "platform/web/WebPointer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kestrune::web {

namespace {

// Two mouse presses make a double click when the second comes within this
// time and this distance (window pixels, either way) of the first: the
// desktop's defaults.
constexpr double kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 2;
// A touch is a tap when it is released within this time and has never gone
// farther than this (CSS pixels, about a fingertip's wobble) from where it began.
constexpr double kTapMs = 400;
constexpr double kTapDistance = 10;

bool CannotHover(std::string_view type) { return type == "touch" || type == "pen"; }

double DistanceFrom(double x, double y, const PointerEvent& e) { return std::hypot(e.client_x - x, e.client_y - y); }

}  // namespace

TShiftState ShiftStateOf(const BrowserPointer& pointer) {
  // The DOM's button bits, by the flag each one is.
  struct Row {
    int dom_bit;
    TShiftFlag flag;
  };
  constexpr Row rows[] = {{1, TShiftFlag::Left}, {2, TShiftFlag::Right}, {4, TShiftFlag::Middle}};
  TShiftState shift = ShiftStateOf(pointer.modifiers);
  for (const Row& row : rows)
    if ((pointer.buttons & row.dom_bit) != 0)
      shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(row.flag));
  return shift;
}

PointerOutcome WebPointer::Move(const PointerEvent& e) {
  if (held_ && held_->touch && held_->pointer_id == e.pointer_id &&
      DistanceFrom(held_->client_x, held_->client_y, e) > kTapDistance)
    held_->strayed = true;
  return {e.at, false};
}

PointerOutcome WebPointer::Press(const PointerEvent& e) {
  const bool touch = CannotHover(e.type);
  bool second_of_double = false;
  if (!touch) {
    // Taps have no double: each one clicks.
    const std::optional<MousePress> last = last_mouse_press_;
    second_of_double = last && e.time - last->time <= kDoubleClickMs &&
                       std::abs(e.at.X - last->at.X) <= kDoubleClickDistance &&
                       std::abs(e.at.Y - last->at.Y) <= kDoubleClickDistance;
    if (second_of_double)
      last_mouse_press_.reset();
    else
      last_mouse_press_ = MousePress{e.time, e.at};
  }
  clicks_.Press(e.image, second_of_double);
  held_ = HeldPress{e.pointer_id, touch, e.client_x, e.client_y, e.time, e.at, false};
  // A finger or a pen has no hover: the press is also where the pointer now is.
  return {e.at, false};
}

PointerOutcome WebPointer::Release(const PointerEvent& e, int image_width, int image_height) {
  if (!held_ || clicks_.Pressed() != e.image || held_->pointer_id != e.pointer_id) return {};
  const HeldPress held = *held_;
  held_.reset();
  if (held.touch) {
    const bool tap =
        !held.strayed && e.time - held.time <= kTapMs && DistanceFrom(held.client_x, held.client_y, e) <= kTapDistance;
    // The shot goes where the finger came down, however it wobbled.
    if (clicks_.Release(tap)) return {held.at, true};
    return {};
  }
  const bool over = e.at.X >= 0 && e.at.Y >= 0 && e.at.X < image_width && e.at.Y < image_height;
  return {std::nullopt, clicks_.Release(over).has_value()};
}

void WebPointer::Cancel() {
  held_.reset();
  clicks_.Cancel();
}

}  // namespace kestrune::web
