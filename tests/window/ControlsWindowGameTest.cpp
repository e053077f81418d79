// The Controls window in the real game under an Xvfb of the test's own, with
// X key events through xdotool: keys bound in it by the keyboard alone play
// a whole game and are still bound at the next start, and under a French
// layout keys go by their place and are named as that layout prints them.
// The program is the game with its test hooks: a frame log (the score and
// the gun) and a file holding what the Controls window shows.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "FrameLog.h"
#include "GameWindow.h"

namespace kestrune::window_test {
namespace {

// A game lasts some 1500 frames of 55 ms; a loaded machine takes longer.
constexpr milliseconds kGameLimit{240000};
constexpr milliseconds kShortWait{5000};

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ControlsWindowGameTest : public ::testing::Test {
 protected:
  std::map<std::string, std::optional<std::string>> Environment() const {
    return {{"KESTRUNE_TEST_SEED", "20240611"},
            {"KESTRUNE_TEST_LOG", log_.string()},
            {"KESTRUNE_TEST_CONTROLS_LOG", shown_.string()}};
  }
  // Starts the program afresh, with a frame log of its own.
  std::unique_ptr<GameWindow> Start() {
    log_ = dir_.Path() / ("frames-" + std::to_string(++starts_) + ".log");
    auto game = std::make_unique<GameWindow>(session_, KESTRUNE_QT_TEST_HOOKS, dir_.Path(), Environment());
    if (game->Found()) {
      // No pointer over the window, and the keyboard given to it as a
      // window manager gives it to the window clicked last.
      game->MovePointerAway();
      session_.RaiseAndFocus(game->Window());
    }
    return game;
  }
  // Waits until the Controls window shows every one of these lines.
  bool Shows(const std::vector<std::string>& lines) {
    return WaitUntil(
        [&] {
          const std::string shown = Read(shown_);
          for (const std::string& line : lines)
            if (shown.find(line + "\n") == std::string::npos) return false;
          return true;
        },
        kShortWait);
  }
  bool ControlsClosed() {
    return WaitUntil([&] { return Read(shown_).empty() && session_.FindWindows("Controls").empty(); }, kShortWait);
  }
  // Game, Start from the menu bar: Alt, Enter opens Game, Enter picks Start.
  bool StartAGame() {
    session_.Key("alt");
    session_.Key("Return");
    session_.Key("Return");
    return WaitUntil([&] { return LastLine(log_, "tick").has_value() && LastLine(log_, "tick")->frame > 2; },
                     kShortWait);
  }
  // Some frames later than now: the game has seen what came before them.
  bool FramesPass(int frames) {
    const int now = LastLine(log_, "tick")->frame;
    return WaitUntil([&] { return LastLine(log_, "tick")->frame >= now + frames; }, kShortWait);
  }
  int Gun() { return LastLine(log_, "tick")->gun; }
  // Holds a key for a while, as a player sliding the gun does.
  void Hold(const std::string& key, milliseconds duration) {
    session_.KeyDown(key);
    Sleep(duration);
    session_.KeyUp(key);
  }

  XSession session_;
  TempDir dir_;
  int starts_ = 0;
  std::filesystem::path log_;
  const std::filesystem::path shown_ = dir_.Path() / "controls.txt";
};

TEST_F(ControlsWindowGameTest, KeysBoundInTheControlsWindowPlayAWholeGameAndAreKeptForTheNextStart) {
  const std::vector<std::string> bound = {"Slide left\t\u2190, A, J, Pad DpadLeft",
                                          "Slide right\t\u2192, D, L, Pad DpadRight",
                                          "Fire\tSpace, Z, Enter, Keypad Enter, K, Pad South"};
  {
    const auto game = Start();
    ASSERT_TRUE(game->Found()) << "no window titled Kestrune; the program said:\n" << game->Program().Output();
    // F2, then Enter and the key on each line: Slide left is chosen first,
    // Slide right one down, Fire eight below that.
    session_.Key("F2");
    ASSERT_TRUE(session_.WaitForWindow("Controls", kShortWait)) << "F2 opened no Controls window";
    ASSERT_TRUE(Shows({"Slide left\t\u2190, A, Pad DpadLeft"})) << Read(shown_);
    // (xdotool takes each key as an argument of its own: one a call here.)
    for (const char* key : {"Return", "j", "Down", "Return", "l"}) session_.Key(key);
    for (int down = 0; down < 8; ++down) session_.Key("Down");
    for (const char* key : {"Return", "k"}) session_.Key(key);
    ASSERT_TRUE(Shows(bound)) << "the keys were not bound; the window shows:\n" << Read(shown_);
    session_.Key("Escape");
    ASSERT_TRUE(ControlsClosed()) << "Esc left the Controls window open";

    ASSERT_TRUE(StartAGame()) << "Alt, Enter, Enter started no game; the program said:\n" << game->Program().Output();
    const int start = Gun();
    Hold("l", milliseconds(500));
    ASSERT_TRUE(FramesPass(3));
    EXPECT_GT(Gun(), start + 40) << "a held L did not slide the gun";

    // The rest of the game: the gun swept from side to side with J and L,
    // firing with K as it goes, until the last enemy has come; then no more
    // keys, since Space or Enter would answer the end box.
    const auto deadline = std::chrono::steady_clock::now() + kGameLimit;
    bool right = false;
    while (LastLine(log_, "tick")->spawned < 50 && std::chrono::steady_clock::now() < deadline) {
      Hold(right ? "l" : "j", milliseconds(250));
      session_.Key("k");
      Sleep(milliseconds(120));
      session_.Key("k");
      Sleep(milliseconds(120));
      if (Gun() >= 240) right = false;
      if (Gun() <= 20) right = true;
    }
    ASSERT_TRUE(WaitUntil([&] { return session_.FindWindows("Kestrune").size() >= 2; },
                          std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now())))
        << "no end box within the time a game takes";
    const std::optional<LogLine> last = LastLine(log_, "tick");
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->spawned, 50) << "a box before the game's end";
    EXPECT_GT(last->score, 0) << "J, L and K hit nothing in a whole game";
    EXPECT_GT(LastLine(log_, "click")->clicks, 50) << "K fired too few shots";
    session_.Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return session_.FindWindows("Kestrune").size() == 1; }, kShortWait))
        << "Enter did not close the end box";

    session_.RequestClose(game->Window());
    ASSERT_TRUE(game->Program().WaitForExit(kShortWait)) << "the game did not end when its window closed";
  }

  // The next start: the window names the same keys, and L still slides.
  const auto again = Start();
  ASSERT_TRUE(again->Found()) << again->Program().Output();
  session_.Key("F2");
  EXPECT_TRUE(Shows(bound)) << "the keys bound were not kept; the window shows:\n" << Read(shown_);
  session_.Key("Escape");
  ASSERT_TRUE(ControlsClosed());
  ASSERT_TRUE(StartAGame());
  const int start = Gun();
  Hold("l", milliseconds(500));
  ASSERT_TRUE(FramesPass(3));
  EXPECT_GT(Gun(), start) << "L no longer slides the gun after a restart";
}

