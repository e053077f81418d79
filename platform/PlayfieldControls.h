// Keys, pads and a pause for a window's playfield: the player's controls
// (controls/) wired to the playfield image, the frame timer and the window's
// title, with the binding table the player chose and the Controls window that
// changes it. The back-ends hand keys and pad readings to the image (TImage's
// KeyDown, KeyUp, Exit and PadRead); what they mean is decided here and in
// controls/, once for all of them.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "controls/Bindings.h"
#include "controls/PlayerControls.h"
#include "platform/ControlsWindow.h"
#include "platform/Form.h"

// What the title says while the game is held, and while it runs slower than
// its own speed ("Kestrune (75% speed)").
constexpr const char* kPausedTitleSuffix = " (paused)";
std::string SpeedTitleSuffix(int game_speed);

// The command-line option that turns one-switch play on (and keeps it on),
// for a helper setting the game up for a player who cannot reach the window.
constexpr const char* kOneSwitchOption = "--one-switch";

class TPlayfieldControls final : public TComponent, private kestrune::controls::ControlledGame {
 public:
  // Owned by window, which frees it before the image and the timer made
  // before it. aim: where the gun's centre is now, in playfield pixels. The
  // binding table is the one the back-end kept; what was wrong in it is told
  // on stderr, a line each. start_game starts a game, as the menu does: the
  // one switch does it when no game runs (none: the switch only fires).
  TPlayfieldControls(TForm& window, TImage& playfield, TTimer& frames,
                     const std::array<int, kestrune::controls::kLineActions>& line_x, int aim,
                     std::function<void()> start_game = nullptr);

  kestrune::controls::PlayerControls& Controls() { return controls_; }
  bool Paused() const { return controls_.Paused(); }
  const kestrune::controls::Bindings& Bindings() const { return bindings_; }
  kestrune::ControlsWindow& BindingsWindow() { return controls_window_; }
  // Puts bindings in force and keeps them, as the Controls window does.
  void KeepBindings(const kestrune::controls::Bindings& bindings);
  // Opens the Controls window and holds the game until it closes.
  void OpenControlsWindow();

 private:
  void PointAt(int x) override;
  void Fire() override;
  void SetPaused(bool paused) override;
  // The frame timer's interval and the title, as the assists ask.
  void ApplyAssists();
  void ShowTitle();
  // The one switch pressed with no game running starts one: true when it did.
  bool SwitchStartsAGame();

  TForm& window_;
  TImage& playfield_;
  TTimer& frames_;
  // The handlers the window gave the playfield and the timer, which the
  // controls call as the pointer and the clock would.
  TMouseMoveEvent pointer_moved_;
  TNotifyEvent clicked_;
  TNotifyEvent frame_;
  std::string title_;   // the window's own title, without the pause
  int frame_interval_;  // the frame timer's own, at the game's full speed
  std::function<void()> start_game_;
  kestrune::controls::Bindings bindings_;
  kestrune::controls::PlayerControls controls_;
  kestrune::ControlsWindow controls_window_;
};
