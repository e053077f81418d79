// The Windows back-end: the main window in plain Win32, its message loop, our
// own message boxes and help window.
#pragma once

#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/KeptBindings.h"

namespace kestrune::win32 {

class FontCatalog;
class Win32ControlsWindow;
class Win32HelpWindow;
class Win32Window;

class Win32Backend final : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;

  void Show(TForm& form) override;
  void RunLoop() override;
  void Quit() override;
  int MessageBox(const std::string& text, const std::string& caption) override;
  void ShowHelp(const std::string& help_file) override;
  void ShowException(const std::string& message) override;
  void ShowControls(ControlsWindow& window) override;
  std::optional<std::string> KeyLabel(controls::KeyPlace place) override;
  // In the settings file that keeps the zoom (Win32Settings).
  BindingsStore& KeptControls() override { return kept_controls_; }
  std::string Language() override;
  void ReportProblem(const std::string& line) override;

 private:
  void ShowBox(const std::string& text, const std::string& caption, bool error);
  // Frees every window and timer at the end of the loop, while the
  // components they show still live.
  void TearDown();

  std::unique_ptr<FontCatalog> fonts_;
  std::unique_ptr<Win32Window> window_;
  std::unique_ptr<Win32HelpWindow> help_;
  std::unique_ptr<Win32ControlsWindow> controls_;
  SettingsFileBindings kept_controls_;
  bool quit_requested_ = false;
};

}  // namespace kestrune::win32
