// The Controls window's rules, as every back-end's window follows them: keys,
// a pad and a pointer choose, bind, clear, restore and close, each change
// kept at once, in the player's language and keyboard layout.
#include "platform/ControlsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using controls::Bindings;
using controls::KeyChord;
using controls::KeyPlace;
using controls::PadButton;
using controls::PadState;
using controls::PlayerAction;

TShiftState With(std::initializer_list<TShiftFlag> flags) {
  TShiftState shift;
  for (TShiftFlag flag : flags) shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(flag));
  return shift;
}

PadState Pad(std::initializer_list<PadButton> down) {
  PadState state;
  for (PadButton b : down) state.SetDown(b, true);
  return state;
}

class ControlsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { window.Open(); }

  ControlsWindow::Hooks Hooks() {
    ControlsWindow::Hooks hooks;
    hooks.layout = [this](KeyPlace place) -> std::optional<std::string> {
      const auto label = layout.find(place);
      if (label == layout.end()) return std::nullopt;
      return label->second;
    };
    hooks.keep = [this](const Bindings& kept) -> std::optional<std::string> {
      kept_tables.push_back(kept);
      return keep_fails;
    };
    hooks.closed = [this] { ++closes; };
    hooks.assists_changed = [this] { ++assists_changes; };
    return hooks;
  }

  void Key(KeyPlace key, TShiftState shift = {}) {
    window.KeyDown(key, shift);
    window.KeyUp(key);
  }
  // Moves the choice down to the line of action (the window opens on the first).
  void DownTo(PlayerAction action) {
    for (int i = 0; i < static_cast<int>(action); ++i) Key(KeyPlace::Down);
  }
  // The line of a kind and, for actions and buttons, of which one.
  const ControlsLine& Line(ControlsLineKind kind, std::optional<PlayerAction> action = std::nullopt,
                           std::optional<ControlsButton> button = std::nullopt,
                           std::optional<ControlsSetting> setting = std::nullopt) {
    for (const ControlsLine& line : window.Lines())
      if (line.kind == kind && line.action == action && line.button == button && line.setting == setting) return line;
    throw std::logic_error("no such line");
  }
  const ControlsLine& Setting(ControlsSetting setting) {
    return Line(ControlsLineKind::Setting, std::nullopt, std::nullopt, setting);
  }
  int IndexOf(ControlsSetting setting) {
    for (int i = 0; i < static_cast<int>(window.Lines().size()); ++i)
      if (window.Lines()[i].setting == setting) return i;
    return -1;
  }
  int IndexOf(ControlsButton button) {
    for (int i = 0; i < static_cast<int>(window.Lines().size()); ++i)
      if (window.Lines()[i].button == button) return i;
    return -1;
  }
  std::string Message() { return Line(ControlsLineKind::Message).label; }
  std::string ValueOf(PlayerAction action) { return Line(ControlsLineKind::Action, action).value; }

  std::map<KeyPlace, std::string> layout;
  std::vector<Bindings> kept_tables;
  std::optional<std::string> keep_fails;
  int closes = 0;
  int assists_changes = 0;
  Bindings bindings = controls::DefaultBindings();
  ControlsWindow window{bindings, "en", Hooks()};
};

// The issue's own walk: keys alone bind J, L and K to slide left, slide right
// and fire, and each binding is kept as it is made.
TEST_F(ControlsWindowTest, KeysAloneBindJLAndKAndEachIsKeptAtOnce) {
  Key(KeyPlace::Enter);
  EXPECT_TRUE(window.Listening());
  EXPECT_TRUE(Line(ControlsLineKind::Action, PlayerAction::MoveLeft).listening);
  Key(KeyPlace::J);
  Key(KeyPlace::Down);
  Key(KeyPlace::Enter);
  Key(KeyPlace::L);
  for (int i = 0; i < 8; ++i) Key(KeyPlace::Down);
  Key(KeyPlace::Enter);
  Key(KeyPlace::K);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::J, false), PlayerAction::MoveLeft);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::L, false), PlayerAction::MoveRight);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::K, false), PlayerAction::Fire);
  EXPECT_EQ(ValueOf(PlayerAction::Fire), "Space, Z, Enter, Keypad Enter, K, Pad South");
  EXPECT_EQ(Message(), "K now does \u201cFire\u201d.");
  ASSERT_EQ(kept_tables.size(), 3u);
  EXPECT_EQ(kept_tables.back(), bindings);
  EXPECT_FALSE(window.Listening());
}

