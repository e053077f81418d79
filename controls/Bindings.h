// Which keys and pad buttons do each of the player's actions: the table in
// force, the game's defaults, and the changes a player makes to it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "controls/Gamepad.h"
#include "controls/KeyPlace.h"
#include "controls/PlayerAction.h"

namespace kestrune::controls {

constexpr int kPlayerActions = 11;  // MoveLeft to Pause

// A key as the player presses it. A key bound without Shift does the same with
// Shift, unless the key with Shift is bound on its own (as Shift+Left is).
// Ctrl and Alt are the window's: a game key never has them.
struct KeyChord {
  KeyPlace place = KeyPlace::Space;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const KeyChord&) const = default;
};

// The key as the settings file and the messages name it: "Shift+Left", "Z".
std::string KeyChordName(const KeyChord& key);

// The key that opens the Controls window, which is never bound.
constexpr KeyPlace kControlsWindowKey = KeyPlace::F2;

// What the window keeps a key for, so that the game never has it.
enum class ReservedFor {
  Menus,           // Alt, F10
  FullScreen,      // F11, Alt+Enter
  Focus,           // Tab, Esc
  ControlsWindow,  // F2
  Zoom,            // Ctrl with =, +, - or 0
  WindowChords,    // any other key with Ctrl or Alt
};
// None for a key the game can have.
std::optional<ReservedFor> ReservedKeyRole(const KeyChord& key);
// Why a key is the window's, in a sentence naming it: none for a key the game can have.
std::optional<std::string> ReservedKeyReason(const KeyChord& key);

// The stick's dead zone a player may choose, as a share of the full tilt: a
// worn stick drifts, a shaky hand wants a wider middle.
constexpr double kLeastDeadZone = 0.1;
constexpr double kMostDeadZone = 0.5;

// The assists a player may turn on, kept with the table; off by default, and
// then the game is frame for frame what it always was.
constexpr int kGameSpeeds[] = {100, 75, 50};  // percent of the game's own speed
constexpr int kLeastOneSwitchStep = 500;      // milliseconds the gun stays on each line
constexpr int kMostOneSwitchStep = 3000;
constexpr int kOneSwitchStepGrain = 250;
constexpr int kDefaultOneSwitchStep = 1500;

struct Assists {
  int game_speed = 100;  // one of kGameSpeeds
  bool one_switch = false;
  int one_switch_step = kDefaultOneSwitchStep;  // ms, kLeastOneSwitchStep to kMostOneSwitchStep
  bool operator==(const Assists&) const = default;
};

// The frame timer's interval at a game speed: the game's own interval
// stretched (55 ms: 73 at 75%, 110 at 50%), so that nothing else changes.
int FrameIntervalAtSpeed(int interval, int game_speed);

struct ActionBindings {
  std::vector<KeyChord> keys;
  std::vector<PadButton> buttons;
  bool operator==(const ActionBindings&) const = default;
};

// What a binding did: refused (with why), or bound, taking the key or button
// from the action that had it, which may be left with none.
struct BindOutcome {
  std::optional<std::string> refused;
  std::optional<PlayerAction> taken_from;
  bool taken_from_left_with_none = false;
};

class Bindings {
 public:
  const ActionBindings& For(PlayerAction action) const { return actions_[Index(action)]; }
  double DeadZone() const { return dead_zone_; }

  // What a key or button does; none for one bound to nothing.
  std::optional<PlayerAction> ActionForKey(KeyPlace place, bool shift) const;
  std::optional<PlayerAction> ActionForPadButton(PadButton button) const;

  // Adds key or button to action, taking it from the action that had it.
  BindOutcome Bind(PlayerAction action, const KeyChord& key);
  BindOutcome Bind(PlayerAction action, PadButton button);
  // Takes every key and button from action; true, as it then always is, that
  // the action is left with none.
  bool Clear(PlayerAction action);
  // Sets action's keys and buttons to exactly these (the settings file's
  // line), taking each from any other action that had it; refused, with
  // nothing changed, where a key is reserved or one is listed twice.
  std::optional<std::string> Replace(PlayerAction action, const ActionBindings& bindings);
  // Back to DefaultBindings(), the dead zone too.
  void RestoreDefaults();
  // The actions that no key and no button does.
  std::vector<PlayerAction> ActionsWithNone() const;

  // Refused, with why, outside kLeastDeadZone to kMostDeadZone; kept to the thousandth.
  std::optional<std::string> SetDeadZone(double share);

  const controls::Assists& Assists() const { return assists_; }
  // Each refused, with why, outside its own values; RestoreDefaults leaves
  // the assists as they are, as a player who needs one needs it still.
  std::optional<std::string> SetGameSpeed(int percent);
  void SetOneSwitch(bool on) { assists_.one_switch = on; }
  std::optional<std::string> SetOneSwitchStep(int milliseconds);

  bool operator==(const Bindings&) const = default;

 private:
  static int Index(PlayerAction action) { return static_cast<int>(action); }
  void Take(const KeyChord& key, PlayerAction except, BindOutcome& outcome);
  void Take(PadButton button, PlayerAction except, BindOutcome& outcome);
  bool HasNone(PlayerAction action) const;

  std::array<ActionBindings, kPlayerActions> actions_{};
  double dead_zone_ = kStickDeadZone;
  controls::Assists assists_;
};

// Today's keys and buttons, the same on every platform.
Bindings DefaultBindings();

}  // namespace kestrune::controls
