// A game pad as every back-end reads it: the few of its controls the game
// uses, named as on a standard pad (SDL's game controller, XInput and the
// browser's standard mapping all name them alike), and what they mean.
#pragma once

#include <optional>

#include "controls/PlayerAction.h"

namespace kestrune::controls {

enum class PadButton {
  DpadLeft,
  DpadRight,
  LeftShoulder,
  RightShoulder,
  South,  // the bottom face button: A on an Xbox pad, cross on a PlayStation pad
  Start,  // Start, or Options on a PlayStation pad
  // The rest of the standard pad, which a binding can name; the back-ends do
  // not read them yet.
  East,         // B on an Xbox pad, circle on a PlayStation pad
  West,         // X, square
  North,        // Y, triangle
  LeftTrigger,  // the triggers, as buttons
  RightTrigger,
  DpadUp,
  DpadDown,
  Back,       // Back, Select or Share
  LeftStick,  // the sticks pressed in
  RightStick,
};
// The buttons PadState holds: the first ones above, which every back-end reads.
constexpr int kPadButtons = 6;
// Every button of the standard pad.
constexpr int kStandardPadButtons = 16;

// One reading of the pads a back-end sees, merged into one: a button is down
// when it is down on any pad, the stick is the one tilted farthest.
struct PadState {
  double stick_x = 0;  // the left stick across, -1 (left) to 1 (right), as the pad reports it
  bool buttons[kPadButtons] = {};

  // A button PadState does not hold is never down.
  bool Down(PadButton b) const { return Holds(b) && buttons[static_cast<int>(b)]; }
  void SetDown(PadButton b, bool down) {
    if (Holds(b)) buttons[static_cast<int>(b)] = down;
  }
  static constexpr bool Holds(PadButton b) { return static_cast<int>(b) >= 0 && static_cast<int>(b) < kPadButtons; }
  // Adds another pad's reading to this one.
  void Merge(const PadState& other);
};

// How often a back-end reads the pads while its window is shown, in
// milliseconds: about once a screen refresh, so a short press is not missed.
constexpr int kPadPollInterval = 16;

// A stick axis as SDL's game controller and XInput both report it, -32768 to
// 32767, as -1 to 1: each side by its own length, so both ends read a full tilt.
constexpr double StickFromAxis(int raw) { return raw < 0 ? raw / 32768.0 : raw / 32767.0; }

// What a button means to the game; none for one it gives no meaning.
std::optional<PlayerAction> ActionForPadButton(PadButton button);

// The stick's tilt with its dead zone taken off, -1 to 1: a stick at rest
// never reads exactly 0, and a worn one drifts, so the inner part counts as
// the middle and the rest is stretched to the full range.
double StickTilt(double stick_x);
constexpr double kStickDeadZone = 0.25;  // of the stick's full tilt

}  // namespace kestrune::controls