TEST_F(ControlsWindowTest, AKeyTakenFromAnotherActionSaysFromWhichAndWhenThatOneHasNoneLeft) {
  struct Row {
    PlayerAction to;
    KeyChord key;
    PlayerAction from;
    std::string message;
  };
  const Row rows[] = {
      {PlayerAction::Pause,
       {KeyPlace::Z},
       PlayerAction::Fire,
       "Z now does \u201cPause\u201d. It was taken from \u201cFire\u201d."},
      {PlayerAction::Fire,
       {KeyPlace::Digit1},
       PlayerAction::Line1,
       "1 now does \u201cFire\u201d. It was taken from \u201cLine 1\u201d. \u201cLine 1\u201d has no key or button "
       "now."},
      // Previous line keeps its shoulder button.
      {PlayerAction::Fire,
       {KeyPlace::Left, true},
       PlayerAction::PreviousLine,
       "Shift+\u2190 now does \u201cFire\u201d. It was taken from \u201cPrevious line\u201d."},
  };
  for (const Row& row : rows) {
    bindings.RestoreDefaults();
    window.Close();
    window.Open();
    DownTo(row.to);
    Key(KeyPlace::Enter);
    window.KeyDown(row.key.place, row.key.shift ? With({TShiftFlag::Shift}) : TShiftState{});
    EXPECT_EQ(bindings.ActionForKey(row.key.place, row.key.shift), row.to) << row.message;
    EXPECT_EQ(Message(), row.message);
    const auto& left = bindings.For(row.from).keys;
    EXPECT_EQ(std::find(left.begin(), left.end(), row.key), left.end()) << row.message;
  }
}

// Keys the window keeps are refused, named, and change nothing; Esc while
// listening adds nothing, and a second Esc closes.
TEST_F(ControlsWindowTest, ReservedKeysAreRefusedAndEscCancelsThenCloses) {
  struct Row {
    KeyPlace key;
    TShiftState shift;
    std::string message;
  };
  const Row rows[] = {
      {KeyPlace::F11, {}, "F11 cannot be bound: it turns full screen on and off."},
      {KeyPlace::Tab, {}, "Tab cannot be bound: it moves the focus."},
      {KeyPlace::F2, {}, "F2 cannot be bound: it opens this window."},
      {KeyPlace::Equals, With({TShiftFlag::Ctrl}), "Ctrl+= cannot be bound: it zooms the window."},
      {KeyPlace::K, With({TShiftFlag::Ctrl}), "Ctrl+K cannot be bound: it is the window's."},
      {KeyPlace::Enter, With({TShiftFlag::Alt}), "Alt+Enter cannot be bound: it turns full screen on and off."},
  };
  for (const Row& row : rows) {
    Key(KeyPlace::Enter);
    window.KeyDown(row.key, row.shift);
    EXPECT_EQ(Message(), row.message);
    EXPECT_FALSE(window.Listening());
  }
  EXPECT_EQ(bindings, controls::DefaultBindings());
  EXPECT_TRUE(kept_tables.empty());

  Key(KeyPlace::Enter);
  Key(KeyPlace::Escape);
  EXPECT_TRUE(window.IsOpen());
  EXPECT_EQ(Message(), "Nothing was added.");
  EXPECT_EQ(closes, 0);
  Key(KeyPlace::Escape);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(closes, 1);
  Key(KeyPlace::Enter);  // a closed window takes nothing
  EXPECT_FALSE(window.Listening());
}

TEST_F(ControlsWindowTest, DeleteClearsTheActionAndDefaultsRestoreTheWholeTable) {
  DownTo(PlayerAction::Fire);
  Key(KeyPlace::Delete);
  EXPECT_TRUE(bindings.For(PlayerAction::Fire).keys.empty());
  EXPECT_TRUE(bindings.For(PlayerAction::Fire).buttons.empty());
  EXPECT_EQ(ValueOf(PlayerAction::Fire), "none");
  EXPECT_EQ(Message(),
            "\u201c"
            "Fire\u201d has no key or button now.");
  ASSERT_EQ(kept_tables.size(), 1u);
  // The Clear button names the action it clears: the last one chosen.
  EXPECT_EQ(Line(ControlsLineKind::Button, std::nullopt, ControlsButton::Clear).label,
            "Clear \u201c"
            "Fire\u201d");

  window.Click(IndexOf(ControlsButton::Defaults));
  EXPECT_EQ(bindings, controls::DefaultBindings());
  EXPECT_EQ(Message(), "Every action has its default keys and buttons again.");
  EXPECT_EQ(kept_tables.size(), 2u);
}

