// The assists in the real game under an Xvfb of the test's own, with X key
// events through xdotool: a whole game played with Space alone in one-switch
// play, up to its end box and the next game, and the frames' pace at each
// game speed, kept in the settings file or set in the Controls window by
// keys. The program is the game with its test hooks: a frame log (the score,
// the gun and each frame's time) and a file holding what the Controls window
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FrameLog.h"
#include "GameWindow.h"

namespace kestrune::window_test {
namespace {

// A game lasts some 1500 frames of 55 ms; a loaded machine takes longer.
constexpr milliseconds kGameLimit{240000};
constexpr milliseconds kShortWait{5000};
// Gaps between frames measured for a pace: enough that a few late frames on
// a busy machine do not move the median.
constexpr int kGapsMeasured = 30;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AssistsGameTest : public ::testing::Test {
 protected:
  // Starts the program afresh, with a frame log of its own and the settings
  // in the test's folder; title is the one its window opens with.
  std::unique_ptr<GameWindow> Start(const std::vector<std::string>& arguments = {},
                                    const std::string& title = "Kestrune") {
    log_ = dir_.Path() / ("frames-" + std::to_string(++starts_) + ".log");
    auto game = std::make_unique<GameWindow>(
        session_, KESTRUNE_QT_TEST_HOOKS, dir_.Path(),
        std::map<std::string, std::optional<std::string>>{{"KESTRUNE_TEST_SEED", "20240611"},
                                                          {"KESTRUNE_TEST_LOG", log_.string()},
                                                          {"KESTRUNE_TEST_CONTROLS_LOG", shown_.string()},
                                                          {"XDG_CONFIG_HOME", config_.string()}},
        1, arguments, title);
    if (game->Found()) {
      // No pointer over the window, and the keyboard given to it as a
      // window manager gives it to the window clicked last.
      game->MovePointerAway();
      session_.RaiseAndFocus(game->Window());
    }
    return game;
  }
  // The settings file the Qt program keeps its controls in.
  void KeepSettings(const std::string& text) {
    std::filesystem::create_directories(config_ / "kestrune");
    std::ofstream(config_ / "kestrune" / "kestrune.conf") << text;
  }
  std::optional<LogLine> LastTick() { return LastLine(log_, "tick"); }
  int LastFrame() { return LastTick() ? LastTick()->frame : 0; }
  bool FrameAfter(int frame, milliseconds timeout) {
    return WaitUntil([&] { return LastFrame() > frame; }, timeout);
  }
  // Game, Start from the menu bar: Alt, Enter opens Game, Enter picks Start.
  bool StartAGame() {
    session_.Key("alt");
    session_.Key("Return");
    session_.Key("Return");
    return FrameAfter(2, kShortWait);
  }
  // The median time between one frame and the next, over frames drawn after
  // frame; none if they do not come.
  std::optional<long long> MedianFrameGap(int frame) {
    std::vector<long long> gaps;
    const bool enough = WaitUntil(
        [&] {
          gaps.clear();
          const std::vector<LogLine> ticks = Lines(log_, "tick");
          for (std::size_t i = 1; i < ticks.size(); ++i)
            if (ticks[i - 1].frame > frame && ticks[i].frame == ticks[i - 1].frame + 1)
              gaps.push_back(ticks[i].ms - ticks[i - 1].ms);
          return gaps.size() >= kGapsMeasured;
        },
        milliseconds(kGapsMeasured * 110 * 4));
    if (!enough) return std::nullopt;
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
  }
  // Waits until the Controls window shows this line.
  bool Shows(const std::string& line) {
    return WaitUntil([&] { return Read(shown_).find(line + "\n") != std::string::npos; }, kShortWait);
  }

  XSession session_;
  TempDir dir_;
  int starts_ = 0;
  std::filesystem::path log_;
  const std::filesystem::path shown_ = dir_.Path() / "controls.txt";
  const std::filesystem::path config_ = dir_.Path() / "config";
};

// Started with --one-switch, the player presses Space and nothing else: it
// starts the game, fires wherever the scan has put the gun, closes the end
// box and starts the next game.
TEST_F(AssistsGameTest, OneSwitchPlayGoesFromGameToGameWithSpaceAlone) {
  const auto game = Start({"--one-switch"});
  ASSERT_TRUE(game->Found()) << "no window titled Kestrune; the program said:\n" << game->Program().Output();
  ASSERT_FALSE(LastTick().has_value()) << "a game ran before the switch was pressed";

  session_.Key("space");
  ASSERT_TRUE(FrameAfter(0, kShortWait)) << "Space with no game running started none; the program said:\n"
                                         << game->Program().Output();

  // Space now and then, twice or so while the scan stays on a line (1.5 s),
  // so that every line gets shots in turn; then no more, since Space answers
  // the end box.
  const auto deadline = std::chrono::steady_clock::now() + kGameLimit;
  while (LastTick()->spawned < 50 && std::chrono::steady_clock::now() < deadline) {
    session_.Key("space");
    Sleep(milliseconds(700));
  }
  ASSERT_TRUE(WaitUntil([&] { return session_.FindWindows("Kestrune").size() >= 2; },
                        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now())))
      << "no end box within the time a game takes";
  // The box shows from within the game's last frame, which the log gets
  // once the box has closed.
  const int before_box = LastFrame();
  const std::optional<LogLine> shot = LastLine(log_, "click");
  ASSERT_TRUE(shot.has_value()) << "Space fired nothing in a whole game";
  EXPECT_GT(shot->clicks, 50) << "Space fired too few shots";
  std::set<int> guns;
  for (const LogLine& tick : Lines(log_, "tick")) guns.insert(tick.gun);
  EXPECT_EQ(guns.size(), 5u) << "the gun did not step by itself over the five ladder lines alone";

