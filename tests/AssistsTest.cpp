// The assists' rules: the game's speed as the frame timer's interval, and
// one-switch play's scan over the ladder's lines.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controls/Bindings.h"
#include "controls/OneSwitchScan.h"
#include "controls/PlayerControls.h"

namespace kestrune::controls {
namespace {

TEST(GameSpeedTest, TheFrameIntervalStretchesWithTheSpeed) {
  struct Row {
    int speed;
    int interval;
  };
  const Row rows[] = {{100, 55}, {75, 73}, {50, 110}};
  for (const Row& row : rows) EXPECT_EQ(FrameIntervalAtSpeed(55, row.speed), row.interval) << row.speed << "%";
  Bindings bindings;
  for (int wrong : {0, 25, 60, 99, 101, 200, -50}) EXPECT_TRUE(bindings.SetGameSpeed(wrong).has_value()) << wrong;
  EXPECT_EQ(bindings.Assists().game_speed, 100);
}

// Each line is held the whole step, then the next, 1 to 5 and round again.
TEST(OneSwitchScanTest, StepsEachLineInTurnAfterItsWholeTime) {
  struct Row {
    int interval;
    int step;
    std::vector<std::optional<int>> frames;  // what each frame in turn gives
  };
  const std::optional<int> stay;
  const Row rows[] = {
      // 55 ms frames, 150 ms a line: 0 ms, 55, 110 stay; at 165 ms it steps.
      {55, 150, {0, stay, stay, 1, stay, stay, 2}},
      // A step shorter than a frame: a line a frame, and round the ladder.
      {110, 100, {0, 1, 2, 3, 4, 0, 1}},
      // Exactly on a frame: the line is left at the step, not a frame later.
      {50, 100, {0, stay, 1, stay, 2}},
  };
  for (const Row& row : rows) {
    OneSwitchScan scan;
    std::vector<std::optional<int>> got;
    for (std::size_t f = 0; f < row.frames.size(); ++f) got.push_back(scan.StepFrame(row.interval, row.step));
    EXPECT_EQ(got, row.frames) << row.interval << " ms frames, " << row.step << " ms a line";
  }
  OneSwitchScan scan;
  scan.StepFrame(55, 100);
  EXPECT_EQ(scan.StepFrame(55, 100), std::nullopt);
  scan.Restart();
  EXPECT_EQ(scan.StepFrame(55, 100), 0) << "a restart goes back to line 1";
}

struct Game final : ControlledGame {
  std::vector<int> moves;
  int shots = 0;
  void PointAt(int x) override { moves.push_back(x); }
  void Fire() override { ++shots; }
  void SetPaused(bool) override {}
};

// Turned on, the gun walks the lines by the frames; turned off, it stays
// where the scan left it, and the keys keep working beside it.
TEST(OneSwitchScanTest, ThePlayersControlsScanOnlyWhileItIsOn) {
  constexpr std::array<int, kLineActions> kLines = {31, 93, 155, 217, 279};
  Bindings bindings = DefaultBindings();
  Game game;
  PlayerControls controls(313, kLines, bindings, game);
  controls.PointerMoved(100);
  controls.StepFrame(55);
  EXPECT_EQ(controls.Aim(), 100) << "the scan moved the gun while off";

  bindings.SetOneSwitch(true);
  ASSERT_EQ(bindings.SetOneSwitchStep(500), std::nullopt);
  std::vector<int> aims;
  for (int frame = 0; frame <= 60; ++frame) {  // 500 ms at 55 ms a frame: a line every 10 frames
    controls.StepFrame(55);
    if (aims.empty() || aims.back() != controls.Aim()) aims.push_back(controls.Aim());
  }
  EXPECT_EQ(aims, (std::vector<int>{31, 93, 155, 217, 279, 31, 93}));
  controls.KeyDown(KeyPlace::Space, false);
  EXPECT_EQ(game.shots, 1);

  bindings.SetOneSwitch(false);
  const int left = controls.Aim();
  for (int frame = 0; frame < 20; ++frame) controls.StepFrame(55);
  EXPECT_EQ(controls.Aim(), left);
  bindings.SetOneSwitch(true);
  controls.StepFrame(55);
  EXPECT_EQ(controls.Aim(), 31) << "turned on again, the scan starts at line 1";
}

}  // namespace
}  // namespace kestrune::controls