// A pad alone: the d-pad moves, South listens and a button binds, West
// clears, East closes; a button held as the window opened does not act.
TEST_F(ControlsWindowTest, APadAloneBindsClearsAndCloses) {
  window.PadRead(Pad({PadButton::East}));  // held as the window opened
  EXPECT_TRUE(window.IsOpen());
  window.PadRead(Pad({}));
  window.PadRead(Pad({PadButton::DpadDown}));
  window.PadRead(Pad({}));
  window.PadRead(Pad({PadButton::South}));
  EXPECT_TRUE(Line(ControlsLineKind::Action, PlayerAction::MoveRight).listening);
  window.PadRead(Pad({}));
  window.PadRead(Pad({PadButton::North}));
  EXPECT_EQ(bindings.ActionForPadButton(PadButton::North), PlayerAction::MoveRight);
  EXPECT_EQ(ValueOf(PlayerAction::MoveRight), "\u2192, D, Pad DpadRight, Pad North");
  window.PadRead(Pad({}));
  window.PadRead(Pad({PadButton::West}));
  EXPECT_EQ(ValueOf(PlayerAction::MoveRight), "none");
  window.PadRead(Pad({}));
  window.PadRead(Pad({PadButton::East}));
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(kept_tables.size(), 2u);
}

// While listening, East is a button like any other: a pad player may bind it.
TEST_F(ControlsWindowTest, WhileListeningEveryButtonBindsEvenTheOneThatCloses) {
  window.PadRead(Pad({}));
  window.PadRead(Pad({PadButton::South}));
  window.PadRead(Pad({PadButton::South, PadButton::East}));
  EXPECT_TRUE(window.IsOpen());
  EXPECT_EQ(bindings.ActionForPadButton(PadButton::East), PlayerAction::MoveLeft);
}

TEST_F(ControlsWindowTest, TheDeadZoneStepsWithinItsLimitsByKeyPadAndPointer) {
  window.Click(IndexOf(ControlsSetting::DeadZone), true);
  EXPECT_DOUBLE_EQ(bindings.DeadZone(), 0.30);
  EXPECT_EQ(Setting(ControlsSetting::DeadZone).value, "0.30");
  EXPECT_EQ(Message(), "Stick dead zone: 0.30.");
  for (int i = 0; i < 10; ++i) Key(KeyPlace::Right);
  EXPECT_DOUBLE_EQ(bindings.DeadZone(), controls::kMostDeadZone);
  for (int i = 0; i < 20; ++i) Key(KeyPlace::Left);
  EXPECT_DOUBLE_EQ(bindings.DeadZone(), controls::kLeastDeadZone);
  EXPECT_EQ(Setting(ControlsSetting::DeadZone).value, "0.10");
  window.PadRead(Pad({}));
  window.PadRead(Pad({PadButton::DpadRight}));
  EXPECT_DOUBLE_EQ(bindings.DeadZone(), 0.15);
  EXPECT_EQ(kept_tables.back().DeadZone(), 0.15);
  EXPECT_EQ(assists_changes, 0) << "the dead zone is no assist";
}

// The assists: each steps through its own values, stops at its ends, is
// kept, and tells the game's owner; Defaults leaves them as they are.
TEST_F(ControlsWindowTest, TheAssistsStepWithinTheirValuesAndOutliveDefaults) {
  window.Click(IndexOf(ControlsSetting::GameSpeed), false);
  EXPECT_EQ(Setting(ControlsSetting::GameSpeed).value, "75%");
  Key(KeyPlace::Left);
  Key(KeyPlace::Left);  // 50% is the slowest
  EXPECT_EQ(bindings.Assists().game_speed, 50);
  EXPECT_EQ(Message(), "Game speed: 50%.");
  Key(KeyPlace::Down);
  Key(KeyPlace::Right);
  EXPECT_TRUE(bindings.Assists().one_switch);
  EXPECT_EQ(Setting(ControlsSetting::OneSwitch).value, "On");
  Key(KeyPlace::Down);
  for (int i = 0; i < 10; ++i) Key(KeyPlace::Right);
  EXPECT_EQ(bindings.Assists().one_switch_step, controls::kMostOneSwitchStep);
  EXPECT_EQ(Setting(ControlsSetting::OneSwitchStep).value, "3.00 s");
  Key(KeyPlace::Left);
  EXPECT_EQ(bindings.Assists().one_switch_step, 2750);
  EXPECT_EQ(assists_changes, 10);  // each step that moved: 2 speeds, 1 switch, 7 times
  EXPECT_EQ(kept_tables.back().Assists(), bindings.Assists());

  window.Click(IndexOf(ControlsButton::Defaults));
  EXPECT_EQ(bindings.Assists().game_speed, 50);
  EXPECT_TRUE(bindings.Assists().one_switch);
}