// The key printed Q on a French keyboard is at the place of a US keyboard's
// A: it slides left, and the key printed A (at Q's place) does nothing. The
// player switches to the French layout while the game runs, as a player
// with two layouts does, and the Controls window names the keys afresh.
TEST_F(ControlsWindowGameTest, UnderAFrenchLayoutKeysGoByPlaceAndAreNamedAsPrinted) {
  const auto game = Start();
  ASSERT_TRUE(game->Found()) << game->Program().Output();
  session_.Key("F2");
  ASSERT_TRUE(session_.WaitForWindow("Controls", kShortWait)) << "F2 opened no Controls window";
  EXPECT_TRUE(Shows({"Slide left\t\u2190, A, Pad DpadLeft"})) << Read(shown_);
  session_.Key("Escape");
  ASSERT_TRUE(ControlsClosed());

  const std::map<std::string, std::optional<std::string>> display = session_.Environment();
  RunCommand({"setxkbmap", "-display", session_.Display(), "fr"}, display);
  ASSERT_NE(RunCommand({"setxkbmap", "-display", session_.Display(), "-query"}, display).find("fr"), std::string::npos)
      << "setxkbmap could not put the French layout on the test's X server";
  session_.Key("F2");
  ASSERT_TRUE(session_.WaitForWindow("Controls", kShortWait)) << "F2 opened no Controls window";
  EXPECT_TRUE(Shows({"Slide left\t\u2190, Q, Pad DpadLeft"}))
      << "the default slide-left key is not named as the French layout prints it:\n"
      << Read(shown_);
  session_.Key("Escape");
  ASSERT_TRUE(ControlsClosed());

  ASSERT_TRUE(StartAGame()) << game->Program().Output();
  // To the middle first, with D, which is D on both layouts.
  Hold("d", milliseconds(600));
  ASSERT_TRUE(FramesPass(3));
  const int middle = Gun();
  ASSERT_GT(middle, 60) << "D did not slide the gun right";
  // xdotool presses the key that types the letter in the layout in use.
  Hold("a", milliseconds(400));
  ASSERT_TRUE(FramesPass(5));
  EXPECT_EQ(Gun(), middle) << "the key printed A, at place Q, moved the gun";
  Hold("q", milliseconds(400));
  ASSERT_TRUE(FramesPass(5));
  EXPECT_LT(Gun(), middle) << "the key printed Q, at place A, did not slide the gun left";
}

}  // namespace
}  // namespace kestrune::window_test
