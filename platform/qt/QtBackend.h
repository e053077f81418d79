// The window back-end: shows the main window with Qt Widgets and runs Qt's event loop.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

class QApplication;

namespace kestrune::qt {

class QtHelpWindow;
class QtKeyLabels;
class QtWindow;

class QtBackend final : public Backend {
 public:
  // Checks for a display first and throws NoDisplayError without one; picks
  // Wayland or X for Qt.
  QtBackend();
  ~QtBackend() override;

  void Show(TForm& form) override;
  void RunLoop() override;
  void Quit() override;
  int MessageBox(const std::string& text, const std::string& caption) override;
  void ShowHelp(const std::string& help_file) override;
  void ShowException(const std::string& message) override;
  void ShowControls(ControlsWindow& window) override;
  std::optional<std::string> KeyLabel(controls::KeyPlace place) override;
  BindingsStore& KeptControls() override;
  std::string Language() override;
  void ReportProblem(const std::string& line) override;

 private:
  // Frees every window, timer and Qt itself while Qt's own globals still live:
  // at the end of the loop, inside main.
  void TearDown();
  // After a box: the game's window has the keyboard again, as it had before.
  void GiveKeyboardBack();

  // QApplication keeps references to these for its whole life. The game's own
  // arguments (--one-switch) are read through ParamStr, not Qt's: Qt is given
  // only the program's name and the platform.
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
  int argc_ = 0;

  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QtWindow> window_;
  std::unique_ptr<QtKeyLabels> key_labels_;
  std::unique_ptr<BindingsStore> kept_controls_;
  QPointer<QtHelpWindow> help_;
  bool quit_requested_ = false;
};

}  // namespace kestrune::qt
