// The game under a real Wayland compositor (Weston, headless): natively, with
// no X server at all, its window shows the menu, the labels and the silver
// playfield, enlarged by a whole number when the output or the user asks, or
// at the zoom step the last run kept, as far as the screen has room for it.
// Weston's headless back-end has no seat, so nothing here clicks or types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameWindow.h"
#include "WestonSession.h"

namespace kestrune::window_test {
namespace {

constexpr std::uint32_t kLime = 0x00FF00;

bool IsSilver(std::uint32_t p) { return p == kSilver; }
bool IsDark(std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110; }

// Where the client area's top-left corner is on the screen: the first place
// where the silver left part of it (the playfield and the margin beside it,
// before a game starts) begins, a full rectangle of it.
std::optional<std::pair<int, int>> FindClient(const Picture& screen, int scale) {
  const int width = (kPlayfield.x + kPlayfield.width) * scale;
  const int height = kPlayfield.height * scale;
  for (int y = 0; y + height <= screen.Height(); ++y)
    for (int x = 0; x + width <= screen.Width(); ++x) {
      if (!IsSilver(screen.At(x, y)) || IsSilver(screen.At(x - 1, y)) || IsSilver(screen.At(x, y - 1))) continue;
      if (screen.Count({x, y, width, height}, IsSilver) == width * height) return std::make_pair(x, y);
    }
  return std::nullopt;
}

// The menu bar's titles: groups of columns with dark text pixels in the strip
// just above the client area.
int CountTitles(const Picture& screen, Rect strip, int gap) {
  int titles = 0, last = -gap - 1;
  for (int x = strip.x; x < strip.x + strip.width; ++x) {
    if (screen.Count({x, strip.y, 1, strip.height}, IsDark) == 0) continue;
    if (x - last > gap) ++titles;
    last = x;
  }
  return titles;
}

struct WaylandScreen {
  const char* name;
  int output_scale;
  std::map<std::string, std::optional<std::string>> environment;
  int scale;
  const char* kept_step = nullptr;  // the zoom step the settings hold, if any
};

// The screen is 1280 wide: room for the window at step 2, not at step 3.
const WaylandScreen kWaylandScreens[] = {
    {"OneToOne", 1, {}, 1},
    {"OutputScale2", 2, {}, 2},
    {"ScaleFactor1_5", 1, {{"QT_SCALE_FACTOR", "1.5"}}, 2},
    {"KeptZoomStep2", 1, {}, 2, "2"},
    {"KeptZoomStep3TooLargeForTheScreen", 1, {}, 2, "3"},
};

void PrintTo(const WaylandScreen& screen, std::ostream* out) { *out << screen.name; }

class WaylandWindowTest : public ::testing::TestWithParam<WaylandScreen> {};

TEST_P(WaylandWindowTest, TheWindowShowsItsMenuLabelsAndSilverPlayfield) {
  if (const auto why = WestonSession::Unavailable()) GTEST_SKIP() << *why;
  const int scale = GetParam().scale;
  WestonSession weston(GetParam().output_scale);
  auto environment = weston.Environment();
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                           "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
    environment[name] = std::nullopt;
  for (const auto& [name, value] : GetParam().environment) environment[name] = value;
  if (const char* step = GetParam().kept_step) {
    const std::filesystem::path settings = *environment.at("XDG_CONFIG_HOME") + "/kestrune/kestrune.conf";
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(settings) << "[Window]\nZoomStep=" << step << "\n";
  }
  Process game({{GameExecutable().string()}, environment, {}});

  // Kept in the build tree, to look at.
  const std::filesystem::path keep = std::string("WaylandWindowTest-") + GetParam().name + ".png";
  Picture screen;
  std::optional<std::pair<int, int>> client;
  WaitUntil(
      [&] {
        if (!game.Running()) return true;
        screen = weston.Screenshot(keep);
        client = FindClient(screen, scale);
        return client.has_value();
      },
      milliseconds(15000), milliseconds(200));
  ASSERT_TRUE(game.Running()) << "the game ended; it said:\n" << game.Output();
  ASSERT_TRUE(client.has_value()) << "no silver client area " << scale << " times the size in "
                                  << std::filesystem::absolute(keep) << "; the game said:\n"
                                  << game.Output();
  const auto [x0, y0] = *client;
  auto at = [&, x0 = x0, y0 = y0](Rect r) {
    return Rect{x0 + r.x * scale, y0 + r.y * scale, r.width * scale, r.height * scale};
  };

  // The menu bar above the client area: "Game" and "Help".
  EXPECT_EQ(CountTitles(screen, at({0, -18, 120, 16}), 6 * scale), 2) << "menu bar titles";
  // Label1's lime rectangle, its text grown with the window.
  int lime_rows = 0;
  const Rect score = at({333, 32, 45, 13});
  for (int y = score.y - 4 * scale; y < score.y + score.height + 8 * scale; ++y)
    lime_rows += screen.Count({score.x, y, score.width, 1}, [](std::uint32_t p) { return p == kLime; }) > 0;
  EXPECT_GE(lime_rows, 13 * scale) << "Label1";
  EXPECT_LT(lime_rows, 24 * scale) << "Label1";
  // The memo's white field, and nothing but silver left of the labels.
  const Rect memo = at({345, 175, 70, 70});
  EXPECT_GT(screen.Count(memo, [](std::uint32_t p) { return p == kWhite; }), memo.width * memo.height / 2) << "Memo1";
  const Rect playfield = at(kPlayfield);
  EXPECT_EQ(screen.Count(playfield, IsSilver), playfield.width * playfield.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, WaylandWindowTest, ::testing::ValuesIn(kWaylandScreens),
                         [](const ::testing::TestParamInfo<WaylandScreen>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace kestrune::window_test
