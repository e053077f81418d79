// Aiming with keys and a stick.
#include "controls/GunAim.h"

#include <algorithm>
#include <cmath>

namespace kestrune::controls {

GunAim::GunAim(int playfield_width, const std::array<int, kLineActions>& line_x, AimTarget& target)
    : width_(playfield_width), line_x_(line_x), target_(target) {}

void GunAim::Press(PlayerAction action, HoldSource source) {
  Held& held = held_[static_cast<int>(source)];
  if (const auto line = LineIndex(action)) {
    MoveTo(line_x_[*line]);
    return;
  }
  switch (action) {
    case PlayerAction::Fire: target_.Fire(); return;
    case PlayerAction::PreviousLine: StepLine(-1); return;
    case PlayerAction::NextLine: StepLine(+1); return;
    case PlayerAction::MoveLeft:
    case PlayerAction::MoveRight: {
      bool& side = action == PlayerAction::MoveLeft ? held.left : held.right;
      if (side) return;  // the key's own repeat
      side = true;
      held_frames_ = 0;
      // A tap moves at once, so that fine aim answers before the next frame;
      // only once a frame, however fast the taps come.
      if (!moved_this_frame_) {
        MoveBy(action == PlayerAction::MoveLeft ? -kTapStep : kTapStep);
        moved_this_frame_ = true;
      }
      return;
    }
    default: return;  // Pause is the game's, not the gun's
  }
}

void GunAim::Release(PlayerAction action, HoldSource source) {
  Held& held = held_[static_cast<int>(source)];
  if (action == PlayerAction::MoveLeft) held.left = false;
  if (action == PlayerAction::MoveRight) held.right = false;
}

void GunAim::SetStick(double tilt) { stick_ = std::isfinite(tilt) ? std::clamp(tilt, -1.0, 1.0) : 0.0; }

void GunAim::LetGo(HoldSource source) {
  held_[static_cast<int>(source)] = {};
  if (source == HoldSource::Pad) stick_ = 0;
}

int GunAim::Direction() const {
  bool left = false;
  bool right = false;
  for (const Held& held : held_) {
    left = left || held.left;
    right = right || held.right;
  }
  return (right ? 1 : 0) - (left ? 1 : 0);  // both held: they cancel
}

void GunAim::StepFrame() {
  const bool tapped = moved_this_frame_;
  moved_this_frame_ = false;
  const int direction = Direction();
  if (direction == 0) held_frames_ = 0;
  if (tapped) return;  // this frame's step has been taken already
  int speed = 0;
  if (direction != 0) {
    // Counted only up to the top speed, so a slide held for ever cannot overflow.
    constexpr int kFramesToTopSpeed = (kTopSpeed - kTapStep) / kSpeedGain + 1;
    held_frames_ = std::min(held_frames_ + 1, kFramesToTopSpeed);
    speed = direction * std::min(kTapStep + kSpeedGain * (held_frames_ - 1), kTopSpeed);
  }
  // The stick slides in proportion to its tilt; with a key held as well the
  // faster of the two wins, so neither can push the gun past the top speed.
  const int stick_speed = static_cast<int>(std::lround(stick_ * kTopSpeed));
  if (std::abs(stick_speed) > std::abs(speed)) speed = stick_speed;
  if (speed != 0) MoveBy(speed);
}

// Keys stop at the playfield's edges, where the pointer's positions stop; a
// gun the pointer left beyond an edge is not pulled back by a step away from it.
void GunAim::MoveBy(int dx) {
  const int last = width_ - 1;
  int x = aim_ + dx;
  if (dx < 0) x = std::max(x, std::min(aim_, 0));
  if (dx > 0) x = std::min(x, std::max(aim_, last));
  MoveTo(x);
}

void GunAim::MoveTo(int x) {
  if (x == aim_) return;
  aim_ = x;
  target_.PointAt(x);
}

// To the nearest line strictly on that side of the gun's centre; past the
// outermost line, nothing.
void GunAim::StepLine(int direction) {
  if (direction < 0) {
    for (auto it = line_x_.rbegin(); it != line_x_.rend(); ++it)
      if (*it < aim_) return MoveTo(*it);
  } else {
    for (int x : line_x_)
      if (x > aim_) return MoveTo(x);
  }
}

}  // namespace kestrune::controls
