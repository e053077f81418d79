// What a player can ask of the gun with keys or a pad, whatever the device.
#pragma once

#include <optional>

namespace kestrune::controls {

enum class PlayerAction {
  MoveLeft,  // held: the gun slides, faster the longer it is held
  MoveRight,
  PreviousLine,  // the gun's centre to the next ladder line on its left
  NextLine,      // and on its right
  Line1,         // the gun's centre on ladder line 1 (the leftmost) ...
  Line2,
  Line3,
  Line4,
  Line5,  // ... to 5
  Fire,   // one shot for each press
  Pause,  // holds the game, or lets it go on
};

constexpr int kLineActions = 5;  // Line1 to Line5, one for each ladder line

// The action of Line1 + index, for index 0 to 4.
PlayerAction LineAction(int index);
// For Line1 to Line5 the line's index (0 to 4); none for the other actions.
std::optional<int> LineIndex(PlayerAction action);

}  // namespace kestrune::controls
