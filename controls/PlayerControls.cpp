// Keys and pads to actions, and actions to the game.
#include "controls/PlayerControls.h"

#include <algorithm>
#include <utility>

namespace kestrune::controls {

PlayerControls::PlayerControls(int playfield_width, const std::array<int, kLineActions>& line_x,
                               const Bindings& bindings, ControlledGame& game)
    : aim_(playfield_width, line_x, game), bindings_(bindings), game_(game) {
  keys_down_.reserve(16);  // so that a steady game allocates nothing
}

bool PlayerControls::KeyDown(KeyPlace key, bool shift) {
  if (std::find(keys_down_.begin(), keys_down_.end(), key) != keys_down_.end()) return true;
  const auto action = bindings_.ActionForKey(key, shift);
  if (!action) return false;
  keys_down_.push_back(key);
  Act(*action, HoldSource::Keys);
  return true;
}

// Both meanings of the key end: Shift may have been let go before the key.
void PlayerControls::KeyUp(KeyPlace key) {
  std::erase(keys_down_, key);
  for (bool shift : {false, true})
    if (const auto action = bindings_.ActionForKey(key, shift)) aim_.Release(*action, HoldSource::Keys);
}

void PlayerControls::KeysLost() {
  keys_down_.clear();
  aim_.LetGo(HoldSource::Keys);
}

void PlayerControls::PadRead(const PadState& state) {
  for (int b = 0; b < kPadButtons; ++b) {
    if (state.buttons[b] == pad_.buttons[b]) continue;
    const std::optional<PlayerAction> action = bindings_.ActionForPadButton(static_cast<PadButton>(b));
    if (!action) continue;
    if (state.buttons[b])
      Act(*action, HoldSource::Pad);
    else
      aim_.Release(*action, HoldSource::Pad);
  }
  pad_ = state;
  aim_.SetStick(paused_ ? 0 : StickTilt(state.stick_x, bindings_.DeadZone()));
}

void PlayerControls::PadSeen(const PadState& state) {
  aim_.LetGo(HoldSource::Pad);
  pad_ = state;
  aim_.SetStick(0);
}

void PlayerControls::StepFrame(int interval) {
  aim_.StepFrame();
  const Assists& assists = bindings_.Assists();
  // Turned on, the scan starts from line 1 again, where a player expects it.
  if (assists.one_switch && !std::exchange(scanning_, true)) scan_.Restart();
  if (!assists.one_switch) scanning_ = false;
  if (!scanning_) return;
  if (const std::optional<int> line = scan_.StepFrame(interval, assists.one_switch_step))
    aim_.Press(LineAction(*line), HoldSource::Keys);
}

void PlayerControls::Act(PlayerAction action, HoldSource source) {
  if (action == PlayerAction::Pause) {
    SetPaused(!paused_);
    return;
  }
  if (paused_) return;  // a held game takes nothing but the key that lets it go
  aim_.Press(action, source);
}

// Whatever was held is let go either way: a slide held into a pause must not
// go on by itself when the game does.
void PlayerControls::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  aim_.LetGo(HoldSource::Keys);
  aim_.LetGo(HoldSource::Pad);
  game_.SetPaused(paused);
}

}  // namespace kestrune::controls
