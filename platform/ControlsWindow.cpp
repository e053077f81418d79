// The Controls window's rules: choosing, listening for a key or button,
// clearing, defaults and the dead zone, each change kept at once.
#include "platform/ControlsWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/ControlsWords.h"

namespace kestrune {
namespace {

using controls::KeyChord;
using controls::KeyPlace;
using controls::PadButton;
using controls::PlayerAction;

constexpr double kDeadZoneStep = 0.05;

// Only these keys wait for their release while listening; any other key binds at its press.
bool IsModifierKey(KeyPlace key) {
  return key == KeyPlace::LeftShift || key == KeyPlace::RightShift || key == KeyPlace::LeftCtrl ||
         key == KeyPlace::RightCtrl;
}

// "0.25": written by hand, as the user's locale would put a comma there.
ControlsLine MakeLine(ControlsLineKind kind, std::string label, std::string value = {}) {
  ControlsLine line;
  line.kind = kind;
  line.label = std::move(label);
  line.value = std::move(value);
  return line;
}

// For example, 0.05 gives 5 hundredths, digits "5", padded to "0.05"; 1.0 gives 100, digits "0",
// then "1.00".
std::string ShareText(double share) {
  const long hundredths = std::lround(share * 100);
  const std::string digits = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (digits.size() < 2 ? "0" : "") + digits;
}

}  // namespace

ControlsWindow::ControlsWindow(controls::Bindings& bindings, const std::string& language, Hooks hooks)
    : bindings_(bindings), japanese_(language == "ja"), hooks_(std::move(hooks)) {
  // Built once here so that the lines exist before the first Open; the text is Japanese only when
  // language is exactly "ja".
  Rebuild();
}

std::string ControlsWindow::Caption() const { return ControlsTextsIn(japanese_).caption; }

void ControlsWindow::Open() {
  // Opening an open window changes nothing, so the current choice and message stay.
  if (open_) return;
  open_ = true;
  listening_ = false;
  modifier_down_.reset();
  // Forgetting the pad makes the first reading after opening only a baseline, so a button already
  // held when the window opens does nothing.
  pad_known_ = false;
  chosen_ = FirstChoosable();
  action_ = PlayerAction::MoveLeft;
  message_ = ControlsTextsIn(japanese_).welcome;
  Rebuild();
}

void ControlsWindow::Close() {
  if (!open_) return;
  open_ = false;
  listening_ = false;
  Rebuild();
  // Rebuild runs first, so the view has the closed lines before it hides, and the view is told
  // before the game's hook.
  if (view_.closed) view_.closed();
  if (hooks_.closed) hooks_.closed();
}

void ControlsWindow::KeyDown(KeyPlace key, TShiftState shift) {
  if (!open_) return;
  if (listening_) {
    // Plain Escape cancels listening; Shift+Escape falls through and is bound as a chord like any
    // other key.
    if (key == KeyPlace::Escape && !shift.Contains(TShiftFlag::Shift)) {
      listening_ = false;
      modifier_down_.reset();
      return Say(ControlsTextsIn(japanese_).cancelled);
    }
    // A lone Shift or Ctrl is only remembered. If another key follows, that key binds with the
    // modifier in its chord (LeftShift then A gives Shift+A); if the modifier comes up first,
    // KeyUp binds it alone.
    if (IsModifierKey(key)) {
      modifier_down_ = key;
      return;
    }
    modifier_down_.reset();
    return Bind(KeyChord{key, shift.Contains(TShiftFlag::Shift), shift.Contains(TShiftFlag::Ctrl),
                         shift.Contains(TShiftFlag::Alt)});
  }
  // Shift+Tab moves back, plain Tab forward.
  const bool back = shift.Contains(TShiftFlag::Shift);
  switch (key) {
    case KeyPlace::Up: return MoveChoice(-1);
    case KeyPlace::Down: return MoveChoice(1);
    case KeyPlace::Tab: return MoveChoice(back ? -1 : 1);
    case KeyPlace::Enter:
    case KeyPlace::KeypadEnter:
    case KeyPlace::Space: return Choose();
    case KeyPlace::Delete:
    case KeyPlace::Backspace:
      // Only an Action line can be cleared this way; on a setting or button line the key does
      // nothing.
      if (lines_[chosen_].kind == ControlsLineKind::Action) ClearAction();
      return;
    case KeyPlace::Left:
    case KeyPlace::Right:
      if (const auto setting = lines_[chosen_].setting) StepSetting(*setting, key == KeyPlace::Right ? 1 : -1);
      return;
    case KeyPlace::Escape:
    // Reached only while not listening; while listening, the window key is bound like any other
    // key.
    case controls::kControlsWindowKey: return Close();
    default: return;
  }
}

void ControlsWindow::KeyUp(KeyPlace key) {
  // Only the modifier last pressed binds on release; any other key pressed in between has already
  // reset modifier_down_ and bound itself.
  if (!open_ || !listening_ || modifier_down_ != key) return;
  modifier_down_.reset();
  Bind(KeyChord{key});
}

void ControlsWindow::PadRead(const controls::PadState& state) {
  if (!open_) return;
  const controls::PadState before = pad_;
  pad_ = state;
  // exchange returns the old flag, so only the first reading after Open returns here, after
  // storing the baseline.
  if (!std::exchange(pad_known_, true)) return;
  // Only buttons that are down now and were up in the previous reading act, in button order; the
  // loop stops once one of them has closed the window.
  for (int b = 0; b < controls::kPadButtons && open_; ++b) {
    if (!state.buttons[b] || before.buttons[b]) continue;
    const auto button = static_cast<PadButton>(b);
    // While listening, the first newly pressed button is bound and the rest of this reading is
    // dropped.
    if (listening_) return Bind(button);
    const std::optional<ControlsSetting> setting = lines_[chosen_].setting;
    switch (button) {
      case PadButton::DpadUp: MoveChoice(-1); break;
      case PadButton::DpadDown: MoveChoice(1); break;
      case PadButton::South: Choose(); break;
      case PadButton::East: Close(); break;
      case PadButton::West:
        if (lines_[chosen_].kind == ControlsLineKind::Action) ClearAction();
        break;
      case PadButton::DpadLeft:
      case PadButton::DpadRight:
        if (setting) StepSetting(*setting, button == PadButton::DpadRight ? 1 : -1);
        break;
      default: break;
    }
  }
}

void ControlsWindow::Click(int index, bool right_half) {
  // A click on a choosable line ends any listening and chooses that line; the right half steps a
  // setting up and the left half steps it down.
  if (!open_ || !Choosable(index)) return;
  listening_ = false;
  chosen_ = index;
  if (const auto action = lines_[index].action) action_ = *action;
  if (const auto setting = lines_[index].setting) return StepSetting(*setting, right_half ? 1 : -1);
  Choose();
}

void ControlsWindow::MoveChoice(int step) {
  int next = chosen_ + step;
  while (next >= 0 && next < static_cast<int>(lines_.size()) && !Choosable(next)) next += step;
  if (next < 0 || next >= static_cast<int>(lines_.size())) return;
  chosen_ = next;
  if (const auto action = lines_[next].action) action_ = *action;
  // Rebuild moves the chosen mark, and the Clear button's caption follows action_.
  Rebuild();
}

void ControlsWindow::Choose() {
  const ControlsLine& line = lines_[chosen_];
  // A button line presses its button, an action line starts listening for it, and any other line
  // does nothing.
  if (line.button) return Press(*line.button);
  if (!line.action) return;
  action_ = *line.action;
  listening_ = true;
  modifier_down_.reset();
  Say(ListeningMessage(ActionLabel(action_, japanese_), japanese_));
}

void ControlsWindow::Press(ControlsButton button) {
  switch (button) {
    case ControlsButton::Clear: return ClearAction();
    case ControlsButton::Defaults:
      bindings_.RestoreDefaults();
      message_ = ControlsTextsIn(japanese_).all_defaults;
      return Keep();
    case ControlsButton::Close: return Close();
  }
}

void ControlsWindow::ClearAction() {
  // On an action line that line's action is cleared; from the Clear button it is action_, the
  // action last chosen.
  if (const auto action = lines_[chosen_].action) action_ = *action;
  bindings_.Clear(action_);
  message_ = LeftWithNoneMessage(ActionLabel(action_, japanese_), japanese_);
  Keep();
}

void ControlsWindow::StepSetting(ControlsSetting setting, int step) {
  bool moved = false;
  switch (setting) {
    case ControlsSetting::DeadZone: {
      // Rounded to hundredths so repeated steps do not drift: 0.25 + 0.05 gives
      // 0.30000000000000004 before rounding and 0.3 after.
      const double wanted = std::round((bindings_.DeadZone() + step * kDeadZoneStep) * 100) / 100;
      moved = !bindings_.SetDeadZone(wanted);
      break;
    }
    case ControlsSetting::GameSpeed: {
      // Right is faster: the speeds are listed fastest first.
      const auto& speeds = controls::kGameSpeeds;
      const auto at = std::find(std::begin(speeds), std::end(speeds), bindings_.Assists().game_speed);
      // Subtracting the step moves toward the front of the list. A speed not in the list counts as
      // one past the end, so a step of 1 reaches the last listed speed and a step of -1 falls
      // outside and changes nothing.
      const auto index = (at - std::begin(speeds)) - step;
      moved = index >= 0 && index < std::ssize(speeds) && !bindings_.SetGameSpeed(speeds[index]);
      break;
    }
    case ControlsSetting::OneSwitch:
      // Either way turns it over, so that one key or one click is enough.
      bindings_.SetOneSwitch(!bindings_.Assists().one_switch);
      moved = true;
      break;
    case ControlsSetting::OneSwitchStep:
      // Each step moves the one-switch time by one kOneSwitchStepGrain.
      moved = !bindings_.SetOneSwitchStep(bindings_.Assists().one_switch_step + step * controls::kOneSwitchStepGrain);
      break;
  }
  // Rebuild still runs, so a click that changed the choice is shown.
  if (!moved) return Rebuild();  // at an end already: nothing moves
  message_ = SettingMessage(SettingLabel(setting, japanese_), SettingValue(setting), japanese_);
  // The dead zone does not go to assists_changed; the other three settings do.
  if (setting != ControlsSetting::DeadZone && hooks_.assists_changed) hooks_.assists_changed();
  Keep();
}

std::string ControlsWindow::SettingValue(ControlsSetting setting) const {
  const controls::Assists& assists = bindings_.Assists();
  switch (setting) {
    case ControlsSetting::DeadZone: return ShareText(bindings_.DeadZone());
    case ControlsSetting::GameSpeed: return std::to_string(assists.game_speed) + "%";
    case ControlsSetting::OneSwitch: return OnOffText(assists.one_switch, japanese_);
    // The step is held in milliseconds and shown in seconds: 1500 gives "1.50".
    case ControlsSetting::OneSwitchStep: return SecondsText(ShareText(assists.one_switch_step / 1000.0), japanese_);
  }
  return {};
}

void ControlsWindow::Bind(const KeyChord& key) {
  // Listening ends before the check, so a reserved key also ends listening; it is refused with a
  // message and never passed to Keep.
  listening_ = false;
  const std::string name = controls::ShownKeyName(key, hooks_.layout);
  if (const auto role = controls::ReservedKeyRole(key)) return Say(RefusedMessage(name, *role, japanese_));
  const controls::BindOutcome outcome = bindings_.Bind(action_, key);
  message_ = TakenMessage(outcome, name);
  Keep();
}

void ControlsWindow::Bind(PadButton button) {
  listening_ = false;
  const controls::BindOutcome outcome = bindings_.Bind(action_, button);
  message_ = TakenMessage(outcome, PadButtonLabel(button, japanese_));
  Keep();
}

std::string ControlsWindow::TakenMessage(const controls::BindOutcome& outcome, const std::string& what) const {
  std::string message = AddedMessage(what, ActionLabel(action_, japanese_), japanese_);
  // Where the key or button was taken from another action, the message also names that action and
  // says whether it is left with none.
  if (outcome.taken_from)
    message += kestrune::TakenMessage(ActionLabel(*outcome.taken_from, japanese_), outcome.taken_from_left_with_none,
                                      japanese_);
  return message;
}

void ControlsWindow::Keep() {
  if (hooks_.keep)
    if (const std::optional<std::string> why = hooks_.keep(bindings_))
      message_ += (japanese_ ? "" : " ") + NotKeptMessage(*why, japanese_);
  Rebuild();
}

void ControlsWindow::Say(std::string message) {
  message_ = std::move(message);
  Rebuild();
}

std::string ControlsWindow::ActionValue(PlayerAction action) const {
  const ControlsTexts& texts = ControlsTextsIn(japanese_);
  const controls::ActionBindings& bound = bindings_.For(action);
  std::string value;
  // Keys are listed before pad buttons, joined by the language's separator; an action with neither
  // shows the none text.
  const auto add = [&](const std::string& name) { value += (value.empty() ? "" : texts.list_separator) + name; };
  for (const KeyChord& key : bound.keys) add(controls::ShownKeyName(key, hooks_.layout));
  for (PadButton button : bound.buttons) add(PadButtonLabel(button, japanese_));
  return value.empty() ? texts.none : value;
}

void ControlsWindow::Rebuild() {
  const ControlsTexts& texts = ControlsTextsIn(japanese_);
  // The list is rebuilt whole on each change. Its length is fixed (title, one line per action,
  // four settings, three buttons, message, two hints), so chosen_ keeps pointing at the same line
  // across rebuilds.
  lines_.clear();
  lines_.push_back(MakeLine(ControlsLineKind::Title, texts.title));
  for (int a = 0; a < controls::kPlayerActions; ++a) {
    const auto action = static_cast<PlayerAction>(a);
    ControlsLine line = MakeLine(ControlsLineKind::Action, ActionLabel(action, japanese_), ActionValue(action));
    line.action = action;
    // Only the line of the action being listened for is marked.
    line.listening = listening_ && action == action_;
    lines_.push_back(std::move(line));
  }
  for (const ControlsSetting setting : {ControlsSetting::DeadZone, ControlsSetting::GameSpeed,
                                        ControlsSetting::OneSwitch, ControlsSetting::OneSwitchStep}) {
    ControlsLine line = MakeLine(ControlsLineKind::Setting, SettingLabel(setting, japanese_), SettingValue(setting));
    line.setting = setting;
    lines_.push_back(std::move(line));
  }
  for (const auto& [button, caption] :
       {std::pair{ControlsButton::Clear, ClearCaption(ActionLabel(action_, japanese_), japanese_)},
        std::pair{ControlsButton::Defaults, std::string(texts.defaults)},
        std::pair{ControlsButton::Close, std::string(texts.close)}}) {
    ControlsLine line = MakeLine(ControlsLineKind::Button, caption);
    line.button = button;
    lines_.push_back(std::move(line));
  }
  lines_.push_back(MakeLine(ControlsLineKind::Message, message_));
  lines_.push_back(MakeLine(ControlsLineKind::Hint, texts.keys_hint));
  lines_.push_back(MakeLine(ControlsLineKind::Hint, texts.pad_hint));
  if (Choosable(chosen_)) lines_[chosen_].chosen = true;
  // The view is told only once every line is in place.
  if (view_.changed) view_.changed();
}

bool ControlsWindow::Choosable(int index) const {
  if (index < 0 || index >= static_cast<int>(lines_.size())) return false;
  const ControlsLineKind kind = lines_[index].kind;
  return kind == ControlsLineKind::Action || kind == ControlsLineKind::Setting || kind == ControlsLineKind::Button;
}

int ControlsWindow::FirstChoosable() const {
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i)
    if (Choosable(i)) return i;
  return 0;
}

}  // namespace kestrune
