// The game's keys: one table, read by every back-end through ActionForKey.
#include <array>

#include "controls/Keys.h"

namespace kestrune::controls {
namespace {

struct KeyRow {
  int key;
  PlayerAction plain;       // without Shift
  PlayerAction with_shift;  // with Shift
};

// Shift turns the arrows from sliding into stepping from line to line; every
// other key means the same with Shift, so a held Shift never swallows a shot.
// clang-format off
constexpr std::array kKeyRows{
  KeyRow{kKeyLeft,  PlayerAction::MoveLeft,  PlayerAction::PreviousLine},
  KeyRow{kKeyRight, PlayerAction::MoveRight, PlayerAction::NextLine},
  KeyRow{kKeyA,     PlayerAction::MoveLeft,  PlayerAction::MoveLeft},
  KeyRow{kKeyD,     PlayerAction::MoveRight, PlayerAction::MoveRight},
  KeyRow{kKey1,     PlayerAction::Line1,     PlayerAction::Line1},
  KeyRow{kKey2,     PlayerAction::Line2,     PlayerAction::Line2},
  KeyRow{kKey3,     PlayerAction::Line3,     PlayerAction::Line3},
  KeyRow{kKey4,     PlayerAction::Line4,     PlayerAction::Line4},
  KeyRow{kKey5,     PlayerAction::Line5,     PlayerAction::Line5},
  KeyRow{kKeySpace, PlayerAction::Fire,      PlayerAction::Fire},
  KeyRow{kKeyZ,     PlayerAction::Fire,      PlayerAction::Fire},
  KeyRow{kKeyEnter, PlayerAction::Fire,      PlayerAction::Fire},
  KeyRow{kKeyP,     PlayerAction::Pause,     PlayerAction::Pause},
  KeyRow{kKeyPause, PlayerAction::Pause,     PlayerAction::Pause},
};
// clang-format on

}  // namespace

std::optional<PlayerAction> ActionForKey(int key, bool shift) {
  for (const KeyRow& row : kKeyRows)
    if (row.key == key) return shift ? row.with_shift : row.plain;
  return std::nullopt;
}

}  // namespace kestrune::controls
