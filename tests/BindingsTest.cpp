// The binding table: its defaults against today's keys and buttons, and the
// player's changes to it.
#include "controls/Bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "controls/PadButtonName.h"

namespace kestrune::controls {
namespace {

using enum KeyPlace;

// Every default key with and without Shift, and keys the defaults leave
// alone: the game's keys as they were before they could be changed.
struct DefaultKeyRow {
  KeyPlace place;
  // The action the key should give without Shift and with it; nullopt where the defaults leave the
  // key free, as for Tab, Escape, F2, F11 and Up.
  std::optional<PlayerAction> plain;
  std::optional<PlayerAction> with_shift;
};
using PA = PlayerAction;
// clang-format off
constexpr DefaultKeyRow kDefaultKeys[] = {
  {Left,   PA::MoveLeft,  PA::PreviousLine}, {Right,  PA::MoveRight, PA::NextLine},
  {A,      PA::MoveLeft,  PA::MoveLeft},     {D,      PA::MoveRight, PA::MoveRight},
  {Digit1, PA::Line1,     PA::Line1},        {Digit2, PA::Line2,     PA::Line2},
  {Digit3, PA::Line3,     PA::Line3},        {Digit4, PA::Line4,     PA::Line4},
  {Digit5, PA::Line5,     PA::Line5},
  {Space,  PA::Fire,      PA::Fire},         {Z,      PA::Fire,      PA::Fire},
  {Enter,  PA::Fire,      PA::Fire},         {KeypadEnter, PA::Fire, PA::Fire},
  {P,      PA::Pause,     PA::Pause},        {KeyPlace::Pause, PA::Pause, PA::Pause},
  {Tab,    std::nullopt,  std::nullopt},     {Escape, std::nullopt,  std::nullopt},
  {Digit0, std::nullopt,  std::nullopt},     {Digit6, std::nullopt,  std::nullopt},
  {F2,     std::nullopt,  std::nullopt},     {F11,    std::nullopt,  std::nullopt},
  {Equals, std::nullopt,  std::nullopt},     {Minus,  std::nullopt,  std::nullopt},
  {Q,      std::nullopt,  std::nullopt},     {Up,     std::nullopt,  std::nullopt},
};
// clang-format on

TEST(BindingsTest, DefaultsAreTheGamesKeysWithAndWithoutShift) {
  const Bindings defaults = DefaultBindings();
  for (const DefaultKeyRow& row : kDefaultKeys) {
    // Each row is checked once per Shift state, so a key with a single default, like A or Space,
    // must still give its plain action while Shift is held; Left and Right are the only rows whose
    // two answers differ.
    EXPECT_EQ(defaults.ActionForKey(row.place, false), row.plain) << KeyPlaceName(row.place);
    EXPECT_EQ(defaults.ActionForKey(row.place, true), row.with_shift) << KeyPlaceName(row.place) << " with Shift";
  }
}

// Today's key table test leaves key 3 without Shift out: a table that put it
// on line 4 would pass it.
TEST(BindingsTest, EveryDigitMeansItsOwnLine) {
  const Bindings defaults = DefaultBindings();
  const KeyPlace digits[] = {Digit1, Digit2, Digit3, Digit4, Digit5};
  // The digits are listed in line order, so index n is checked against LineAction(n) with and
  // without Shift; the loop runs to kLineActions and the array holds five digits, so that count
  // must stay within five here.
  for (int line = 0; line < kLineActions; ++line)
    for (bool shift : {false, true})
      EXPECT_EQ(defaults.ActionForKey(digits[line], shift), LineAction(line)) << "line " << line + 1;
}

TEST(BindingsTest, DefaultsAreTheGamesPadButtons) {
  const Bindings defaults = DefaultBindings();
  // Buttons paired with nullopt, such as East, DpadUp, Back and RightTrigger, are the ones the
  // defaults leave free.
  const std::pair<PadButton, std::optional<PlayerAction>> rows[] = {
      {PadButton::DpadLeft, PA::MoveLeft},
      {PadButton::DpadRight, PA::MoveRight},
      {PadButton::LeftShoulder, PA::PreviousLine},
      {PadButton::RightShoulder, PA::NextLine},
      {PadButton::South, PA::Fire},
      {PadButton::Start, PA::Pause},
      {PadButton::East, std::nullopt},
      {PadButton::DpadUp, std::nullopt},
      {PadButton::Back, std::nullopt},
      {PadButton::RightTrigger, std::nullopt},
  };
  for (const auto& [button, action] : rows)
    EXPECT_EQ(defaults.ActionForPadButton(button), action) << PadButtonName(button);
}

TEST(BindingsTest, AReboundKeyActsAndTheOldOneNoLonger) {
  Bindings bindings = DefaultBindings();
  // Clearing first empties MoveLeft of Left, A and DpadLeft, so J is added to an empty list and
  // nothing is taken from another action.
  bindings.Clear(PlayerAction::MoveLeft);
  const BindOutcome outcome = bindings.Bind(PlayerAction::MoveLeft, KeyChord{J});
  EXPECT_FALSE(outcome.refused);
  EXPECT_EQ(outcome.taken_from, std::nullopt);
  EXPECT_EQ(bindings.ActionForKey(J, false), PlayerAction::MoveLeft);
  EXPECT_EQ(bindings.ActionForKey(J, true), PlayerAction::MoveLeft);  // a plain key acts with Shift too
  // A and plain Left went with the Clear, but Shift+Left belonged to PreviousLine and stays there,
  // since a chord with Shift is a separate key from the plain one.
  EXPECT_EQ(bindings.ActionForKey(A, false), std::nullopt);
  EXPECT_EQ(bindings.ActionForKey(Left, false), std::nullopt);
  EXPECT_EQ(bindings.ActionForKey(Left, true), PlayerAction::PreviousLine);  // Shift+Left is its own key

  // Binding a pad button adds to the action's buttons rather than replacing them, so South still
  // fires beside East.
  bindings.Bind(PlayerAction::Fire, PadButton::East);
  EXPECT_EQ(bindings.ActionForPadButton(PadButton::East), PlayerAction::Fire);
  EXPECT_EQ(bindings.ActionForPadButton(PadButton::South), PlayerAction::Fire);
}

// Binding a key or button another action has takes it: one key never does
// two things, and the player is told whose it was and whether that action
// can still be done.
TEST(BindingsTest, AKeyOrButtonTakenFromAnotherActionLeavesIt) {
  struct Row {
    const char* what;
    PlayerAction to;
    std::optional<KeyChord> key;
    std::optional<PadButton> button;
    // The action expected to lose the key or button, or nullopt where nobody else held it,
    // including an action re-bound its own key.
    std::optional<PlayerAction> from;
    // Whether that loss leaves the old owner with nothing: only Line3, whose one default is
    // Digit3, ends up empty in these rows.
    bool from_left_with_none;
  };
  // clang-format off
  const Row rows[] = {
    {"Z to pause",            PlayerAction::Pause,    KeyChord{Z},           {}, PlayerAction::Fire,         false},
    {"Shift+Left to slide",   PlayerAction::MoveLeft, KeyChord{Left, true},  {}, PlayerAction::PreviousLine, false},
    {"3 to line 1",           PlayerAction::Line1,    KeyChord{Digit3},      {}, PlayerAction::Line3,        true},
    {"Start to fire",         PlayerAction::Fire,     {}, PadButton::Start,      PlayerAction::Pause,        false},
    {"A to its own action",   PlayerAction::MoveLeft, KeyChord{A},           {}, std::nullopt,               false},
    {"a key nobody had",      PlayerAction::Fire,     KeyChord{K},           {}, std::nullopt,               false},
  };
  // clang-format on
  for (const Row& row : rows) {
    Bindings bindings = DefaultBindings();
    // Each row sets either a key or a button, never both, so the dereference picks whichever one
    // is present.
    const BindOutcome outcome = row.key ? bindings.Bind(row.to, *row.key) : bindings.Bind(row.to, *row.button);
    EXPECT_FALSE(outcome.refused) << row.what;
    EXPECT_EQ(outcome.taken_from, row.from) << row.what;
    EXPECT_EQ(outcome.taken_from_left_with_none, row.from_left_with_none) << row.what;
    if (row.key) {
      EXPECT_EQ(bindings.ActionForKey(row.key->place, row.key->shift), row.to) << row.what;
    } else {
      EXPECT_EQ(bindings.ActionForPadButton(*row.button), row.to) << row.what;
    }
    // Across every action the key or button must be counted exactly once, at the target: the old
    // owner keeps no copy and the new one holds no duplicate.
    for (int a = 0; a < kPlayerActions; ++a) {
      const auto& held = bindings.For(static_cast<PlayerAction>(a));
      const auto count = (row.key ? std::count(held.keys.begin(), held.keys.end(), *row.key) : 0) +
                         (row.button ? std::count(held.buttons.begin(), held.buttons.end(), *row.button) : 0);
      EXPECT_EQ(count, a == static_cast<int>(row.to) ? 1 : 0) << row.what << ", action " << a;
    }
  }
}

TEST(BindingsTest, ReservedKeysAreRefusedWithAReason) {
  struct Row {
    // The flags after the place are read as Shift, Ctrl and Alt, as the Ctrl zoom rows and the
    // Alt+Enter full-screen rows show.
    KeyChord key;
    const char* reason_has;
  };
  // clang-format off
  const Row rows[] = {
    {{LeftAlt},                   "menus"},      {{RightAlt},          "menus"},
    {{F10},                       "menus"},      {{F10, true},         "menus"},
    {{F11},                       "full screen"},
    {{Enter, false, false, true}, "full screen"}, {{KeypadEnter, false, false, true}, "full screen"},
    {{Equals, false, true},       "zooms"},      {{Minus, false, true}, "zooms"},
    {{Digit0, false, true},       "zooms"},      {{KeypadPlus, false, true}, "zooms"},
    {{KeypadMinus, false, true},  "zooms"},
    {{Tab},                       "focus"},      {{Tab, true},         "focus"},
    {{Escape},                    "focus"},
    {{kControlsWindowKey},        "Controls window"},
    {{Q, false, true},            "Shift"},      {{Q, false, false, true}, "menus"},
  };
  // clang-format on
  for (const Row& row : rows) {
    Bindings bindings = DefaultBindings();
    const BindOutcome outcome = bindings.Bind(PlayerAction::Fire, row.key);
    ASSERT_TRUE(outcome.refused) << KeyChordName(row.key);
    // The refusal must name the chord as KeyChordName writes it, so the player sees which key was
    // turned down.
    EXPECT_NE(outcome.refused->find(KeyChordName(row.key)), std::string::npos) << *outcome.refused;
    EXPECT_NE(outcome.refused->find(row.reason_has), std::string::npos) << *outcome.refused;
    // A refused bind leaves the whole table equal to the defaults, not only the action that was
    // being bound.
    EXPECT_EQ(bindings, DefaultBindings()) << KeyChordName(row.key) << " changed the table";
  }
  // The zoom's keys without Ctrl, and Enter without Alt, are the game's to bind.
  for (const KeyChord key : {KeyChord{Equals}, KeyChord{Digit0}, KeyChord{Minus, true}, KeyChord{Enter}})
    EXPECT_EQ(ReservedKeyReason(key), std::nullopt) << KeyChordName(key);
}

TEST(BindingsTest, ClearingTellsWhenAnActionIsLeftWithNone) {
  Bindings bindings = DefaultBindings();
  // Clear returns true here because Fire had no key or button left afterwards; Space and South
  // then act for nothing.
  EXPECT_TRUE(bindings.Clear(PlayerAction::Fire));
  EXPECT_EQ(bindings.ActionsWithNone(), std::vector{PlayerAction::Fire});
  EXPECT_EQ(bindings.ActionForKey(Space, false), std::nullopt);
  EXPECT_EQ(bindings.ActionForPadButton(PadButton::South), std::nullopt);

  // Taking Pause's last key and last button leaves it with none too.
  EXPECT_FALSE(bindings.Bind(PlayerAction::Fire, KeyChord{P}).taken_from_left_with_none);
  // Pause loses P and then its Pause key, keeping Start each time, so only taking Start, its last,
  // reports it left with none.
  EXPECT_FALSE(bindings.Bind(PlayerAction::Fire, KeyChord{KeyPlace::Pause}).taken_from_left_with_none);
  EXPECT_TRUE(bindings.Bind(PlayerAction::Fire, PadButton::Start).taken_from_left_with_none);
  // Fire has gained P, the Pause key and Start, so it is no longer empty and Pause is the only
  // action listed.
  EXPECT_EQ(bindings.ActionsWithNone(), std::vector{PlayerAction::Pause});

  // RestoreDefaults brings back the whole table, both the cleared Fire and the keys and button
  // moved to it.
  bindings.RestoreDefaults();
  EXPECT_EQ(bindings, DefaultBindings());
}

TEST(BindingsTest, TheDeadZoneIsKeptFromATenthToAHalf) {
  struct Row {
    double share;
    bool taken;
  };
  // Both ends, 0.1 and 0.5, are accepted; zero, negatives, NaN and infinity are refused along with
  // values just outside.
  const Row rows[] = {
      {0.1, true},
      {0.5, true},
      {0.25, true},
      {0.3, true},
      {0.09, false},
      {0.51, false},
      {0.0, false},
      {-0.25, false},
      {1.0, false},
      {std::numeric_limits<double>::quiet_NaN(), false},
      {std::numeric_limits<double>::infinity(), false},
  };
  for (const Row& row : rows) {
    Bindings bindings = DefaultBindings();
    // SetDeadZone gives back a refusal message, and an empty optional when the share is taken, so
    // !refused means accepted.
    const auto refused = bindings.SetDeadZone(row.share);
    EXPECT_EQ(!refused, row.taken) << row.share;
    // A refused share is not clamped to the nearest end: the default kStickDeadZone stays, so 0.09
    // does not become 0.1.
    EXPECT_EQ(bindings.DeadZone(), row.taken ? row.share : kStickDeadZone) << row.share;
    if (refused) {
      EXPECT_NE(refused->find("0.1 to 0.5"), std::string::npos) << *refused;
    }
  }
}

}  // namespace
}  // namespace kestrune::controls
