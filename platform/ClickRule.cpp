// When a press and a release of the pointer's main button click an image.
#include "platform/ClickRule.h"

#include <cstdlib>

// A second press of a double click still holds the image, so moves go to it, but its release gives
// no click; the next ordinary press sets clicks_ again.
void ClickRule::Press(int image, bool second_of_double) {
  pressed_ = image;
  clicks_ = !second_of_double;
}

std::optional<int> ClickRule::MoveGoesTo(std::optional<int> under) const { return pressed_ ? pressed_ : under; }

std::optional<int> ClickRule::Release(bool over_pressed_image) {
  // Copied first, because Cancel below clears both fields whatever the outcome.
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

bool DoubleClickCounter::IsSecondPress(double time_ms, int x, int y) {
  // For example, a first press at 1000 ms over (10, 10) pairs with a press at 1400 ms over (12,
  // 9); at 1600 ms, or at (13, 10), it becomes the new first press instead.
  const bool second = first_ && time_ms - first_->time_ms <= kDoubleClickMs &&
                      std::abs(x - first_->x) <= kDoubleClickDistance &&
                      std::abs(y - first_->y) <= kDoubleClickDistance;
  // Forgetting the pair here is what makes a third quick press the first of a new pair.
  if (second)
    first_.reset();
  else
    first_ = Press{time_ms, x, y};
  return second;
}
