// The game on a dense screen: whatever the scale asked for, the window is
// enlarged by a whole number, each playfield pixel a sharp square block and
// the texts drawn at the screen's own resolution.
#include <gtest/gtest.h>

#include <set>

#include "GameWindow.h"

namespace kestrune::window_test {
namespace {

// Every colour the playfield can show: black, the ladder's white and the
// colours of the gun, shot, enemy and bonus pictures. Anything else is a blend.
const std::set<std::uint32_t> kPlayfieldColours = {0x000000, 0xFFFFFF, 0xFF0000, 0x000080,
                                                   0x00FF00, 0x00FFFF, 0x0000FF};
constexpr std::uint32_t kLime = 0x00FF00;
// Label1, the score: lime behind 13-pixel characters.
constexpr Rect kScoreLabel{333, 32, 45, 13};

bool IsSilver(std::uint32_t p) { return p == kSilver; }
bool IsWhite(std::uint32_t p) { return p == kWhite; }

// Ways a screen comes to be dense: asked for by the user (QT_SCALE_FACTOR), or
// told by the desktop through its font resolution (Xft.dpi; 96 is one to one).
// Fractions round to the nearest whole number, halves up.
struct DenseScreen {
  const char* name;
  const char* resources;
  std::map<std::string, std::optional<std::string>> environment;
  int scale;
};

const DenseScreen kDenseScreens[] = {
    {"ScaleFactor1_25", "", {{"QT_SCALE_FACTOR", "1.25"}}, 1},
    {"ScaleFactor1_5", "", {{"QT_SCALE_FACTOR", "1.5"}}, 2},
    {"ScaleFactor1_75", "", {{"QT_SCALE_FACTOR", "1.75"}}, 2},
    {"ScaleFactor2", "", {{"QT_SCALE_FACTOR", "2"}}, 2},
    {"ScaleFactor3", "", {{"QT_SCALE_FACTOR", "3"}}, 3},
    {"Dpi144", "Xft.dpi:\t144\n", {}, 2},
    {"Dpi192", "Xft.dpi:\t192\n", {}, 2},
    {"Dpi288", "Xft.dpi:\t288\n", {}, 3},
};

void PrintTo(const DenseScreen& screen, std::ostream* out) { *out << screen.name; }

XSession::Options RoomForThreeTimes() {
  XSession::Options options;
  options.width = 2000;
  options.height = 1600;
  return options;
}

class HiDpiWindowTest : public ::testing::TestWithParam<DenseScreen> {
 protected:
  void SetUp() override {
    if (*GetParam().resources != '\0') session_.SetResources(GetParam().resources);
    game_ = std::make_unique<GameWindow>(session_, GameExecutable(), std::filesystem::path(), GetParam().environment,
                                         scale_);
    ASSERT_TRUE(game_->Found()) << "no window titled Kestrune; the program said:\n" << game_->Program().Output();
  }

  // Scaled rectangles of the client area.
  Rect Scaled(Rect r) const { return {r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_}; }

  // Kept beside the test's output when it fails, to look at.
  void SaveOnFailure(const Picture& picture, const std::string& what) {
    if (HasFailure()) picture.Save(std::string("HiDpiWindowTest-") + GetParam().name + "-" + what + ".ppm");
  }

