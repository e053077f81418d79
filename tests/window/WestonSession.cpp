// Weston, headless, for the Wayland tests.
#include "WestonSession.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QImage>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace kestrune::window_test {

namespace {

// Splits PATH at each colon and skips empty entries; returns true at the first directory where the
// program exists and may be executed. With PATH unset the stream is empty and the result is false.
bool OnPath(const std::string& program) {
  std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  std::string directory;
  while (std::getline(path, directory, ':'))
    if (!directory.empty() && access((std::filesystem::path(directory) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// Tries a fresh Unix stream socket against the path and closes it at once, so success means only
// that something is listening there. The zeroed address and the length minus one keep sun_path
// terminated.
bool Answers(const std::filesystem::path& socket_path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

}  // namespace

// Checks in order weston, weston-screenshooter, then Qt's generic Wayland plugin, and returns the
// reason for the first one missing.
std::optional<std::string> WestonSession::Unavailable() {
  for (const char* program : {"weston", "weston-screenshooter"})
    if (!OnPath(program)) return std::string(program) + " is not installed (Debian package weston)";
  const std::filesystem::path plugin =
      QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/libqwayland-generic.so";
  if (!std::filesystem::exists(plugin)) return "Qt's Wayland plugin is not installed (Debian package qt6-wayland)";
  return std::nullopt;
}

// runtime_dir_ and settings_dir_ are members, so both directories exist before this body runs.
WestonSession::WestonSession(int output_scale) {
  // Wayland insists that only its user may enter the runtime directory.
  std::filesystem::permissions(runtime_dir_.Path(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  // --debug lets weston-screenshooter take pictures; no idle time, so the
  // output never blanks.
  server_ = std::make_unique<Process>(
      Process::Options{{"weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--idle-time=0",
                        "--socket=" + socket_name_, "--width=" + std::to_string(kWidth),
                        "--height=" + std::to_string(kHeight), "--scale=" + std::to_string(output_scale)},
                       {{"XDG_RUNTIME_DIR", runtime_dir_.Path().string()},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"WAYLAND_SOCKET", std::nullopt},
                        {"DISPLAY", std::nullopt}},
                       runtime_dir_.Path()});
  // Stops waiting as soon as Weston dies or its socket accepts a connection. A timeout or a dead
  // server both throw, with whatever Weston has printed so far.
  if (!WaitUntil([this] { return !server_->Running() || Answers(runtime_dir_.Path() / socket_name_); },
                 milliseconds(15000)) ||
      !server_->Running())
    throw std::runtime_error("weston did not start: " + server_->Output());
  // The shell's own client draws the background and panel a moment later.
  Sleep(milliseconds(500));
}

// SIGTERM first, SIGKILL only after three seconds. The Process destructor then reaps the server.
WestonSession::~WestonSession() {
  if (server_ && server_->Running()) {
    kill(server_->Pid(), SIGTERM);
    if (!server_->WaitForExit(milliseconds(3000))) kill(server_->Pid(), SIGKILL);
  }
}

// QT_QPA_PLATFORM is unset so Qt chooses its platform itself. XDG_CONFIG_HOME points at this
// session's own settings directory, where a test may write the game's settings before a start.
std::map<std::string, std::optional<std::string>> WestonSession::Environment() const {
  return {{"XDG_RUNTIME_DIR", runtime_dir_.Path().string()},
          {"WAYLAND_DISPLAY", socket_name_},
          {"WAYLAND_SOCKET", std::nullopt},
          {"DISPLAY", std::nullopt},
          {"QT_QPA_PLATFORM", std::nullopt},
          {"XDG_CONFIG_HOME", settings_dir_.Path().string()}};
}

Picture WestonSession::Screenshot(const std::filesystem::path& keep) {
  // The screenshooter writes one PNG file, named by the time, where it runs.
  TempDir shots;
  // Runs in an empty temporary directory, so any PNG found there afterwards is this shot.
  Process shooter({{"weston-screenshooter"}, Environment(), shots.Path()});
  if (!shooter.WaitForExit(milliseconds(10000))) throw std::runtime_error("weston-screenshooter did not finish");
  for (const auto& entry : std::filesystem::directory_iterator(shots.Path())) {
    if (entry.path().extension() != ".png") continue;
    // RGB32 makes every scanline word 0xFFRRGGBB whatever format the file had.
    const QImage image = QImage(QString::fromStdString(entry.path().string())).convertToFormat(QImage::Format_RGB32);
    // An unreadable file ends the search and falls through to the throw below.
    if (image.isNull()) break;
    if (!keep.empty())
      std::filesystem::copy_file(entry.path(), keep, std::filesystem::copy_options::overwrite_existing);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      // Dropping the alpha byte gives the same 0x00RRGGBB values that XSession::Grab yields, so
      // colour constants compare alike.
      for (int x = 0; x < image.width(); ++x) pixels.push_back(line[x] & 0xFFFFFFu);
    }
    return Picture({0, 0, image.width(), image.height()}, std::move(pixels));
  }
  throw std::runtime_error("weston-screenshooter took no picture: " + shooter.Output());
}

}  // namespace kestrune::window_test
