// Finds, before Qt tries, the display to show the window on, and holds it open until Qt has connected.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

struct xcb_connection_t;

namespace kestrune::qt {

class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An X server resetting because its last client has just left closes whatever
// connects meanwhile: it is tried this many times, this far apart, before the
// game gives up on it.
inline constexpr int kXConnectTries = 4;
inline constexpr std::chrono::milliseconds kXConnectSpacing{100};

// Qt aborts the program when its platform cannot connect, so every way that
// can happen is looked at here first: a Wayland compositor (WAYLAND_DISPLAY)
// when Qt's Wayland plugin is installed, else the X server (DISPLAY).
//
// What answered stays connected until this is destroyed, which must be after
// the QApplication exists: an X server started without -noreset resets when
// its last client leaves, and a probe that left just before Qt connected made
// Qt's connection arrive during the reset.
class DisplayCheck {
 public:
  // Throws NoDisplayError, with a one-line reason starting "cannot open the
  // display", when there is nothing Qt could show the window on.
  DisplayCheck();
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // The Qt platform plugin to start ("wayland" or "xcb"), or empty when
  // QT_QPA_PLATFORM has chosen one.
  const std::string& Platform() const { return platform_; }

 private:
  // Each returns what is wrong, or an empty string once connected.
  std::string ConnectX(const std::string& display);
  std::string ConnectWayland();
  void CloseWayland();

  xcb_connection_t* x_ = nullptr;
  int wayland_ = -1;
  std::string platform_;
};

// Whether Qt has a platform plugin for key ("wayland", "xcb") where it looks for them.
bool HasQtPlatformPlugin(const std::string& key);

}  // namespace kestrune::qt
