// Where a back-end keeps the player's binding table between runs: the
// desktop back-ends in the settings file that keeps the zoom, the page in
// its local storage, headless runs in the process.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "controls/BindingsFile.h"

namespace kestrune {

class BindingsStore {
 public:
  virtual ~BindingsStore() = default;
  // The table kept, with a line for each thing ignored in it; the defaults
  // where nothing is kept.
  virtual controls::BindingsRead Read() = 0;
  // Keeps bindings for the next run; why it could not, or none.
  virtual std::optional<std::string> Write(const controls::Bindings& bindings) = 0;
};

// The Controls group of an INI settings file; the file's other groups stay
// as they were. The file and its folder are made on the first write.
class SettingsFileBindings final : public BindingsStore {
 public:
  explicit SettingsFileBindings(std::filesystem::path file) : file_(std::move(file)) {}
  controls::BindingsRead Read() override;
  std::optional<std::string> Write(const controls::Bindings& bindings) override;

 private:
  std::filesystem::path file_;
};

// Kept in this process alone, for every store of its kind: a run that makes a
// second back-end (a test's "next start") reads what the first one kept.
class ProcessBindings final : public BindingsStore {
 public:
  controls::BindingsRead Read() override;
  std::optional<std::string> Write(const controls::Bindings& bindings) override;
  // Forgets what was kept, as a fresh install.
  static void Forget();
};

}  // namespace kestrune
