// Starting on an X server that has no other client, which resets whenever its
// last client leaves: every start shows the window. The display check tries
// again when the server turns it away, spaced out, and holds the connection
// that answered until Qt has its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include "GameWindow.h"
#include "RefusingXServer.h"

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

// A real Xvfb resets too quickly here for a start to meet the reset; this
// keeps the whole start honest against a real reset, and the refusing
// display below makes the race happen on every run.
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
      ADD_FAILURE() << "start " << start << " " << game.HowItEnded() << " without a window; it said:\n"
                    << game.Output();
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

// What the game promises a display that turns it away, stated here rather
// than read from the constant under test: four tries, at least 100 ms apart.
constexpr int kTries = 4;
constexpr milliseconds kSpacing{100};

struct Refusals {
  const char* name;
  // How many connections the display turns away before it lets one through.
  int count;
};

void PrintTo(const Refusals& refusals, std::ostream* out) { *out << refusals.name; }

class RefusingDisplayTest : public ::testing::TestWithParam<Refusals> {};

TEST_P(RefusingDisplayTest, TheGameTriesAgainSpacedOutThenStartsOrSaysWhy) {
  const int refusals = GetParam().count;
  const bool accepts_in_time = refusals < kTries;
  XSession real;
  RefusingXServer display(real, refusals);
  Process game({{GameExecutable().string()}, display.Environment(), {}});

  if (accepts_in_time) {
    const bool shown = WaitUntil([&] { return !game.Running() || !real.FindWindows("Kestrune").empty(); },
                                 milliseconds(15000), milliseconds(100)) &&
                       game.Running();
    ASSERT_TRUE(shown) << "no window; the game " << game.HowItEnded() << " and said:\n" << game.Output();
  } else {
    const auto status = game.WaitForExit(milliseconds(15000));
    ASSERT_TRUE(status.has_value()) << "still running on a display that never answers";
    ASSERT_TRUE(WIFEXITED(*status)) << game.HowItEnded() << "; it said:\n" << game.Output();
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    const std::string output = game.Output();
    EXPECT_EQ(output,
              "kestrune: cannot open the display: no X server answers at DISPLAY \"" + display.Display() + "\"\n");
  }

  const std::vector<RefusingXServer::Attempt> attempts = display.Attempts();
  if (accepts_in_time) {
    // The display check's tries, then Qt's own connection.
    ASSERT_GE(attempts.size(), static_cast<std::size_t>(refusals + 2));
    const int probe = refusals;
    const std::vector<int>& held = attempts[static_cast<std::size_t>(probe + 1)].still_open;
    EXPECT_TRUE(std::find(held.begin(), held.end(), probe) != held.end())
        << "the display check let its connection go before Qt connected: a server with no other client "
           "would have been resetting when Qt came";
  } else {
    EXPECT_EQ(attempts.size(), static_cast<std::size_t>(kTries)) << "tries before giving up";
  }
  // Every try after a refusal waits its turn. The server notes each arrival
  // before it refuses, so a gap can only be as long as the client's wait or longer.
  for (std::size_t i = 1; i < attempts.size(); ++i) {
    if (!attempts[i - 1].refused) break;
    EXPECT_GE(attempts[i].arrived - attempts[i - 1].arrived, kSpacing) << "between tries " << i << " and " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusingDisplayTest,
                         ::testing::Values(Refusals{"AcceptsOnTheThirdTry", 2},
                                           Refusals{"AcceptsOnTheLastTry", kTries - 1},
                                           Refusals{"NeverAccepts", RefusingXServer::kRefuseAll}),
                         [](const ::testing::TestParamInfo<Refusals>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kestrune::window_test
