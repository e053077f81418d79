// The seam between the components and whatever shows them. Each executable
// links exactly one back-end, a folder of platform/ each, all of one shape (its
// own CMakeLists.txt, entry point, views, and timers made in the walk over the
// window's controls): qt/ for the desktop game, win32/ for the Windows
// program, web/ for the page, headless/ for the tests, benchmarks, replay and
// soak driver. What more than one back-end needs is in platform/ itself.
#pragma once

#include <memory>
#include <string>

class TForm;

namespace kestrune {

class Backend {
 public:
  virtual ~Backend() = default;

  // Realises form and its components (a window on screen, or nothing) and
  // shows it. Called once, by Application.Run, before the loop.
  virtual void Show(TForm& form) = 0;
  // Serves events one at a time until Quit; headless it returns at once.
  virtual void RunLoop() = 0;
  // Ends the loop; called when the main window closes.
  virtual void Quit() = 0;
  // A modal box with one OK button; returns the button's code.
  virtual int MessageBox(const std::string& text, const std::string& caption) = 0;
  // Opens help_file's contents in a help window beside the main window; never
  // fails: a missing or unreadable file is reported in that window.
  virtual void ShowHelp(const std::string& help_file) = 0;
  // Shows the error box for an exception that escaped a handler.
  virtual void ShowException(const std::string& message) = 0;
};

// The back-end of this executable, made by Application.Initialize.
std::unique_ptr<Backend> CreateBackend();

}  // namespace kestrune