  session_.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return session_.FindWindows("Kestrune").size() == 1; }, kShortWait))
      << "Space did not close the end box";
  ASSERT_TRUE(FrameAfter(before_box, kShortWait)) << "the game's last frame did not end with the box";
  const LogLine first = *LastTick();
  EXPECT_EQ(first.spawned, 50) << "a box before the game's end";
  EXPECT_GT(first.score, 0) << "Space hit nothing in a whole game";
  EXPECT_EQ(first.high, first.score) << "the first game's score did not become the high score";
  // The Space that closed the box is the box's alone: it starts no game. The
  // switch starts a game as the menu's Start does, so the log counts a new
  // game's frames from the start again: a game's frames are counted by lines.
  const std::size_t first_game_ticks = Lines(log_, "tick").size();
  EXPECT_FALSE(WaitUntil([&] { return Lines(log_, "tick").size() > first_game_ticks; }, milliseconds(1000)))
      << "closing the end box started a game";

  session_.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return Lines(log_, "tick").size() > first_game_ticks; }, kShortWait))
      << "Space after the end box started no second game";
  const std::vector<LogLine> ticks = Lines(log_, "tick");
  const auto next = ticks.begin() + static_cast<std::ptrdiff_t>(first_game_ticks);
  EXPECT_EQ(next->score, 0) << "the second game did not start from nothing";
  EXPECT_LT(next->spawned, 50) << "the second game is the first one still";
  EXPECT_EQ(next->high, first.score) << "the second game lost the first one's high score";
  EXPECT_TRUE(game->Program().Running()) << game->Program().HowItEnded();
}

// The speed kept in the settings file sets the frames' pace from the start,
// and the title says so. The median gap is compared with the halfway marks
// between the speeds' intervals (55, 73 and 110 ms): a behaviour check, not
// a benchmark.
struct KeptSpeedCase {
  const char* name;
  const char* settings;  // the file's text; empty for no file
  const char* title;
  long long least_gap, most_gap;  // ms
  const char* said;               // on stderr, where the file is wrong
};

void PrintTo(const KeptSpeedCase& row, std::ostream* out) { *out << row.name; }

class AssistsKeptSpeedTest : public AssistsGameTest, public ::testing::WithParamInterface<KeptSpeedCase> {};

