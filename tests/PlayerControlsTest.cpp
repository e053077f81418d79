// Keys and pads to the game through the table in force: repeats, Shift, the
// pause, a table changed while playing, and pads that come, go or send nonsense.
#include "controls/PlayerControls.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace kestrune::controls {
namespace {

constexpr std::array<int, kLineActions> kLines = {31, 93, 155, 217, 279};
constexpr int kFrameInterval = 55;  // the game's frame timer

struct Game final : ControlledGame {
  std::vector<int> moves;
  int shots = 0;
  std::vector<bool> pauses;
  void PointAt(int x) override { moves.push_back(x); }
  void Fire() override { ++shots; }
  void SetPaused(bool paused) override { pauses.push_back(paused); }
};

PadState Pad(std::initializer_list<PadButton> down, double stick_x = 0) {
  PadState state;
  state.stick_x = stick_x;
  for (PadButton b : down) state.SetDown(b, true);
  return state;
}

class PlayerControlsTest : public ::testing::Test {
 protected:
  Game game;
  Bindings bindings = DefaultBindings();
  PlayerControls controls{313, kLines, bindings, game};

  void Press(KeyPlace key, bool shift = false) {
    controls.KeyDown(key, shift);
    controls.KeyUp(key);
  }
};

TEST_F(PlayerControlsTest, FireKeysFireOncePerPressAndNotOnRepeat) {
  controls.KeyDown(KeyPlace::Space, false);
  controls.KeyDown(KeyPlace::Space, false);  // the keyboard's repeat
  controls.KeyDown(KeyPlace::Space, false);
  controls.KeyUp(KeyPlace::Space);
  Press(KeyPlace::Z);
  Press(KeyPlace::Enter);
  EXPECT_EQ(game.shots, 3);
}

// Shift let go before the arrow: the slide must still end with the arrow.
TEST_F(PlayerControlsTest, AnArrowReleasedAfterShiftStopsItsSlide) {
  controls.PointerMoved(100);
  controls.KeyDown(KeyPlace::Left, false);
  controls.KeyUp(KeyPlace::Left);  // as a back-end reports it after Shift went down
  controls.StepFrame(kFrameInterval);
  const int stopped = controls.Aim();
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(controls.Aim(), stopped);
}

TEST_F(PlayerControlsTest, ShiftWithAnArrowStepsALine) {
  controls.PointerMoved(100);
  Press(KeyPlace::Right, true);
  EXPECT_EQ(controls.Aim(), 155);
  Press(KeyPlace::Left, true);
  EXPECT_EQ(controls.Aim(), 93);
}

TEST_F(PlayerControlsTest, UnknownKeysDoNothing) {
  for (KeyPlace key : {KeyPlace::Digit6, KeyPlace::F12, KeyPlace::Q, KeyPlace::Tab}) Press(key);
  controls.StepFrame(kFrameInterval);
  EXPECT_TRUE(game.moves.empty());
  EXPECT_EQ(game.shots, 0);
  EXPECT_TRUE(game.pauses.empty());
}

// The table is read at each key: a key rebound while playing acts at once,
// and the key it replaced no longer does.
TEST_F(PlayerControlsTest, AReboundKeyActsAtOnceAndTheOldOneNoLonger) {
  controls.PointerMoved(100);
  bindings.Clear(PlayerAction::Fire);
  bindings.Bind(PlayerAction::Fire, KeyChord{KeyPlace::K});
  EXPECT_FALSE(controls.KeyDown(KeyPlace::Space, false)) << "an unbound key said it meant something";
  controls.KeyUp(KeyPlace::Space);
  EXPECT_TRUE(controls.KeyDown(KeyPlace::K, false));
  controls.KeyUp(KeyPlace::K);
  EXPECT_EQ(game.shots, 1);
  bindings.Bind(PlayerAction::MoveRight, PadButton::East);
  controls.PadRead(Pad({PadButton::East}));
  controls.PadRead(Pad({}));
  EXPECT_EQ(controls.Aim(), 102);
}

// The Controls window takes the pads' readings while open: a button pressed
// then, and still held when it closes, does nothing when let go or after.
TEST_F(PlayerControlsTest, AReadingSeenForTheControlsWindowDoesNotActLater) {
  controls.PointerMoved(100);
  controls.PadSeen(Pad({PadButton::South, PadButton::DpadRight}, 0.9));
  controls.StepFrame(kFrameInterval);
  controls.PadRead(Pad({PadButton::South, PadButton::DpadRight}));
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(game.shots, 0);
  EXPECT_EQ(controls.Aim(), 100);
}

TEST_F(PlayerControlsTest, PauseHoldsTheGunUntilThePauseKeyAgain) {
  controls.PointerMoved(100);
  controls.KeyDown(KeyPlace::Right, false);  // held into the pause
  Press(KeyPlace::P);
  EXPECT_TRUE(controls.Paused());
  Press(KeyPlace::Space);
  Press(KeyPlace::Digit3);
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(game.shots, 0);
  EXPECT_EQ(controls.Aim(), 102);  // only the press before the pause moved it
  Press(KeyPlace::Pause);
  EXPECT_FALSE(controls.Paused());
  controls.StepFrame(kFrameInterval);
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(controls.Aim(), 102);  // the slide held into the pause does not go on by itself
  EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
}

TEST_F(PlayerControlsTest, KeysLostLetsGoOfHeldSlides) {
  controls.PointerMoved(100);
  controls.KeyDown(KeyPlace::Right, false);
  controls.KeysLost();
  controls.StepFrame(kFrameInterval);
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(controls.Aim(), 102);
  // and a key pressed again after the focus came back acts again
  controls.KeyDown(KeyPlace::Right, false);
  EXPECT_EQ(controls.Aim(), 104);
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
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(controls.Aim(), 150);
  // A player's wider dead zone holds a tilt the default would have let through.
  ASSERT_EQ(bindings.SetDeadZone(0.45), std::nullopt);
  controls.PadRead(Pad({}, -0.4));
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(controls.Aim(), 150);
  controls.PadRead(Pad({}, -1.0));
  controls.StepFrame(kFrameInterval);
  EXPECT_EQ(controls.Aim(), 150 - GunAim::kTopSpeed);
}

// A pad pulled out mid-slide reads as no pad: the slide stops, nothing else.
TEST_F(PlayerControlsTest, APadPulledOutStopsItsSlideAndNothingElse) {
  controls.PointerMoved(150);
  controls.PadRead(Pad({PadButton::DpadLeft}, 0.9));
  controls.StepFrame(kFrameInterval);
  controls.PadRead(PadState{});
  const int stopped = controls.Aim();
  controls.StepFrame(kFrameInterval);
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
  EXPECT_DOUBLE_EQ(StickTilt(0.75, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(StickTilt(0.4, 0.5), 0);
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
