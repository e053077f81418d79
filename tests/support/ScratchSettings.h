// For test programs that make the game's window in-process: the window keeps
// its zoom in the user's settings ($XDG_CONFIG_HOME), so point those at a
// folder of the program's own, empty at its start and removed at its end.
// Neither the user's settings nor another test's reach the window.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kestrune::test_support {

inline void UseScratchSettings() {
  struct Folder {
    Folder() {
      path = (std::filesystem::temp_directory_path() / "kestrune-settings.XXXXXX").string();
      if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("no scratch folder for the settings");
      setenv("XDG_CONFIG_HOME", path.c_str(), 1);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::string path;
  };
  static const Folder folder;
}

}  // namespace kestrune::test_support
