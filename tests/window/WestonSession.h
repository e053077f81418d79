// A Wayland compositor of the test's own: Weston's headless back-end, with its
// own runtime directory and socket, and screenshots of its output.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "XSession.h"

namespace kestrune::window_test {

class WestonSession {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 1024;

  // Why a Wayland test cannot run here (no weston, or no Qt Wayland plugin),
  // or nothing when it can.
  static std::optional<std::string> Unavailable();

  // output_scale is the whole-number scale of Weston's one output.
  explicit WestonSession(int output_scale = 1);
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // The environment of a program shown by this compositor: no X display, and
  // no platform chosen for Qt.
  std::map<std::string, std::optional<std::string>> Environment() const;

  // The whole output, in its own pixels, as weston-screenshooter takes it;
  // also written to keep as a PNG file if keep is not empty.
  Picture Screenshot(const std::filesystem::path& keep = {});

 private:
  TempDir runtime_dir_;
  TempDir settings_dir_;  // the programs' settings: this session's own
  std::string socket_name_ = "kestrune-test";
  std::unique_ptr<Process> server_;
};

}  // namespace kestrune::window_test