TEST_P(AssistsKeptSpeedTest, FramesComeAtTheKeptSpeedsPace) {
  const KeptSpeedCase& row = GetParam();
  if (*row.settings != '\0') KeepSettings(row.settings);
  const auto game = Start({}, row.title);
  ASSERT_TRUE(game->Found()) << "no window titled \"" << row.title << "\"; the program said:\n"
                             << game->Program().Output();
  ASSERT_TRUE(StartAGame()) << game->Program().Output();
  const std::optional<long long> gap = MedianFrameGap(2);
  ASSERT_TRUE(gap.has_value()) << "the frames stopped";
  EXPECT_GE(*gap, row.least_gap) << "the median gap between frames, in ms";
  EXPECT_LT(*gap, row.most_gap) << "the median gap between frames, in ms";
  EXPECT_NE(game->Program().Output().find(row.said), std::string::npos)
      << "expected \"" << row.said << "\"; the program said:\n"
      << game->Program().Output();
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AssistsKeptSpeedTest,
    ::testing::Values(KeptSpeedCase{"NoFile", "", "Kestrune", 0, 80, ""},
                      KeptSpeedCase{"ThreeQuarters", "[Controls]\ngame-speed=75\n", "Kestrune (75% speed)", 64, 92, ""},
                      KeptSpeedCase{"Half", "[Controls]\ngame-speed=50\n", "Kestrune (50% speed)", 90, 100000, ""},
                      // A speed the game does not have is named, and the game runs at its own.
                      KeptSpeedCase{"NotASpeed", "[Controls]\ngame-speed=60\n", "Kestrune", 0, 80,
                                    "the game speed must be 100, 75 or 50 (per cent), not \"60\""}),
    [](const ::testing::TestParamInfo<KeptSpeedCase>& row) { return std::string(row.param.name); });

// Set by keys in the Controls window while a game runs, the speed changes
// the pace at once, and is kept for the next start.
TEST_F(AssistsGameTest, TheSpeedSetByKeysInTheControlsWindowPacesTheGameAndIsKept) {
  {
    const auto game = Start();
    ASSERT_TRUE(game->Found()) << game->Program().Output();
    ASSERT_TRUE(StartAGame()) << game->Program().Output();
    const std::optional<long long> full = MedianFrameGap(2);
    ASSERT_TRUE(full.has_value()) << "the frames stopped";
    EXPECT_LT(*full, 80) << "at full speed";

    // The window opens on its first action: eleven actions and the dead
    // zone below it is the game speed, and Left steps it slower.
    session_.Key("F2");
    ASSERT_TRUE(session_.WaitForWindow("Controls", kShortWait)) << "F2 opened no Controls window";
    ASSERT_TRUE(Shows("Game speed\t100%")) << Read(shown_);
    for (int down = 0; down < 12; ++down) session_.Key("Down");
    session_.Key("Left");
    session_.Key("Left");
    ASSERT_TRUE(Shows("Game speed\t50%")) << "Left did not step the speed down; the window shows:\n" << Read(shown_);
    session_.Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return session_.FindWindows("Controls").empty(); }, kShortWait))
        << "Esc left the Controls window open";
    EXPECT_TRUE(session_.WaitForWindow("Kestrune (50% speed)", kShortWait)) << "the title does not say the speed";

    const std::optional<long long> half = MedianFrameGap(LastFrame());
    ASSERT_TRUE(half.has_value()) << "the frames did not go on after the Controls window";
    EXPECT_GT(*half, 90) << "at half speed";

    session_.RequestClose(game->Window());
    ASSERT_TRUE(game->Program().WaitForExit(kShortWait)) << "the game did not end when its window closed";
  }
  EXPECT_NE(Read(config_ / "kestrune" / "kestrune.conf").find("game-speed=50"), std::string::npos)
      << "the speed is not in the settings file";
  const auto again = Start({}, "Kestrune (50% speed)");
  ASSERT_TRUE(again->Found()) << "the speed was not kept for the next start; the program said:\n"
                              << again->Program().Output();
  ASSERT_TRUE(StartAGame());
  const std::optional<long long> kept = MedianFrameGap(2);
  ASSERT_TRUE(kept.has_value()) << "the frames stopped";
  EXPECT_GT(*kept, 90) << "at the kept half speed";
}

}  // namespace
}  // namespace kestrune::window_test
