// Aiming with keys and a stick: where taps, held slides, lines and the stick
// put the gun's centre, and what reaches the game as pointer events.
#include "controls/GunAim.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kestrune::controls {
namespace {

constexpr int kWidth = 313;
constexpr std::array<int, kLineActions> kLines = {31, 93, 155, 217, 279};

// Records what the aim tells the game.
struct Recorder final : AimTarget {
  std::vector<int> moves;
  int shots = 0;
  void PointAt(int x) override { moves.push_back(x); }
  void Fire() override { ++shots; }
};

// One press from a known aim, and where it leaves the aim.
struct AimCase {
  const char* name;
  int from;
  PlayerAction action;
  int to;
};

class GunAimTest : public ::testing::Test {
 protected:
  Recorder game;
  GunAim aim{kWidth, kLines, game};

  void Hold(PlayerAction a) { aim.Press(a, HoldSource::Keys); }
  void LetGo(PlayerAction a) { aim.Release(a, HoldSource::Keys); }
  void Tap(PlayerAction a) {
    Hold(a);
    LetGo(a);
  }
  // The aim after each of n frames.
  std::vector<int> Frames(int n) {
    std::vector<int> aims;
    for (int i = 0; i < n; ++i) {
      aim.StepFrame();
      aims.push_back(aim.Aim());
    }
    return aims;
  }
};

TEST_F(GunAimTest, ATapMovesTwoPixelsAtOnceAndNothingMore) {
  aim.PointerMoved(100);
  Tap(PlayerAction::MoveRight);
  EXPECT_EQ(aim.Aim(), 102);
  EXPECT_EQ(Frames(3), (std::vector<int>{102, 102, 102}));
  Tap(PlayerAction::MoveLeft);
  EXPECT_EQ(game.moves, (std::vector<int>{102, 100}));
}

// However fast the taps (or a keyboard's repeat) come, one step a frame.
TEST_F(GunAimTest, TapsBetweenTwoFramesMoveTheGunOnce) {
  aim.PointerMoved(100);
  for (int i = 0; i < 5; ++i) Tap(PlayerAction::MoveRight);
  EXPECT_EQ(aim.Aim(), 102);
  aim.StepFrame();
  Tap(PlayerAction::MoveRight);
  EXPECT_EQ(aim.Aim(), 104);
}

TEST_F(GunAimTest, AHeldSlideSpeedsUpToCrossThePlayfieldInAboutASecond) {
  aim.PointerMoved(0);
  Hold(PlayerAction::MoveRight);
  std::vector<int> aims = Frames(40);
  // The first steps stay fine: 2 at the press, nothing more in its frame, then 2, 4, 6.
  EXPECT_EQ(std::vector<int>(aims.begin(), aims.begin() + 4), (std::vector<int>{2, 4, 8, 14}));
  int frames_to_cross = 0;
  while (aims[static_cast<std::size_t>(frames_to_cross)] < kWidth - 1) ++frames_to_cross;
  // At 55 ms a frame, 15 to 22 frames is 0.8 to 1.2 seconds.
  EXPECT_GE(frames_to_cross, 15);
  EXPECT_LE(frames_to_cross, 22);
  EXPECT_EQ(aims.back(), kWidth - 1);  // stopped at the last pixel the pointer can reach
  LetGo(PlayerAction::MoveRight);
  EXPECT_EQ(Frames(1).back(), kWidth - 1);
}

TEST_F(GunAimTest, ARepeatOfAHeldKeyNeitherMovesNorRestartsTheSlide) {
  aim.PointerMoved(100);
  Hold(PlayerAction::MoveLeft);
  Frames(3);  // 98, then 96, 92
  const int before = aim.Aim();
  Hold(PlayerAction::MoveLeft);  // the keyboard's repeat
  EXPECT_EQ(aim.Aim(), before);
  EXPECT_EQ(Frames(1).back(), before - 6);  // the slide kept its speed
}

TEST_F(GunAimTest, LeftAndRightHeldTogetherCancel) {
  aim.PointerMoved(100);
  Hold(PlayerAction::MoveLeft);
  Hold(PlayerAction::MoveRight);
  EXPECT_EQ(Frames(3), (std::vector<int>{98, 98, 98}));
}

TEST_F(GunAimTest, LinesAndStepsPutTheGunsCentreOnALadderLine) {
  // clang-format off
  const AimCase cases[] = {
    {"Line1",                 200, PlayerAction::Line1,        31},
    {"Line5",                 0,   PlayerAction::Line5,        279},
    {"NextFromBetween",       100, PlayerAction::NextLine,     155},
    {"NextFromOnALine",       93,  PlayerAction::NextLine,     155},
    {"PreviousFromBetween",   100, PlayerAction::PreviousLine, 93},
    {"PreviousFromOnALine",   93,  PlayerAction::PreviousLine, 31},
    {"NextPastTheLastStays",  279, PlayerAction::NextLine,     279},
    {"PreviousPastTheFirst",  20,  PlayerAction::PreviousLine, 20},
    {"NextFromOffTheField",   -40, PlayerAction::NextLine,     31},
  };
  // clang-format on
  for (const AimCase& c : cases) {
    aim.PointerMoved(c.from);
    Tap(c.action);
    EXPECT_EQ(aim.Aim(), c.to) << c.name;
  }
}

TEST_F(GunAimTest, FireActsOncePerPressAndMovesNothing) {
  aim.PointerMoved(50);
  Tap(PlayerAction::Fire);
  Tap(PlayerAction::Fire);
  EXPECT_EQ(game.shots, 2);
  EXPECT_TRUE(game.moves.empty());
}

// The pointer may leave the gun beyond an edge (a drag outside the image);
// a step back towards the field moves from there, one away from it does not
// pull the gun to the edge.
TEST_F(GunAimTest, KeysStopAtTheEdgesButDoNotPullAGunFromBeyondThem) {
  // clang-format off
  const AimCase cases[] = {
    {"LeftAtTheLeftEdge",        0,   PlayerAction::MoveLeft,  0},
    {"LeftNearTheLeftEdge",      1,   PlayerAction::MoveLeft,  0},
    {"RightAtTheRightEdge",      312, PlayerAction::MoveRight, 312},
    {"LeftFromBeyondTheLeft",    -40, PlayerAction::MoveLeft,  -40},
    {"RightFromBeyondTheLeft",   -40, PlayerAction::MoveRight, -38},
    {"RightFromBeyondTheRight",  400, PlayerAction::MoveRight, 400},
    {"LeftFromBeyondTheRight",   400, PlayerAction::MoveLeft,  398},
  };
  // clang-format on
  for (const AimCase& c : cases) {
    aim.PointerMoved(c.from);
    aim.StepFrame();
    Tap(c.action);
    EXPECT_EQ(aim.Aim(), c.to) << c.name;
  }
}

TEST_F(GunAimTest, TheStickSlidesInProportionToItsTilt) {
  struct Case {
    double tilt;
    int step;
  };
  for (const Case c : {Case{1.0, GunAim::kTopSpeed}, Case{-0.5, -GunAim::kTopSpeed / 2}, Case{0.0, 0}}) {
    aim.PointerMoved(150);
    aim.SetStick(c.tilt);
    EXPECT_EQ(Frames(1).back(), 150 + c.step) << "tilt " << c.tilt;
  }
}

// A pad that sends nonsense moves nothing and cannot push past the top speed.
TEST_F(GunAimTest, AStickOutOfRangeIsClampedAndNotANumberIsRest) {
  aim.PointerMoved(150);
  aim.SetStick(1e9);
  EXPECT_EQ(Frames(1).back(), 150 + GunAim::kTopSpeed);
  aim.SetStick(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Frames(1).back(), 150 + GunAim::kTopSpeed);
}

TEST_F(GunAimTest, LettingGoOfOneSourceKeepsTheOthersHold) {
  aim.PointerMoved(100);
  aim.Press(PlayerAction::MoveRight, HoldSource::Pad);
  Hold(PlayerAction::MoveRight);
  aim.LetGo(HoldSource::Keys);
  Frames(2);
  EXPECT_GT(aim.Aim(), 102);  // the pad still holds the slide
  aim.LetGo(HoldSource::Pad);
  const int stopped = aim.Aim();
  EXPECT_EQ(Frames(2).back(), stopped);
}

// The pointer and the keys share the aim: keys go on from the pointer.
TEST_F(GunAimTest, KeysGoOnFromWhereThePointerLeftTheGun) {
  Tap(PlayerAction::MoveRight);
  aim.StepFrame();
  aim.PointerMoved(200);
  Tap(PlayerAction::MoveRight);
  EXPECT_EQ(aim.Aim(), 202);
}

}  // namespace
}  // namespace kestrune::controls
