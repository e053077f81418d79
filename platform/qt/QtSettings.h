// The window's zoom kept between runs, where Qt keeps a program's settings
// (on Linux $XDG_CONFIG_HOME/kestrune/kestrune.conf, ~/.config by default).
// Only the zoom is kept: nothing of the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/WindowZoom.h"

namespace kestrune::qt {

class QtSettings {
 public:
  // report hears each line of trouble (without the program's name).
  explicit QtSettings(std::function<void(const std::string&)> report);

  // The zoom the last run kept; none where none is kept, and none, reported
  // in one line, where the file cannot be read or holds nonsense.
  std::optional<WindowZoom> Load() const;
  // Keeps zoom for the next run; a file that cannot be written is reported.
  void Save(const WindowZoom& zoom) const;

  std::string Path() const;

 private:
  std::function<void(const std::string&)> report_;
};

}  // namespace kestrune::qt
