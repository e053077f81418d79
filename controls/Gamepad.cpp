// Pad readings merged, and the stick's dead zone.
#include "controls/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace kestrune::controls {

void PadState::Merge(const PadState& other) {
  if (std::isfinite(other.stick_x) && (!std::isfinite(stick_x) || std::abs(other.stick_x) > std::abs(stick_x)))
    stick_x = other.stick_x;
  for (int b = 0; b < kPadButtons; ++b) buttons[b] = buttons[b] || other.buttons[b];
}

double StickTilt(double stick_x, double dead_zone) {
  if (!std::isfinite(stick_x)) return 0;  // a pad's nonsense is a stick at rest
  const double x = std::clamp(stick_x, -1.0, 1.0);
  const double beyond = std::abs(x) - dead_zone;
  if (beyond <= 0) return 0;
  return std::copysign(beyond / (1 - dead_zone), x);
}

}  // namespace kestrune::controls
