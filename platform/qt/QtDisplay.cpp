// The display check: connections to the Wayland compositor or X server Qt is about to use.
#include "platform/qt/QtDisplay.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/qt/BrokenPipeHeld.h"

namespace kestrune::qt {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool IsWayland(const std::string& platform) { return platform.rfind("wayland", 0) == 0; }

constexpr const char* kNoWaylandPlugin = "Qt's Wayland plugin is not installed (Debian package qt6-wayland)";

}  // namespace

bool HasQtPlatformPlugin(const std::string& key) {
  // Where Qt's platform factory looks: its own directory for platform plugins
  // first, then platforms/ under every library path. The plugins' metadata
  // names the keys each serves; reading it loads no library.
  QStringList directories;
  const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!own.isEmpty()) directories << own;
  for (const QString& path : QCoreApplication::libraryPaths()) directories << path + QStringLiteral("/platforms");
  const QString wanted = QString::fromStdString(key);
  for (const QString& directory : directories) {
    const QDir dir(directory);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QJsonObject meta = QPluginLoader(dir.absoluteFilePath(file)).metaData();
      const QJsonArray keys = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
      for (const auto& k : keys)
        if (k.toString().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

DisplayCheck::DisplayCheck() {
  // QT_QPA_PLATFORM may list platforms to try in turn; only the first is ours to judge.
  const std::string platforms = Environment("QT_QPA_PLATFORM");
  const std::string chosen = platforms.substr(0, platforms.find(';'));
  const std::string display = Environment("DISPLAY");
  if (chosen == "xcb") {
    if (display.empty())
      throw NoDisplayError("cannot open the display: QT_QPA_PLATFORM asks for X, and DISPLAY is not set");
    const std::string problem = ConnectX(display);
    if (!problem.empty()) throw NoDisplayError("cannot open the display: " + problem);
    return;
  }
  if (IsWayland(chosen)) {
    std::string problem = ConnectWayland();
    if (problem.empty() && !HasQtPlatformPlugin(chosen)) {
      problem = kNoWaylandPlugin;
      CloseWayland();
    }
    if (!problem.empty())
      throw NoDisplayError("cannot open the display: QT_QPA_PLATFORM asks for Wayland, but " + problem);
    return;
  }
  // Someone chose another platform (offscreen, vnc, ...) on purpose: Qt knows best.
  if (!chosen.empty()) return;

  // Natively on Wayland when Qt can, through the compositor's X server otherwise.
  const bool wayland_named = !Environment("WAYLAND_DISPLAY").empty() || !Environment("WAYLAND_SOCKET").empty();
  std::string wayland_problem;
  if (wayland_named) {
    wayland_problem = ConnectWayland();
    if (wayland_problem.empty()) {
      if (HasQtPlatformPlugin("wayland")) {
        platform_ = "wayland";
        return;
      }
      wayland_problem = kNoWaylandPlugin;
      CloseWayland();
    }
  }
  if (display.empty()) {
    if (!wayland_named)
      throw NoDisplayError(
          "cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set (run the game inside a desktop "
          "session)");
    throw NoDisplayError("cannot open the display: " + wayland_problem + ", and DISPLAY is not set");
  }
  const std::string x_problem = ConnectX(display);
  if (!x_problem.empty())
    throw NoDisplayError("cannot open the display: " + x_problem + (wayland_named ? "; and " + wayland_problem : ""));
  platform_ = "xcb";
}

DisplayCheck::~DisplayCheck() {
  if (x_ != nullptr) xcb_disconnect(x_);
  CloseWayland();
}

void DisplayCheck::CloseWayland() {
  if (wayland_ >= 0) close(wayland_);
  wayland_ = -1;
}

std::string DisplayCheck::ConnectX(const std::string& display) {
  // libxcb sends its greeting with a plain write: a resetting server that
  // closes the connection between libxcb's check that it may write and the
  // write raises SIGPIPE, which would end the game without a word. libxcb
  // reports the same failure as a connection error, and that is handled here.
  const BrokenPipeHeld held;
  for (int attempt = 1; attempt <= kXConnectTries; ++attempt) {
    x_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(x_) == 0) return {};
    xcb_disconnect(x_);
    x_ = nullptr;
    if (attempt < kXConnectTries) std::this_thread::sleep_for(kXConnectSpacing);
  }
  return "no X server answers at DISPLAY \"" + display + "\"";
}

std::string DisplayCheck::ConnectWayland() {
  // A socket handed down by whoever started us: already connected, and not ours to touch.
  if (!Environment("WAYLAND_SOCKET").empty()) return {};
  // Where libwayland-client connects: WAYLAND_DISPLAY (wayland-0 if unset), a
  // path of its own or a name in XDG_RUNTIME_DIR. A plain connect is all the
  // check needs, without a build dependency on libwayland's headers.
  std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  std::string path = name;
  if (name.front() != '/') {
    const std::string runtime_dir = Environment("XDG_RUNTIME_DIR");
    if (runtime_dir.empty()) return "XDG_RUNTIME_DIR is not set, so WAYLAND_DISPLAY \"" + name + "\" names no socket";
    path = runtime_dir + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return "the Wayland socket path " + path + " is too long";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  wayland_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (wayland_ >= 0 && connect(wayland_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return {};
  CloseWayland();
  return "no Wayland compositor listens at " + path + " (WAYLAND_DISPLAY)";
}

}  // namespace kestrune::qt
