// When a press and a release of the pointer's main button click an image.
#include "platform/ClickRule.h"

void ClickRule::Press(int image, bool second_of_double) {
  pressed_ = image;
  clicks_ = !second_of_double;
}

std::optional<int> ClickRule::MoveGoesTo(std::optional<int> under) const { return pressed_ ? pressed_ : under; }

std::optional<int> ClickRule::Release(bool over_pressed_image) {
  const std::optional<int> pressed = pressed_;
  const bool clicks = clicks_;
  Cancel();
  if (!pressed || !clicks || !over_pressed_image) return std::nullopt;
  return pressed;
}

void ClickRule::Cancel() {
  pressed_.reset();
  clicks_ = false;
}
