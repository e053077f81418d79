// What the pad's buttons and stick mean.
#include "controls/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace kestrune::controls {

void PadState::Merge(const PadState& other) {
  if (std::isfinite(other.stick_x) && (!std::isfinite(stick_x) || std::abs(other.stick_x) > std::abs(stick_x)))
    stick_x = other.stick_x;
  for (int b = 0; b < kPadButtons; ++b) buttons[b] = buttons[b] || other.buttons[b];
}

std::optional<PlayerAction> ActionForPadButton(PadButton button) {
  switch (button) {
    case PadButton::DpadLeft: return PlayerAction::MoveLeft;
    case PadButton::DpadRight: return PlayerAction::MoveRight;
    case PadButton::LeftShoulder: return PlayerAction::PreviousLine;
    case PadButton::RightShoulder: return PlayerAction::NextLine;
    case PadButton::South: return PlayerAction::Fire;
    case PadButton::Start: return PlayerAction::Pause;
    default: return std::nullopt;
  }
}

double StickTilt(double stick_x) {
  if (!std::isfinite(stick_x)) return 0;  // a pad's nonsense is a stick at rest
  const double x = std::clamp(stick_x, -1.0, 1.0);
  const double beyond = std::abs(x) - kStickDeadZone;
  if (beyond <= 0) return 0;
  return std::copysign(beyond / (1 - kStickDeadZone), x);
}

}  // namespace kestrune::controls
