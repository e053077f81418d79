// Starting on an X server that has no other client, which resets whenever its
// last client leaves: every start shows the window.
#include <gtest/gtest.h>

#include <fstream>

#include "GameWindow.h"

namespace kestrune::window_test {
namespace {

// Whether the process runs the thread Qt reads its X connection with, that is
// whether Qt has connected.
bool QtHasConnected(pid_t pid) {
  std::error_code ignored;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == "QXcbEventQueue") return true;
  }
  return false;
}

TEST(StartUpTest, EveryStartOnAServerWithNoOtherClientShowsTheWindow) {
  constexpr int kStarts = 50;
  XSession::Options options;
  options.stay_connected = false;
  XSession session(options);
  int shown = 0;
  for (int start = 1; start <= kStarts; ++start) {
    Process game({{GameExecutable().string()}, session.Environment(), {}});
    // Until Qt has connected, the game must be the server's only client: the
    // test's own look for the window would keep the server from resetting.
    WaitUntil([&] { return !game.Running() || QtHasConnected(game.Pid()); }, milliseconds(15000), milliseconds(5));
    if (!game.Running()) {
      ADD_FAILURE() << "start " << start << " ended without a window; it said:\n" << game.Output();
      continue;
    }
    if (session.WaitForWindow("Kestrune", milliseconds(15000)))
      ++shown;
    else
      ADD_FAILURE() << "start " << start << " showed no window; it said:\n" << game.Output();
    // Killing the game leaves the server without clients: it resets before the next start.
  }
  EXPECT_EQ(shown, kStarts);
}

}  // namespace
}  // namespace kestrune::window_test