  const int scale_ = GetParam().scale;
  XSession session_{RoomForThreeTimes()};
  std::unique_ptr<GameWindow> game_;
};

TEST_P(HiDpiWindowTest, TheWindowLabelsAndMemoGrowByTheWholeFactorTextAtFullResolution) {
  const Rect frame = game_->Frame();
  EXPECT_EQ(frame.x, scale_ * kWindowLeft);
  EXPECT_EQ(frame.y, scale_ * kWindowTop);
  EXPECT_EQ(frame.width, scale_ * kClientWidth);
  EXPECT_GT(game_->MenuBarHeight(), scale_ * 10) << "the menu bar did not grow";

  const Picture client = game_->Client();
  const Rect playfield = Scaled(kPlayfield);
  EXPECT_EQ(client.Count(playfield, IsSilver), playfield.width * playfield.height);
  // Score's lime rectangle holds 13-pixel characters, grown with the window.
  const Rect score = Scaled(kScoreLabel);
  int lime_rows = 0;
  for (int y = 0; y < client.Height(); ++y)
    lime_rows += client.Count({score.x, y, score.width, 1}, [](std::uint32_t p) { return p == kLime; }) > 0;
  EXPECT_GE(lime_rows, scale_ * 13) << "Label1's text did not grow";
  EXPECT_LT(lime_rows, scale_ * 24);
  // Drawn at the screen's resolution, the text's edges fall between the
  // window's pixels: some blocks of its letters are not of one colour, as
  // they would all be if it had been drawn small and then enlarged.
  int mixed_blocks = 0;
  for (int y = score.y; y < score.y + score.height; y += scale_)
    for (int x = score.x; x < score.x + score.width; x += scale_) {
      const std::uint32_t p = client.At(x, y);
      mixed_blocks += client.Count({x, y, scale_, scale_}, [p](std::uint32_t q) { return q == p; }) != scale_ * scale_;
    }
  if (scale_ > 1) {
    EXPECT_GT(mixed_blocks, 10) << "Label1's text was enlarged, not drawn at full resolution";
  }
  // The memo's white field fills its grown rectangle.
  const Rect memo_inside = Scaled({345, 175, 70, 70});
  EXPECT_GT(client.Count(memo_inside, IsWhite), memo_inside.width * memo_inside.height / 2) << "Memo1";
  SaveOnFailure(client, "client");
}

TEST_P(HiDpiWindowTest, ThePlayfieldIsEnlargedByWholePixelsNeverBlended) {
  game_->StartGame();
  game_->MovePointerAway();
  const Rect whole = Scaled({0, 0, kPlayfield.width, kPlayfield.height});
  ASSERT_TRUE(WaitUntil([&] { return game_->Playfield().Count(whole, IsSilver) == 0; }, milliseconds(5000)))
      << "Game, Start did not paint the playfield";
  const Picture field = game_->Playfield();
  const int width = field.Width(), height = field.Height();
  ASSERT_EQ(width, scale_ * kPlayfield.width);

  EXPECT_EQ(field.Count({0, 0, width, height}, [](std::uint32_t p) { return kPlayfieldColours.count(p) == 0; }), 0)
      << "colours in between: the playfield was smoothed";
  int uneven_blocks = 0;
  for (int y = 0; y < height; y += scale_)
    for (int x = 0; x < width; x += scale_) {
      const std::uint32_t p = field.At(x, y);
      uneven_blocks += field.Count({x, y, scale_, scale_}, [p](std::uint32_t q) { return q == p; }) != scale_ * scale_;
    }
  EXPECT_EQ(uneven_blocks, 0) << "playfield pixels that are not whole " << scale_ << " by " << scale_ << " blocks";
  // Each ladder line is exactly one block wide, from top to bottom.
  for (int line : kLineX) {
    EXPECT_GT(field.Count({scale_ * line, 0, scale_, height}, IsWhite), scale_ * height * 9 / 10)
        << "line at x " << line;
    // Beside it only rungs and the odd sprite are white.
    EXPECT_LT(field.Count({scale_ * line - 1, 0, 1, height}, IsWhite), height / 5) << "left of the line at x " << line;
    EXPECT_LT(field.Count({scale_ * line + scale_, 0, 1, height}, IsWhite), height / 5)
        << "right of the line at x " << line;
  }
  SaveOnFailure(field, "playfield");
}

INSTANTIATE_TEST_SUITE_P(Screens, HiDpiWindowTest, ::testing::ValuesIn(kDenseScreens),
                         [](const ::testing::TestParamInfo<DenseScreen>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace kestrune::window_test
