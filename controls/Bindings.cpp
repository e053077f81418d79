// The binding table: lookups, the player's changes, and today's defaults.
#include "controls/Bindings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kestrune::controls {
namespace {

// The keys that zoom the window when held with Ctrl; ReservedKeyRole asks this only once Ctrl is
// known to be down, so Ctrl+Minus is Zoom while Ctrl+Z falls through to WindowChords.
bool IsZoomKey(KeyPlace place) {
  return place == KeyPlace::Equals || place == KeyPlace::Minus || place == KeyPlace::Digit0 ||
         place == KeyPlace::KeypadPlus || place == KeyPlace::KeypadMinus;
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// The modifiers always come out in the order Ctrl, Alt, Shift, whatever order they were read in,
// so a chord with Shift and Ctrl set on Left is named "Ctrl+Shift+Left" and one chord has one
// name.
std::string KeyChordName(const KeyChord& key) {
  std::string name;
  if (key.ctrl) name += "Ctrl+";
  if (key.alt) name += "Alt+";
  if (key.shift) name += "Shift+";
  return name + std::string(KeyPlaceName(key.place));
}

// The order of the checks chooses the role: the key's place first, then Alt+Enter before any other
// Alt chord, and Ctrl's zoom keys before any other Ctrl chord. Alt is tested before Ctrl, so
// Ctrl+Alt+Minus is WindowChords, not Zoom.
std::optional<ReservedFor> ReservedKeyRole(const KeyChord& key) {
  // The key alone decides first: Shift+Tab is the focus's as Tab is.
  switch (key.place) {
    case KeyPlace::LeftAlt:
    case KeyPlace::RightAlt:
    case KeyPlace::F10: return ReservedFor::Menus;
    case KeyPlace::F11: return ReservedFor::FullScreen;
    case KeyPlace::Tab:
    case KeyPlace::Escape: return ReservedFor::Focus;
    case kControlsWindowKey: return ReservedFor::ControlsWindow;
    default: break;
  }
  if (key.alt && (key.place == KeyPlace::Enter || key.place == KeyPlace::KeypadEnter)) return ReservedFor::FullScreen;
  if (key.alt) return ReservedFor::WindowChords;
  if (key.ctrl && IsZoomKey(key.place)) return ReservedFor::Zoom;
  if (key.ctrl) return ReservedFor::WindowChords;
  return std::nullopt;
}

// The sentence is built from ReservedKeyRole's answer, so each refusal's message and the role it
// reports cannot disagree; the trailing none is reached only for a role outside the enumerators.
std::optional<std::string> ReservedKeyReason(const KeyChord& key) {
  const std::optional<ReservedFor> role = ReservedKeyRole(key);
  if (!role) return std::nullopt;
  const std::string name = KeyChordName(key);
  switch (*role) {
    case ReservedFor::Menus: return name + " opens the window's menus";
    case ReservedFor::FullScreen: return name + " turns full screen on and off";
    case ReservedFor::Focus: return name + " moves the focus out of the game";
    case ReservedFor::ControlsWindow: return name + " opens the Controls window";
    case ReservedFor::Zoom: return name + " zooms the window";
    case ReservedFor::WindowChords:
      return key.alt ? name + " is the window's: Alt opens its menus"
                     : name + " is the window's: a game key is pressed alone or with Shift";
  }
  return std::nullopt;
}

// The chords looked up never have Ctrl or Alt, as no bound key can. With Shift held, the Shift
// chord is tried first and the plain key is the fallback: Shift+Left finds PreviousLine, while
// Shift+A, bound nowhere, finds MoveLeft through plain A.
std::optional<PlayerAction> Bindings::ActionForKey(KeyPlace place, bool shift) const {
  const auto find = [&](const KeyChord& key) -> std::optional<PlayerAction> {
    for (int a = 0; a < kPlayerActions; ++a)
      if (Contains(actions_[a].keys, key)) return static_cast<PlayerAction>(a);
    return std::nullopt;
  };
  if (shift)
    if (const auto with_shift = find(KeyChord{place, true})) return with_shift;
  return find(KeyChord{place, false});
}

// Actions are searched in enum order and the first that lists the button wins; Bind and Replace
// take a button from every other action, so there is only one to find.
std::optional<PlayerAction> Bindings::ActionForPadButton(PadButton button) const {
  for (int a = 0; a < kPlayerActions; ++a)
    if (Contains(actions_[a].buttons, button)) return static_cast<PlayerAction>(a);
  return std::nullopt;
}

// A reserved key is refused before anything changes. Otherwise the key is taken from every other
// action first, then appended only if this action lacks it, so binding a key twice to the same
// action leaves one copy.
BindOutcome Bindings::Bind(PlayerAction action, const KeyChord& key) {
  BindOutcome outcome;
  if (auto reason = ReservedKeyReason(key)) {
    outcome.refused = std::move(reason);
    return outcome;
  }
  Take(key, action, outcome);
  auto& keys = actions_[Index(action)].keys;
  if (!Contains(keys, key)) keys.push_back(key);
  return outcome;
}

// Pad buttons are never reserved, so this form never refuses.
BindOutcome Bindings::Bind(PlayerAction action, PadButton button) {
  BindOutcome outcome;
  Take(button, action, outcome);
  auto& buttons = actions_[Index(action)].buttons;
  if (!Contains(buttons, button)) buttons.push_back(button);
  return outcome;
}

// Removes key from every action but except. If several actions had it, the outcome names the last
// of them in enum order; HasNone is asked after the erase, so it reports what that action is left
// with.
void Bindings::Take(const KeyChord& key, PlayerAction except, BindOutcome& outcome) {
  for (int a = 0; a < kPlayerActions; ++a) {
    const auto from = static_cast<PlayerAction>(a);
    if (from == except || std::erase(actions_[a].keys, key) == 0) continue;
    outcome.taken_from = from;
    outcome.taken_from_left_with_none = HasNone(from);
  }
}

void Bindings::Take(PadButton button, PlayerAction except, BindOutcome& outcome) {
  for (int a = 0; a < kPlayerActions; ++a) {
    const auto from = static_cast<PlayerAction>(a);
    if (from == except || std::erase(actions_[a].buttons, button) == 0) continue;
    outcome.taken_from = from;
    outcome.taken_from_left_with_none = HasNone(from);
  }
}

// Both lists are emptied outright, so the answer is always true.
bool Bindings::Clear(PlayerAction action) {
  actions_[Index(action)] = {};
  return HasNone(action);
}

// Every key and button is checked before anything is taken or replaced, which is what keeps a
// refusal from changing the table. A repeat is caught by counting earlier copies: for Z, Space, Z,
// the second Z finds one Z before it and is refused.
std::optional<std::string> Bindings::Replace(PlayerAction action, const ActionBindings& bindings) {
  for (std::size_t k = 0; k < bindings.keys.size(); ++k) {
    const KeyChord& key = bindings.keys[k];
    if (auto reason = ReservedKeyReason(key)) return reason;
    if (std::count(bindings.keys.begin(), bindings.keys.begin() + static_cast<std::ptrdiff_t>(k), key) > 0)
      return KeyChordName(key) + " is listed twice";
  }
  for (std::size_t b = 0; b < bindings.buttons.size(); ++b)
    if (std::count(bindings.buttons.begin(), bindings.buttons.begin() + static_cast<std::ptrdiff_t>(b),
                   bindings.buttons[b]) > 0)
      return "a pad button is listed twice";
  // The outcome of taking is dropped; Replace reports only a refusal.
  BindOutcome ignored;
  for (const KeyChord& key : bindings.keys) Take(key, action, ignored);
  for (PadButton button : bindings.buttons) Take(button, action, ignored);
  actions_[Index(action)] = bindings;
  return std::nullopt;
}

// Only the assists survive: the dead zone goes back with the rest, because DefaultBindings returns
// a freshly built table.
void Bindings::RestoreDefaults() {
  const controls::Assists assists = assists_;
  *this = DefaultBindings();
  assists_ = assists;
}

bool Bindings::HasNone(PlayerAction action) const {
  const ActionBindings& bindings = actions_[Index(action)];
  return bindings.keys.empty() && bindings.buttons.empty();
}

std::vector<PlayerAction> Bindings::ActionsWithNone() const {
  std::vector<PlayerAction> none;
  for (int a = 0; a < kPlayerActions; ++a)
    if (HasNone(static_cast<PlayerAction>(a))) none.push_back(static_cast<PlayerAction>(a));
  return none;
}

// The range is checked before rounding, so 0.0996, which would round to 0.1, is still refused;
// 0.2567 is kept as 0.257.
std::optional<std::string> Bindings::SetDeadZone(double share) {
  // Written so that NaN fails too.
  if (!(share >= kLeastDeadZone && share <= kMostDeadZone))
    return "the stick's dead zone must be from 0.1 to 0.5 of its tilt";
  // To the thousandth, as the settings keep it, so that it reads back the same.
  dead_zone_ = std::round(share * 1000) / 1000;
  return std::nullopt;
}

// Only an exact member of kGameSpeeds is kept: 80 is refused.
std::optional<std::string> Bindings::SetGameSpeed(int percent) {
  if (std::find(std::begin(kGameSpeeds), std::end(kGameSpeeds), percent) == std::end(kGameSpeeds))
    return "the game speed must be 100, 75 or 50 (per cent)";
  assists_.game_speed = percent;
  return std::nullopt;
}

// Both bounds are inclusive: 500 and 3000 are kept, 499 is refused.
std::optional<std::string> Bindings::SetOneSwitchStep(int milliseconds) {
  if (milliseconds < kLeastOneSwitchStep || milliseconds > kMostOneSwitchStep)
    return "the one-switch step must be from 0.5 to 3 seconds";
  assists_.one_switch_step = milliseconds;
  return std::nullopt;
}

// At 100 the interval is unchanged; at 50, 55 ms becomes 5500 / 50 = 110. lround sends a halfway
// value away from zero.
int FrameIntervalAtSpeed(int interval, int game_speed) {
  // Rounded to the nearest millisecond: 55 ms at 75% is 73.3.
  return static_cast<int>(std::lround(interval * 100.0 / game_speed));
}

// The table is built through Replace, so the defaults pass the same reserved-key and repeat checks
// as a settings line; Replace's answer is not looked at. A row's {Left} is a plain chord and
// {Left, true} the same key with Shift.
Bindings DefaultBindings() {
  // Today's keys (KeyMap.cpp) and buttons (Gamepad.cpp): only the arrows mean
  // something else with Shift.
  struct Row {
    PlayerAction action;
    std::vector<KeyChord> keys;
    std::vector<PadButton> buttons;
  };
  using enum KeyPlace;
  const Row rows[] = {
      {PlayerAction::MoveLeft, {{Left}, {A}}, {PadButton::DpadLeft}},
      {PlayerAction::MoveRight, {{Right}, {D}}, {PadButton::DpadRight}},
      {PlayerAction::PreviousLine, {{Left, true}}, {PadButton::LeftShoulder}},
      {PlayerAction::NextLine, {{Right, true}}, {PadButton::RightShoulder}},
      {PlayerAction::Line1, {{Digit1}}, {}},
      {PlayerAction::Line2, {{Digit2}}, {}},
      {PlayerAction::Line3, {{Digit3}}, {}},
      {PlayerAction::Line4, {{Digit4}}, {}},
      {PlayerAction::Line5, {{Digit5}}, {}},
      {PlayerAction::Fire, {{Space}, {Z}, {Enter}, {KeypadEnter}}, {PadButton::South}},
      {PlayerAction::Pause, {{P}, {Pause}}, {PadButton::Start}},
  };
  // Starts with every action bound to nothing, the default dead zone and the assists off.
  Bindings bindings;
  for (const Row& row : rows) bindings.Replace(row.action, {row.keys, row.buttons});
  return bindings;
}

}  // namespace kestrune::controls
