// The binding table as the settings keep it: one readable line an action
// ("fire=Space, Z, Enter, pad:South") and one for the stick's dead zone, in
// the settings' own group. Only lines to a table and back: the back-ends open
// the files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Bindings.h"

namespace kestrune::controls {

// Where the settings keep the table, alike on every platform: an INI group
// whose keys are the actions' names, and the dead zone's key.
inline constexpr const char* kControlsSettingsGroup = "Controls";
inline constexpr const char* kDeadZoneKey = "dead-zone";
// The assists' keys.
inline constexpr const char* kGameSpeedKey = "game-speed";
inline constexpr const char* kOneSwitchKey = "one-switch";
inline constexpr const char* kOneSwitchStepKey = "one-switch-step";

// The action's key in the settings ("slide-left", "line-3", "fire").
std::string_view ActionSettingName(PlayerAction action);
std::optional<PlayerAction> ActionNamed(std::string_view name);

// The table as the group's lines, one an action in PlayerAction's order, then
// the dead zone and the assists, each ended by '\n'.
std::string WriteBindings(const Bindings& bindings);

struct BindingsRead {
  Bindings bindings;
  // One line each for what was ignored, naming the file, the line and why.
  std::vector<std::string> problems;
};

// The group's lines (as WriteBindings writes them) read from file, the first
// of them at first_line of it. An action with no line keeps its default; so
// does one whose line is nonsense, which is told; a line that is sound keeps
// its keys and buttons even where a default also had them.
BindingsRead ReadBindings(std::string_view lines, const std::string& file, int first_line = 1);

}  // namespace kestrune::controls
