// Without a display the game says so in one line and exits with 1, instead of
// letting Qt abort it: no X server, no Wayland compositor, or stale names of them.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "GameWindow.h"

namespace kestrune::window_test {
namespace {

// A display number nothing listens on: no socket for it in /tmp/.X11-unix.
std::string DeadDisplay() {
  for (int n = 4242;; ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return ":" + std::to_string(n);
}

// What a compositor that died leaves behind: its socket file, bound but no
// longer listening.
void LeaveStaleSocket(const std::filesystem::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  close(fd);
}

enum class X { kUnset, kNoServer };
enum class Wayland { kUnset, kNoSocket, kStaleSocket };

struct NoDisplay {
  const char* name;
  X x;
  Wayland wayland;
  // QT_QPA_PLATFORM, if the user chose.
  std::optional<std::string> platform;
};

void PrintTo(const NoDisplay& no_display, std::ostream* out) { *out << no_display.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, GivesAOneLineErrorAndExitCode1) {
  TempDir runtime_dir;
  std::map<std::string, std::optional<std::string>> environment{{"DISPLAY", std::nullopt},
                                                                {"WAYLAND_DISPLAY", std::nullopt},
                                                                {"WAYLAND_SOCKET", std::nullopt},
                                                                {"XDG_RUNTIME_DIR", runtime_dir.Path().string()},
                                                                {"QT_QPA_PLATFORM", GetParam().platform}};
  if (GetParam().x == X::kNoServer) environment["DISPLAY"] = DeadDisplay();
  if (GetParam().wayland != Wayland::kUnset) environment["WAYLAND_DISPLAY"] = "wayland-1";
  if (GetParam().wayland == Wayland::kStaleSocket) {
    ASSERT_NO_FATAL_FAILURE(LeaveStaleSocket(runtime_dir.Path() / "wayland-1"));
  }

  Process game({{GameExecutable().string()}, environment, {}});
  const auto status = game.WaitForExit(milliseconds(15000));
  ASSERT_TRUE(status.has_value()) << "still running without a display";
  ASSERT_TRUE(WIFEXITED(*status)) << game.HowItEnded() << "; it said:\n" << game.Output();
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  const std::string output = game.Output();
  EXPECT_EQ(output.rfind("kestrune: cannot open the display", 0), 0u) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  // It names the socket that does not answer.
  if (GetParam().wayland != Wayland::kUnset) {
    EXPECT_NE(output.find((runtime_dir.Path() / "wayland-1").string()), std::string::npos) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplayTest,
    ::testing::Values(NoDisplay{"NothingSet", X::kUnset, Wayland::kUnset, std::nullopt},
                      NoDisplay{"NoServerAtDisplay", X::kNoServer, Wayland::kUnset, std::nullopt},
                      NoDisplay{"StaleWaylandSocket", X::kUnset, Wayland::kStaleSocket, std::nullopt},
                      NoDisplay{"WaylandDisplayNamesNoSocket", X::kUnset, Wayland::kNoSocket, std::nullopt},
                      NoDisplay{"StaleWaylandSocketAndNoServer", X::kNoServer, Wayland::kStaleSocket, std::nullopt},
                      NoDisplay{"WaylandChosenButStale", X::kUnset, Wayland::kStaleSocket, "wayland"},
                      NoDisplay{"XChosenButUnset", X::kUnset, Wayland::kUnset, "xcb"}),
    [](const ::testing::TestParamInfo<NoDisplay>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kestrune::window_test
