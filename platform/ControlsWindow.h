// The Controls window as every back-end shows it: its lines, the one chosen,
// and what keys, pad buttons and a pointer do in it. A back-end only draws the
// lines, top to bottom, and hands over what the player does; every rule and
// every word is here, once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/Bindings.h"
#include "controls/Gamepad.h"
#include "controls/KeyPlace.h"
#include "controls/ShownKeyName.h"
#include "platform/drawing/Types.h"

namespace kestrune {

enum class ControlsLineKind {
  Title,    // the window's heading
  Action,   // an action: label its name, value its keys and pad buttons
  Setting,  // one value (the dead zone, an assist): Left and Right step it
  Button,   // Clear, Defaults, Close
  Message,  // what the last step did, or what the window waits for
  Hint,     // which keys and buttons do what here
};

enum class ControlsButton { Clear, Defaults, Close };

// The values the window sets, one line each, in this order.
enum class ControlsSetting { DeadZone, GameSpeed, OneSwitch, OneSwitchStep };

struct ControlsLine {
  ControlsLineKind kind = ControlsLineKind::Title;
  std::string label;
  std::string value;       // for Action and DeadZone lines
  bool chosen = false;     // the line the keys and the pad act on
  bool listening = false;  // an Action line waiting for the key or button to add
  // The action, setting or button of the line, where it has one.
  std::optional<controls::PlayerAction> action;
  std::optional<ControlsSetting> setting;
  std::optional<ControlsButton> button;
};

class ControlsWindow {
 public:
  struct Hooks {
    // What the player's layout prints on a key (the back-end's), for naming keys.
    controls::LayoutLabel layout;
    // Keeps the table at once; returns why it could not be kept, or none.
    std::function<std::optional<std::string>(const controls::Bindings&)> keep;
    // The window closed: the game goes on.
    std::function<void()> closed;
    // An assist changed: the game's owner applies it at once.
    std::function<void()> assists_changed;
  };
  // The back-end's: told when the lines change, to draw them again, and when
  // the window closes, to hide it (before the owner's closed hook).
  struct View {
    std::function<void()> changed;
    std::function<void()> closed;
  };

  // bindings: the table in force, changed in place. language: "ja" or "en",
  // as the help is shown.
  ControlsWindow(controls::Bindings& bindings, const std::string& language, Hooks hooks);

  void SetView(View view) { view_ = std::move(view); }
  void SetAssistsChanged(std::function<void()> changed) { hooks_.assists_changed = std::move(changed); }

  // The window's caption.
  std::string Caption() const;
  const std::vector<ControlsLine>& Lines() const { return lines_; }
  bool IsOpen() const { return open_; }
  bool Listening() const { return listening_; }

  // Draws the lines again: the layout's labels changed (a layout switched,
  // or the browser's layout map came) while the window is open.
  void Refresh() { Rebuild(); }
  // Opens the window on its first action, or says nothing where it is open.
  void Open();
  // Closes it, as Esc, East and its Close button do, and as a back-end
  // calls when the player closes it by the window's frame.
  void Close();

  // A key went down while the window (or the game under it) had the keys.
  // Always taken: nothing a key does here reaches the game.
  void KeyDown(controls::KeyPlace key, TShiftState shift);
  // A key went up: a Shift or Ctrl key let go with no other key pressed while
  // it was down is the key to add, so that a player can bind Shift itself.
  void KeyUp(controls::KeyPlace key);
  // A reading of the pads: the buttons that went down since the last act.
  void PadRead(const controls::PadState& state);
  // The line at index was clicked or tapped; right_half says on which half
  // of it, which a setting's line goes by (left lower, right higher).
  void Click(int index, bool right_half = false);

 private:
  void Rebuild();
  void Say(std::string message);
  void MoveChoice(int step);
  void Choose();
  void Press(ControlsButton button);
  void StepSetting(ControlsSetting setting, int step);
  void ClearAction();
  void Bind(const controls::KeyChord& key);
  void Bind(controls::PadButton button);
  void Keep();
  std::string ActionValue(controls::PlayerAction action) const;
  std::string SettingValue(ControlsSetting setting) const;
  std::string TakenMessage(const controls::BindOutcome& outcome, const std::string& what) const;
  int FirstChoosable() const;
  bool Choosable(int index) const;

  controls::Bindings& bindings_;
  bool japanese_;
  Hooks hooks_;
  View view_;
  std::vector<ControlsLine> lines_;
  bool open_ = false;
  bool listening_ = false;
  int chosen_ = 0;                                                    // index into lines_
  controls::PlayerAction action_ = controls::PlayerAction::MoveLeft;  // the one Clear clears
  std::string message_;
  controls::PadState pad_;  // the last reading, to see buttons go down
  bool pad_known_ = false;  // none yet since the window opened: a button held then is not pressed
  // A Shift or Ctrl key that went down while listening, which is bound on its
  // own when it goes up with no other key between.
  std::optional<controls::KeyPlace> modifier_down_;
};

}  // namespace kestrune
