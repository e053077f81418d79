// The player's controls wired to a playfield, its frames and its window.
#include "platform/PlayfieldControls.h"

#include <string>
#include <utility>

#include "platform/Application.h"
#include "platform/KeptBindings.h"
#include "platform/RunTime.h"

namespace {

using kestrune::controls::KeyPlace;

// Each problem the store reports about what it kept goes to the back-end before play; the bindings
// returned are whatever Read gave, defaults included.
kestrune::controls::Bindings KeptBindings() {
  kestrune::controls::BindingsRead read = Application->Backend().KeptControls().Read();
  for (const std::string& problem : read.problems) Application->Backend().ReportProblem(problem);
  return std::move(read.bindings);
}

// The option turns one-switch play on and keeps it so, for the next start too.
void TakeOneSwitchOption(kestrune::controls::Bindings& bindings) {
  // Parameter 0 is skipped. Once one-switch is on, later copies of the option are skipped too, so
  // it is written at most once; a failed write still leaves it on for this run.
  for (int i = 1; i <= ParamCount(); ++i) {
    if (ParamStr(i) != kOneSwitchOption || bindings.Assists().one_switch) continue;
    bindings.SetOneSwitch(true);
    if (const auto why = Application->Backend().KeptControls().Write(bindings))
      Application->Backend().ReportProblem("one-switch play is on for this run only: " + *why);
  }
}

// The closed hook holds frames by reference, so the timer must outlive the controls window.
kestrune::ControlsWindow::Hooks WindowHooks(TTimer& frames) {
  kestrune::ControlsWindow::Hooks hooks;
  hooks.layout = [](KeyPlace place) { return Application->Backend().KeyLabel(place); };
  hooks.keep = [](const kestrune::controls::Bindings& bindings) {
    return Application->Backend().KeptControls().Write(bindings);
  };
  hooks.closed = [&frames] { frames.SetHeld(TTimer::HoldReason::ControlsWindowOpen, false); };
  return hooks;
}

// The controls window key pressed with Ctrl or Alt goes to the controls instead of opening the
// window.
bool IsWindowChord(TShiftState shift) { return shift.Contains(TShiftFlag::Ctrl) || shift.Contains(TShiftFlag::Alt); }

}  // namespace

// 100 gives no suffix; 75 gives " (75% speed)".
std::string SpeedTitleSuffix(int game_speed) {
  return game_speed == 100 ? "" : " (" + std::to_string(game_speed) + "% speed)";
}

// The playfield's and timer's handlers are copied before being replaced, and each new handler
// calls its copy after its own work, so earlier handlers keep running. bindings_ must be set
// before controls_ and controls_window_, which are given it; the one-switch option is taken before
// ApplyAssists so the first interval and title include it.
TPlayfieldControls::TPlayfieldControls(TForm& window, TImage& playfield, TTimer& frames,
                                       const std::array<int, kestrune::controls::kLineActions>& line_x, int aim,
                                       std::function<void()> start_game)
    : TComponent(&window),
      window_(window),
      playfield_(playfield),
      frames_(frames),
      pointer_moved_(playfield.OnMouseMove),
      clicked_(playfield.OnClick),
      frame_(frames.OnTimer),
      title_(window.Caption),
      frame_interval_(frames.Interval()),
      start_game_(std::move(start_game)),
      bindings_(KeptBindings()),
      controls_(playfield.Width, line_x, bindings_, *this),
      controls_window_(bindings_, Application->Backend().Language(), WindowHooks(frames)) {
  Name = "PlayfieldControls";
  TakeOneSwitchOption(bindings_);
  ApplyAssists();
  controls_window_.SetAssistsChanged([this] { ApplyAssists(); });
  controls_.PointerMoved(aim);
  // The pointer and the keys share one aim, and neither reaches a held game.
  playfield.OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
    if (controls_.Paused() || controls_window_.IsOpen()) return;
    controls_.PointerMoved(x);
    if (pointer_moved_) pointer_moved_(sender, shift, x, y);
  };
  playfield.OnClick = [this](TObject* sender) {
    if (controls_.Paused() || controls_window_.IsOpen() || SwitchStartsAGame()) return;
    if (clicked_) clicked_(sender);
  };
  // While the controls window is open every key goes to it and counts as handled; the return value
  // tells the caller whether the key was used.
  playfield.OnKeyDown = [this](TObject*, KeyPlace key, TShiftState shift) {
    if (controls_window_.IsOpen()) {
      controls_window_.KeyDown(key, shift);
      return true;
    }
    if (key == kestrune::controls::kControlsWindowKey && !IsWindowChord(shift)) {
      OpenControlsWindow();
      return true;
    }
    return controls_.KeyDown(key, shift.Contains(TShiftFlag::Shift));
  };
  // Releases go to both sides, so a key pressed before the window opened or closed is let go in
  // each.
  playfield.OnKeyUp = [this](TObject*, KeyPlace key, TShiftState shift) {
    controls_window_.KeyUp(key);
    controls_.KeyUp(key);
    return controls_window_.IsOpen() || key == kestrune::controls::kControlsWindowKey ||
           bindings_.ActionForKey(key, shift.Contains(TShiftFlag::Shift)).has_value();
  };
  playfield.OnExit = [this](TObject*) { controls_.KeysLost(); };
  // While the window is open pad states go to it; the controls meet them only through PadSeen, not
  // as play.
  playfield.OnPadRead = [this](TObject*, const kestrune::controls::PadState& state) {
    if (controls_window_.IsOpen()) {
      controls_window_.PadRead(state);
      controls_.PadSeen(state);
    } else {
      controls_.PadRead(state);
    }
  };
  // Held slides move the gun once a frame, just before the frame draws it.
  frames.OnTimer = [this](TObject* sender) {
    // The interval passed is the current one, which ApplyAssists scales with game speed.
    controls_.StepFrame(frames_.Interval());
    if (frame_) frame_(sender);
  };
}

