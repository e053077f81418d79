// Keys, pads and a pause for a window's playfield: the player's controls
// (controls/) wired to the playfield image, the frame timer and the window's
// title. The back-ends hand keys and pad readings to the image (TImage's
// KeyDown, KeyUp, Exit and PadRead); what they mean is decided here and in
// controls/, once for all of them.
#pragma once

#include <array>
#include <string>

#include "controls/PlayerControls.h"
#include "platform/Form.h"

// What the title says while the game is held.
constexpr const char* kPausedTitleSuffix = " (paused)";

class TPlayfieldControls final : public TComponent, private kestrune::controls::ControlledGame {
 public:
  // Owned by window, which frees it before the image and the timer made
  // before it. aim: where the gun's centre is now, in playfield pixels.
  TPlayfieldControls(TForm& window, TImage& playfield, TTimer& frames,
                     const std::array<int, kestrune::controls::kLineActions>& line_x, int aim);

  kestrune::controls::PlayerControls& Controls() { return controls_; }
  bool Paused() const { return controls_.Paused(); }

 private:
  void PointAt(int x) override;
  void Fire() override;
  void SetPaused(bool paused) override;

  TForm& window_;
  TImage& playfield_;
  TTimer& frames_;
  // The handlers the window gave the playfield and the timer, which the
  // controls call as the pointer and the clock would.
  TMouseMoveEvent pointer_moved_;
  TNotifyEvent clicked_;
  TNotifyEvent frame_;
  std::string title_;  // the window's own title, without the pause
  kestrune::controls::PlayerControls controls_;
};
