// A whole game played with the keyboard alone in the real window under an
// Xvfb of the test's own: X key events through xdotool, the menu reached with
// Alt, the gun aimed by line keys and a held arrow, shots fired with Space, up
// to the end box. The program is the game with a seed and a frame log (the
// test hooks the Windows window test plays too), so the test reads the
// score and the gun from the log rather than from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "FrameLog.h"
#include "GameWindow.h"

namespace kestrune::window_test {
namespace {

// A game lasts some 1500 frames of 55 ms; a loaded machine takes longer.
constexpr milliseconds kGameLimit{240000};

TEST(KeyboardGameTest, AWholeGamePlayedWithKeysAloneReachesItsEndBoxWithAScore) {
  XSession session;
  TempDir dir;
  const std::filesystem::path log = dir.Path() / "frames.log";
  GameWindow game(session, KESTRUNE_QT_TEST_HOOKS, dir.Path(),
                  {{"KESTRUNE_TEST_SEED", "20240611"}, {"KESTRUNE_TEST_LOG", log.string()}});
  ASSERT_TRUE(game.Found()) << "no window titled Kestrune; the program said:\n" << game.Program().Output();
  // No pointer over the window for the whole game, and the keyboard given to
  // it as a window manager gives it to the window clicked last.
  game.MovePointerAway();
  session.RaiseAndFocus(game.Window());

  // Game, Start from the menu bar: Alt, Enter opens Game, Enter picks Start.
  session.Key("alt");
  session.Key("Return");
  session.Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return LastLine(log, "tick").has_value(); }, milliseconds(5000)))
      << "Alt, Enter, Enter started no game; the program said:\n"
      << game.Program().Output();

  // After the menu the keys are the playfield's again: a line key puts the
  // gun's centre on line 1 (x 31, its left edge 16 to the left of it).
  session.Key("1");
  ASSERT_TRUE(WaitUntil([&] { return LastLine(log, "tick")->gun == 15; }, milliseconds(3000)))
      << "key 1 did not bring the gun to line 1";
  // Held, an arrow slides the gun faster and faster: the X server's repeat of
  // the held key must count as one press, or it would move in 2-pixel taps.
  session.KeyDown("Right");
  Sleep(milliseconds(500));
  session.KeyUp("Right");
  Sleep(milliseconds(200));
  EXPECT_GT(LastLine(log, "tick")->gun, 15 + 40) << "a held Right did not slide the gun";

  // The rest of the game: each line in turn, two shots at each, until the
  // last enemy has come; then no more keys, since Space or Enter would
  // answer the end box.
  const auto deadline = std::chrono::steady_clock::now() + kGameLimit;
  for (int line = 0; LastLine(log, "tick")->spawned < 50 && std::chrono::steady_clock::now() < deadline; ++line) {
    session.Key(std::to_string(line % 5 + 1) + " space");
    Sleep(milliseconds(120));
    session.Key("space");
    Sleep(milliseconds(120));
  }
  ASSERT_TRUE(WaitUntil([&] { return session.FindWindows("Kestrune").size() >= 2; },
                        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now())))
      << "no end box within the time a game takes";
  const std::optional<LogLine> last = LastLine(log, "tick");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->spawned, 50) << "a box before the game's end";
  EXPECT_GT(last->score, 0) << "the keys hit nothing in a whole game";
  EXPECT_GT(LastLine(log, "click")->clicks, 50) << "Space fired too few shots";

  // Enter answers the box; the game is over and the program still runs.
  session.Key("Return");
  EXPECT_TRUE(WaitUntil([&] { return session.FindWindows("Kestrune").size() == 1; }, milliseconds(3000)))
      << "Enter did not close the end box";
  EXPECT_TRUE(game.Program().Running()) << game.Program().HowItEnded();
}

}  // namespace
}  // namespace kestrune::window_test
