// The player's controls wired to a playfield, its frames and its window.
#include "platform/PlayfieldControls.h"

TPlayfieldControls::TPlayfieldControls(TForm& window, TImage& playfield, TTimer& frames,
                                       const std::array<int, kestrune::controls::kLineActions>& line_x, int aim)
    : TComponent(&window),
      window_(window),
      playfield_(playfield),
      frames_(frames),
      pointer_moved_(playfield.OnMouseMove),
      clicked_(playfield.OnClick),
      frame_(frames.OnTimer),
      title_(window.Caption),
      controls_(playfield.Width, line_x, *this) {
  Name = "PlayfieldControls";
  controls_.PointerMoved(aim);
  // The pointer and the keys share one aim, and neither reaches a held game.
  playfield.OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
    if (controls_.Paused()) return;
    controls_.PointerMoved(x);
    if (pointer_moved_) pointer_moved_(sender, shift, x, y);
  };
  playfield.OnClick = [this](TObject* sender) {
    if (!controls_.Paused() && clicked_) clicked_(sender);
  };
  playfield.OnKeyDown = [this](TObject*, int key, TShiftState shift) {
    controls_.KeyDown(key, shift.Contains(TShiftFlag::Shift));
  };
  playfield.OnKeyUp = [this](TObject*, int key, TShiftState) { controls_.KeyUp(key); };
  playfield.OnExit = [this](TObject*) { controls_.KeysLost(); };
  playfield.OnPadRead = [this](TObject*, const kestrune::controls::PadState& state) { controls_.PadRead(state); };
  // Held slides move the gun once a frame, just before the frame draws it.
  frames.OnTimer = [this](TObject* sender) {
    controls_.StepFrame();
    if (frame_) frame_(sender);
  };
}

void TPlayfieldControls::PointAt(int x) {
  if (pointer_moved_) pointer_moved_(&playfield_, TShiftState{}, x, playfield_.Height / 2);
}

void TPlayfieldControls::Fire() {
  if (clicked_) clicked_(&playfield_);
}

void TPlayfieldControls::SetPaused(bool paused) {
  frames_.SetHeld(TTimer::HoldReason::Paused, paused);
  window_.SetCaption(paused ? title_ + kPausedTitleSuffix : title_);
}