// Held keys are dropped, as the playfield's OnExit does, before the frames are held.
void TPlayfieldControls::OpenControlsWindow() {
  if (controls_window_.IsOpen()) return;
  controls_.KeysLost();
  frames_.SetHeld(TTimer::HoldReason::ControlsWindowOpen, true);
  controls_window_.Open();
  Application->Backend().ShowControls(controls_window_);
}

void TPlayfieldControls::KeepBindings(const kestrune::controls::Bindings& bindings) {
  // Set in memory first, so a failed write still leaves the new bindings in force for this run.
  bindings_ = bindings;
  ApplyAssists();
  if (const auto why = Application->Backend().KeptControls().Write(bindings_))
    Application->Backend().ReportProblem("the controls could not be kept: " + *why);
}

void TPlayfieldControls::PointAt(int x) {
  // The pointer handler is given half the playfield's height, as only x is aimed.
  if (pointer_moved_) pointer_moved_(&playfield_, TShiftState{}, x, playfield_.Height / 2);
}

void TPlayfieldControls::Fire() {
  // In one-switch play between games, firing starts the next game instead.
  if (SwitchStartsAGame()) return;
  if (clicked_) clicked_(&playfield_);
}

void TPlayfieldControls::SetPaused(bool paused) {
  frames_.SetHeld(TTimer::HoldReason::Paused, paused);
  ShowTitle();
}

void TPlayfieldControls::ApplyAssists() {
  // Scaled from the interval kept at construction, not the current one, so repeated changes do not
  // compound.
  frames_.SetInterval(kestrune::controls::FrameIntervalAtSpeed(frame_interval_, bindings_.Assists().game_speed));
  ShowTitle();
}

void TPlayfieldControls::ShowTitle() {
  // title_ is the caption kept at construction, so the suffixes replace rather than pile up.
  window_.SetCaption(title_ + SpeedTitleSuffix(bindings_.Assists().game_speed) +
                     (controls_.Paused() ? kPausedTitleSuffix : ""));
}

// A game runs while its frame timer is on: the game turns it off between
// games and while its end box shows. A pad read while that box is open (a
// desktop box's own loop still polls them) must not start the next game
// under it: the box is closed first.
bool TPlayfieldControls::SwitchStartsAGame() {
  // true means the input was taken here, also while a message box is open, when nothing is
  // started.
  if (!bindings_.Assists().one_switch || frames_.Enabled() || !start_game_) return false;
  if (Application->MessageBoxOpen()) return true;
  start_game_();
  return true;
}
