// Aiming with keys and a stick: where the gun's centre goes, in playfield
// pixels, told to the game as a pointer would tell it. The pointer and the
// keys share one aim: whichever moved the gun last wins, and keys go on from
// wherever the pointer left it.
#pragma once

#include <array>

#include "controls/PlayerAction.h"

namespace kestrune::controls {

// Where the aim goes: the events the rules already take from a pointer.
class AimTarget {
 public:
  virtual void PointAt(int x) = 0;  // a pointer move to playfield x
  virtual void Fire() = 0;          // a click on the playfield

 protected:
  ~AimTarget() = default;
};

// What holds a sliding action: the keyboard and a pad are held apart, so that
// letting go of one (the playfield losing the focus, a pad pulled out) leaves
// the other's hold alone.
enum class HoldSource { Keys, Pad };

class GunAim {
 public:
  // A tap moves the gun this far: a shot hits within 10 pixels, so fine aim
  // needs steps well under that.
  static constexpr int kTapStep = 2;
  // Held, the slide gains this much a frame up to the top speed, which crosses
  // the 313-pixel playfield in about 18 frames: a second at the game's pace.
  static constexpr int kSpeedGain = 2;
  static constexpr int kTopSpeed = 24;

  // line_x: the x of each ladder line's centre, left to right.
  GunAim(int playfield_width, const std::array<int, kLineActions>& line_x, AimTarget& target);

  int Aim() const { return aim_; }

  // An action's start and end; a second Press without a Release between (a
  // key's repeat) does nothing. Fire, the lines and the steps act at once;
  // the slides act at once for the first step and then once a frame.
  void Press(PlayerAction action, HoldSource source);
  void Release(PlayerAction action, HoldSource source);
  // The stick's tilt, -1 (full left) to 1 (full right), its dead zone already
  // taken off: the gun slides in proportion, up to the top speed.
  void SetStick(double tilt);
  // Lets go of everything that source holds.
  void LetGo(HoldSource source);

  // The pointer moved the gun: the aim is there now.
  void PointerMoved(int x) { aim_ = x; }

  // Called once before each frame: a held slide or a tilted stick moves the
  // gun one step, never more, whatever the keyboard's repeat rate.
  void StepFrame();

 private:
  struct Held {
    bool left = false;
    bool right = false;
  };
  int Direction() const;
  void MoveBy(int dx);
  void MoveTo(int x);
  void StepLine(int direction);

  int width_;
  std::array<int, kLineActions> line_x_;
  AimTarget& target_;
  int aim_ = 0;
  std::array<Held, 2> held_{};  // by HoldSource
  double stick_ = 0;
  int held_frames_ = 0;            // frames the current slide has lasted
  bool moved_this_frame_ = false;  // a tap has already moved the gun since the last frame
};

}  // namespace kestrune::controls
