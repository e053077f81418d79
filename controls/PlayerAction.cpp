// The ladder lines' actions, by number.
#include "controls/PlayerAction.h"

namespace kestrune::controls {

// Index 2 gives Line3; the result relies on Line1 to Line5 being consecutive in the enum.
PlayerAction LineAction(int index) { return static_cast<PlayerAction>(static_cast<int>(PlayerAction::Line1) + index); }

std::optional<int> LineIndex(PlayerAction action) {
  const int index = static_cast<int>(action) - static_cast<int>(PlayerAction::Line1);
  // MoveLeft gives -4 and Fire gives 5, so both fall outside 0 to 4.
  if (index < 0 || index >= kLineActions) return std::nullopt;
  return index;
}

}  // namespace kestrune::controls
