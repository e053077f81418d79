// Where keys and pads meet the game: each back-end hands over the keys that
// reach its playfield and what it read from the pads, between frames, as it
// hands over pointer events; this turns them into actions and the actions
// into the pointer's events and the pause. The same for every back-end.
#pragma once

#include <array>
#include <vector>

#include "controls/Gamepad.h"
#include "controls/GunAim.h"

namespace kestrune::controls {

// The game as the controls see it: a pointer target that can also be held.
class ControlledGame : public AimTarget {
 public:
  virtual void SetPaused(bool paused) = 0;

 protected:
  ~ControlledGame() = default;
};

class PlayerControls {
 public:
  PlayerControls(int playfield_width, const std::array<int, kLineActions>& line_x, ControlledGame& game);

  // A key went down or up on the playfield. A key already down (the
  // keyboard's own repeat) and keys that mean nothing do nothing.
  void KeyDown(int key, bool shift);
  void KeyUp(int key);
  // The playfield lost the focus: nothing the keys held stays held.
  void KeysLost();

  // A new reading of the pads (a default PadState when none is plugged in):
  // buttons that went down or up since the last reading act, the stick tilts.
  void PadRead(const PadState& state);

  // The pointer moved the gun to x (the keys go on from there).
  void PointerMoved(int x) { aim_.PointerMoved(x); }

  // Called once before each frame.
  void StepFrame() { aim_.StepFrame(); }

  bool Paused() const { return paused_; }
  void SetPaused(bool paused);

  int Aim() const { return aim_.Aim(); }

 private:
  void Act(PlayerAction action, HoldSource source);

  GunAim aim_;
  ControlledGame& game_;
  bool paused_ = false;
  std::vector<int> keys_down_;  // in the order pressed; a handful at most
  PadState pad_;                // the last reading
};

}  // namespace kestrune::controls
