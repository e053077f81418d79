// Where keys and pads meet the game: each back-end hands over the keys that
// reach its playfield and what it read from the pads, between frames, as it
// hands over pointer events; this turns them into actions and the actions
// into the pointer's events and the pause. The same for every back-end.
#pragma once

#include <array>
#include <vector>

#include "controls/Bindings.h"
#include "controls/Gamepad.h"
#include "controls/GunAim.h"
#include "controls/OneSwitchScan.h"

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
  // bindings: the table in force, read at every key and button; it must
  // outlive the controls, and may change between any two calls.
  PlayerControls(int playfield_width, const std::array<int, kLineActions>& line_x, const Bindings& bindings,
                 ControlledGame& game);

  // A key went down or up on the playfield, by its place. A key already down
  // (the keyboard's own repeat) and keys bound to nothing do nothing. True
  // when the key is bound, so that a back-end keeps it from doing anything else.
  bool KeyDown(KeyPlace key, bool shift);
  void KeyUp(KeyPlace key);
  // The playfield lost the focus: nothing the keys held stays held.
  void KeysLost();

  // A new reading of the pads (a default PadState when none is plugged in):
  // buttons that went down or up since the last reading act, the stick tilts.
  void PadRead(const PadState& state);
  // A reading taken while the game is in the Controls window's hands: kept as
  // the last one, so that a button still held when the window closes does
  // not act then, with nothing acting and the stick at rest.
  void PadSeen(const PadState& state);

  // The pointer moved the gun to x (the keys go on from there).
  void PointerMoved(int x) { aim_.PointerMoved(x); }

  // Called once before each frame, interval milliseconds after the last one:
  // held slides go on, and with one-switch play on the gun steps its lines.
  void StepFrame(int interval);

  bool Paused() const { return paused_; }
  void SetPaused(bool paused);

  int Aim() const { return aim_.Aim(); }

 private:
  void Act(PlayerAction action, HoldSource source);

  GunAim aim_;
  const Bindings& bindings_;
  ControlledGame& game_;
  bool paused_ = false;
  std::vector<KeyPlace> keys_down_;  // in the order pressed; a handful at most
  PadState pad_;                     // the last reading
  OneSwitchScan scan_;
  bool scanning_ = false;  // one-switch play was on at the last frame
};

}  // namespace kestrune::controls
