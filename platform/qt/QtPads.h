// The Qt back-end's game pads, read through SDL's game controller API (that
// part of SDL alone, never its windows, its display or its signal handlers),
// and polled while the window is seen.
#pragma once

#include <SDL_gamecontroller.h>

#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/Gamepad.h"

namespace kestrune::qt {

class QtPads {
 public:
  // Where a problem goes, one line each (the window writes them to stderr).
  using Report = std::function<void(const std::string& line)>;
  // SDL_InitSubSystem's shape: tests put one in its place that fails.
  using Start = int (*)(std::uint32_t flags);

  // Starts SDL's game controller part; pads plugged in already come in with
  // the first Poll. When SDL cannot start (no input devices to be had, a
  // sandbox) it says so once through report and reads no pads at all.
  explicit QtPads(Report report, Start start = nullptr);
  ~QtPads();
  QtPads(const QtPads&) = delete;
  QtPads& operator=(const QtPads&) = delete;

  bool Available() const { return available_; }

  // Takes in the pads plugged in and pulled out since the last call, then
  // reads every pad there is, merged into one state (at rest without any).
  // Allocates nothing once the pads are open.
  const controls::PadState& Poll();

  // The pads being read.
  int PadCount() const;
  // At most this many pads are read at once; one more is left alone, with a line.
  static constexpr int kMaxPads = 8;

 private:
  void Open(int device_index);
  void Close(SDL_JoystickID instance);
  // A joystick SDL has no game controller mapping for: named once, left alone.
  void ReportUnmapped(int device_index);
  static controls::PadState Read(SDL_GameController* pad);

  Report report_;
  bool available_ = false;
  std::array<SDL_GameController*, kMaxPads> pads_{};
  controls::PadState state_;
};

// Reads the pads every controls::kPadPollInterval while the window is seen,
// and hands each reading over in the program's dispatch.
class QtPadPolling {
 public:
  using HandOver = std::function<void(const controls::PadState& state)>;

  explicit QtPadPolling(HandOver hand_over);

  // Starts SDL's pads, for a window whose images take them; where SDL cannot
  // start (said once through report), nothing is ever polled.
  void StartReading(QtPads::Report report);
  // Polls while seen (shown and not minimised) and not otherwise: pads are
  // read only while someone can see the game.
  void Follow(bool seen);
  // Reads the pads and hands the reading over; the timer calls it.
  void Poll();

  // The pads being read; null before StartReading or where SDL could not start.
  QtPads* Pads() const { return pads_.get(); }
  bool Polling() const { return timer_.isActive(); }

 private:
  HandOver hand_over_;
  std::unique_ptr<QtPads> pads_;
  controls::PadState state_;  // the last reading, as handed over
  QTimer timer_;
};

}  // namespace kestrune::qt
