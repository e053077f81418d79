// A game pad as every back-end reads it: every button of a standard pad and
// the left stick, named as on the pad (SDL's game controller, XInput and the
// browser's standard mapping all name them alike). What they mean is the
// binding table's (Bindings.h).
#pragma once

namespace kestrune::controls {

enum class PadButton {
  DpadLeft,
  DpadRight,
  LeftShoulder,
  RightShoulder,
  South,        // the bottom face button: A on an Xbox pad, cross on a PlayStation pad
  Start,        // Start, or Options on a PlayStation pad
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
// Every button of the standard pad, as PadState holds them.
constexpr int kPadButtons = 16;

// One reading of the pads a back-end sees, merged into one: a button is down
// when it is down on any pad, the stick is the one tilted farthest.
struct PadState {
  double stick_x = 0;  // the left stick across, -1 (left) to 1 (right), as the pad reports it
  bool buttons[kPadButtons] = {};

  bool Down(PadButton b) const { return buttons[static_cast<int>(b)]; }
  void SetDown(PadButton b, bool down) { buttons[static_cast<int>(b)] = down; }
  // Adds another pad's reading to this one.
  void Merge(const PadState& other);
};

// How often a back-end reads the pads while its window is shown, in
// milliseconds: about once a screen refresh, so a short press is not missed.
constexpr int kPadPollInterval = 16;

// A stick axis as SDL's game controller and XInput both report it, -32768 to
// 32767, as -1 to 1: each side by its own length, so both ends read a full tilt.
constexpr double StickFromAxis(int raw) { return raw < 0 ? raw / 32768.0 : raw / 32767.0; }

constexpr double kStickDeadZone = 0.25;  // of the stick's full tilt, unless the player chose another

// The stick's tilt with its dead zone taken off, -1 to 1: a stick at rest
// never reads exactly 0, and a worn one drifts, so the inner part counts as
// the middle and the rest is stretched to the full range.
double StickTilt(double stick_x, double dead_zone = kStickDeadZone);

}  // namespace kestrune::controls
