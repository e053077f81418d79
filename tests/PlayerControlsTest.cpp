// Keys and pads to the game: what each key and button means, repeats, Shift,
// the pause, and pads that come, go or send nonsense.
#include "controls/PlayerControls.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "controls/Keys.h"

namespace kestrune::controls {
namespace {

constexpr std::array<int, kLineActions> kLines = {31, 93, 155, 217, 279};

struct Game final : ControlledGame {
  std::vector<int> moves;
  int shots = 0;
  std::vector<bool> pauses;
  void PointAt(int x) override { moves.push_back(x); }
  void Fire() override { ++shots; }
  void SetPaused(bool paused) override { pauses.push_back(paused); }
};

class PlayerControlsTest : public ::testing::Test {
 protected:
  Game game;
  PlayerControls controls{313, kLines, game};

  void Press(int key, bool shift = false) {
    controls.KeyDown(key, shift);
    controls.KeyUp(key);
  }
};

TEST(KeyMapTest, EachKeyMeansItsAction) {
  struct Row {
    int key;
    bool shift;
    std::optional<PlayerAction> action;
  };
  // clang-format off
  const Row rows[] = {
    {kKeyLeft,  false, PlayerAction::MoveLeft},     {kKeyRight, false, PlayerAction::MoveRight},
    {kKeyA,     false, PlayerAction::MoveLeft},     {kKeyD,     false, PlayerAction::MoveRight},
    {kKeyLeft,  true,  PlayerAction::PreviousLine}, {kKeyRight, true,  PlayerAction::NextLine},
    {kKeyA,     true,  PlayerAction::MoveLeft},     {kKeyD,     true,  PlayerAction::MoveRight},
    {kKey1,     false, PlayerAction::Line1},        {kKey5,     false, PlayerAction::Line5},
    {kKey3,     true,  PlayerAction::Line3},
    {kKeySpace, false, PlayerAction::Fire},         {kKeyZ,     false, PlayerAction::Fire},
    {kKeyEnter, false, PlayerAction::Fire},         {kKeySpace, true,  PlayerAction::Fire},
    {kKeyP,     false, PlayerAction::Pause},        {kKeyPause, false, PlayerAction::Pause},
    // Keys the gun leaves alone: Tab and Esc belong to the window's focus.
    {kKeyTab,   false, std::nullopt},               {kKeyEscape, false, std::nullopt},
    {0x36,      false, std::nullopt},  // '6': there are five lines
    {0x30,      false, std::nullopt},
    {0,         false, std::nullopt},               {-1,        false, std::nullopt},
    {0x10000,   false, std::nullopt},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(ActionForKey(row.key, row.shift), row.action) << "key " << row.key << (row.shift ? " with Shift" : "");
}

TEST_F(PlayerControlsTest, FireKeysFireOncePerPressAndNotOnRepeat) {
  controls.KeyDown(kKeySpace, false);
  controls.KeyDown(kKeySpace, false);  // the keyboard's repeat
  controls.KeyDown(kKeySpace, false);
  controls.KeyUp(kKeySpace);
  Press(kKeyZ);
  Press(kKeyEnter);
  EXPECT_EQ(game.shots, 3);
}

// Shift let go before the arrow: the slide must still end with the arrow.
TEST_F(PlayerControlsTest, AnArrowReleasedAfterShiftStopsItsSlide) {
  controls.PointerMoved(100);
  controls.KeyDown(kKeyLeft, false);
  controls.KeyUp(kKeyLeft);  // as a back-end reports it after Shift went down
  controls.StepFrame();
  const int stopped = controls.Aim();
  controls.StepFrame();
  EXPECT_EQ(controls.Aim(), stopped);
}

TEST_F(PlayerControlsTest, ShiftWithAnArrowStepsALine) {
  controls.PointerMoved(100);
  Press(kKeyRight, true);
  EXPECT_EQ(controls.Aim(), 155);
  Press(kKeyLeft, true);
  EXPECT_EQ(controls.Aim(), 93);
}

TEST_F(PlayerControlsTest, UnknownKeysDoNothing) {
  for (int key : {0, 0x36, 0x7B, 0xFFFF, -5}) Press(key);
  controls.StepFrame();
  EXPECT_TRUE(game.moves.empty());
  EXPECT_EQ(game.shots, 0);
  EXPECT_TRUE(game.pauses.empty());
}

TEST_F(PlayerControlsTest, PauseHoldsTheGunUntilThePauseKeyAgain) {
  controls.PointerMoved(100);
  controls.KeyDown(kKeyRight, false);  // held into the pause
  Press(kKeyP);
  EXPECT_TRUE(controls.Paused());
  Press(kKeySpace);
  Press(kKey3);
  controls.StepFrame();
  EXPECT_EQ(game.shots, 0);
  EXPECT_EQ(controls.Aim(), 102);  // only the press before the pause moved it
  Press(kKeyPause);
  EXPECT_FALSE(controls.Paused());
  controls.StepFrame();
  controls.StepFrame();
  EXPECT_EQ(controls.Aim(), 102);  // the slide held into the pause does not go on by itself
  EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
}

TEST_F(PlayerControlsTest, KeysLostLetsGoOfHeldSlides) {
  controls.PointerMoved(100);
  controls.KeyDown(kKeyRight, false);
  controls.KeysLost();
  controls.StepFrame();
  controls.StepFrame();
  EXPECT_EQ(controls.Aim(), 102);
  // and a key pressed again after the focus came back acts again
  controls.KeyDown(kKeyRight, false);
  EXPECT_EQ(controls.Aim(), 104);
}

PadState Pad(std::initializer_list<PadButton> down, double stick_x = 0) {
  PadState state;
  state.stick_x = stick_x;
  for (PadButton b : down) state.SetDown(b, true);
  return state;
}

TEST_F(PlayerControlsTest, PadButtonsActOnTheirPressOnly) {
  controls.PointerMoved(100);
  controls.PadRead(Pad({PadButton::South}));
  controls.PadRead(Pad({PadButton::South}));  // still down: no second shot
  controls.PadRead(Pad({}));
  controls.PadRead(Pad({PadButton::South}));
  EXPECT_EQ(game.shots, 2);
  controls.PadRead(Pad({PadButton::RightShoulder}));
  EXPECT_EQ(controls.Aim(), 155);
  controls.PadRead(Pad({PadButton::LeftShoulder}));
  EXPECT_EQ(controls.Aim(), 93);
  controls.PadRead(Pad({PadButton::Start}));
  controls.PadRead(Pad({}));
  EXPECT_TRUE(controls.Paused());
  controls.PadRead(Pad({PadButton::Start}));
  EXPECT_FALSE(controls.Paused());
}

TEST_F(PlayerControlsTest, TheStickHasADeadZoneAndSlidesInProportionBeyondIt) {
  controls.PointerMoved(150);
  controls.PadRead(Pad({}, 0.2));  // a stick at rest that does not read 0
  controls.StepFrame();
  EXPECT_EQ(controls.Aim(), 150);
  controls.PadRead(Pad({}, -1.0));
  controls.StepFrame();
  EXPECT_EQ(controls.Aim(), 150 - GunAim::kTopSpeed);
}

// A pad pulled out mid-slide reads as no pad: the slide stops, nothing else.
TEST_F(PlayerControlsTest, APadPulledOutStopsItsSlideAndNothingElse) {
  controls.PointerMoved(150);
  controls.PadRead(Pad({PadButton::DpadLeft}, 0.9));
  controls.StepFrame();
  controls.PadRead(PadState{});
  const int stopped = controls.Aim();
  controls.StepFrame();
  EXPECT_EQ(controls.Aim(), stopped);
  EXPECT_FALSE(controls.Paused());
  EXPECT_EQ(game.shots, 0);
}

TEST(PadStateTest, MergingTakesEveryButtonDownAndTheFarthestStick) {
  PadState a = Pad({PadButton::South}, -0.3);
  a.Merge(Pad({PadButton::Start}, 0.8));
  EXPECT_TRUE(a.Down(PadButton::South));
  EXPECT_TRUE(a.Down(PadButton::Start));
  EXPECT_DOUBLE_EQ(a.stick_x, 0.8);
  a.Merge(Pad({}, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_DOUBLE_EQ(a.stick_x, 0.8);
}

TEST(StickTiltTest, TheDeadZoneIsTakenOffAndTheRestStretched) {
  struct Row {
    double raw;
    double tilt;
  };
  const Row rows[] = {{0, 0}, {0.25, 0}, {-0.25, 0}, {0.625, 0.5},
                      {1, 1}, {-1, -1},  {2, 1},     {std::numeric_limits<double>::infinity(), 0}};
  for (const Row& row : rows) EXPECT_DOUBLE_EQ(StickTilt(row.raw), row.tilt) << "raw " << row.raw;
}

// Both ends of a pad's axis are a full tilt, though the range is one longer on the left.
TEST(StickFromAxisTest, BothEndsReadAFullTilt) {
  EXPECT_DOUBLE_EQ(StickFromAxis(-32768), -1.0);
  EXPECT_DOUBLE_EQ(StickFromAxis(32767), 1.0);
  EXPECT_DOUBLE_EQ(StickFromAxis(0), 0.0);
  EXPECT_DOUBLE_EQ(StickTilt(StickFromAxis(-32768)), -1.0);
}

}  // namespace
}  // namespace kestrune::controls
