// The seam between the components and whatever shows them. Each executable
// links exactly one back-end, a folder of platform/ each, all of one shape (its
// own CMakeLists.txt, entry point, views, and timers made in the walk over the
// window's controls): qt/ for the desktop game, win32/ for the Windows
// program, web/ for the page, headless/ for the tests, benchmarks, replay and
// soak driver. What more than one back-end needs is in platform/ itself.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/KeyPlace.h"

class TForm;

namespace kestrune {

class BindingsStore;
class ControlsWindow;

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

  // Shows window's lines beside the main window, top to bottom, and keeps
  // showing them as they change (its changed hook); hands it the keys, pad
  // readings and clicks it gets, and hides when it closes (its closed hook).
  // A player closing it by its frame calls window.Close(). The game's own
  // window hands it what it gets too, while it is open.
  virtual void ShowControls(ControlsWindow& window) = 0;
  // What the player's keyboard layout prints on the key at place ("q" for
  // place A on an AZERTY keyboard); none where the back-end cannot tell.
  virtual std::optional<std::string> KeyLabel(controls::KeyPlace place) = 0;
  // Where the player's binding table is kept between runs.
  virtual BindingsStore& KeptControls() = 0;
  // The language the help and the Controls window speak: "ja" or "en".
  virtual std::string Language() = 0;
  // A problem the program goes on after (a spoiled settings line), one line
  // without the program's name: where the target shows such lines (stderr
  // as "kestrune: line" on the desktop, the console on the page).
  virtual void ReportProblem(const std::string& line) = 0;
};

// The back-end of this executable, made by Application.Initialize.
std::unique_ptr<Backend> CreateBackend();

}  // namespace kestrune