TEST_F(ControlsWindowTest, ClicksChooseActionsAndPressButtonsButNotOtherLines) {
  window.Click(0);  // the heading
  EXPECT_FALSE(window.Listening());
  window.Click(static_cast<int>(window.Lines().size()) - 1);  // a hint
  EXPECT_FALSE(window.Listening());
  window.Click(1 + static_cast<int>(PlayerAction::Pause));
  EXPECT_TRUE(Line(ControlsLineKind::Action, PlayerAction::Pause).listening);
  EXPECT_EQ(Message(), "Press a key or pad button for \u201cPause\u201d (Esc cancels).");
  window.Click(IndexOf(ControlsButton::Close));
  EXPECT_FALSE(window.IsOpen());
  window.Click(99);
}

// Shift alone is a key a one-handed player may want: let go with no other
// key between, it is bound; held while another key goes down, it is that
// key's Shift.
TEST_F(ControlsWindowTest, ShiftAloneBindsOnItsReleaseAndWithAKeyMakesAChord) {
  DownTo(PlayerAction::Fire);
  Key(KeyPlace::Enter);
  window.KeyDown(KeyPlace::LeftShift, With({TShiftFlag::Shift}));
  EXPECT_TRUE(window.Listening()) << "Shift going down bound at once";
  window.KeyUp(KeyPlace::LeftShift);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::LeftShift, false), PlayerAction::Fire);

  Key(KeyPlace::Enter);
  window.KeyDown(KeyPlace::RightShift, With({TShiftFlag::Shift}));
  window.KeyDown(KeyPlace::X, With({TShiftFlag::Shift}));
  window.KeyUp(KeyPlace::X);
  window.KeyUp(KeyPlace::RightShift);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::X, true), PlayerAction::Fire);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::X, false), std::nullopt);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::RightShift, false), std::nullopt);
}

// On AZERTY the key in QWERTY's A place prints Q: the window names it so.
TEST_F(ControlsWindowTest, KeysAreNamedAsThePlayersLayoutPrintsThem) {
  layout = {{KeyPlace::A, "q"}, {KeyPlace::Q, "a"}, {KeyPlace::Z, "w"}, {KeyPlace::Digit1, "&"}};
  window.Close();
  window.Open();
  EXPECT_EQ(ValueOf(PlayerAction::MoveLeft), "\u2190, Q, Pad DpadLeft");
  EXPECT_EQ(ValueOf(PlayerAction::Fire), "Space, W, Enter, Keypad Enter, Pad South");
  EXPECT_EQ(ValueOf(PlayerAction::Line1), "&");
}

TEST_F(ControlsWindowTest, ATableThatCannotBeKeptIsSaidAndStaysInForce) {
  keep_fails = "\"/home/p/.config/kestrune/kestrune.conf\" cannot be written";
  Key(KeyPlace::Enter);
  Key(KeyPlace::J);
  EXPECT_EQ(bindings.ActionForKey(KeyPlace::J, false), PlayerAction::MoveLeft);
  EXPECT_EQ(Message(),
            "J now does \u201cSlide left\u201d. The controls could not be kept: "
            "\"/home/p/.config/kestrune/kestrune.conf\" cannot be written");
}

TEST(ControlsWindowLanguageTest, TheWindowSpeaksJapaneseWhenAsked) {
  Bindings bindings = controls::DefaultBindings();
  ControlsWindow window(bindings, "ja", {});
  window.Open();
  EXPECT_EQ(window.Caption(), "\u64cd\u4f5c\u306e\u8a2d\u5b9a");
  const auto& lines = window.Lines();
  EXPECT_EQ(lines[1 + static_cast<int>(PlayerAction::Fire)].label, "\u767a\u5c04");
  EXPECT_EQ(lines[1 + static_cast<int>(PlayerAction::Line1)].value, "1");
  window.KeyDown(KeyPlace::Enter, {});
  window.KeyDown(KeyPlace::F11, {});
  EXPECT_EQ(lines[lines.size() - 3].label,
            "\u300c"
            "F11\u300d\u306f\u5168\u753b\u9762\u8868\u793a\u3092\u5207\u308a\u66ff\u3048\u307e\u3059\u3002"
            "\u5272\u308a\u5f53\u3066\u3089\u308c\u307e\u305b\u3093\u3002");
}

}  // namespace
}  // namespace kestrune
