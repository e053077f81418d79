// What a back-end shows, read back from its own widgets or page elements, so
// that one table of cases (BackendContract.cpp) can hold every back-end to the
// same behaviour.
//
// A new back-end joins the contract in three steps:
//   1. Write <Target>Probe.cpp in this folder: a BackendProbe that reads what
//      the back-end shows (not what the components say: the headless probe is
//      the one exception, as headless shows nothing), and MakeBackendProbe()
//      returning it.
//   2. Build BackendContract.cpp, the probe and the back-end into one test
//      program (see CMakeLists.txt here; the web build's is in
//      web/CMakeLists.txt, since it runs in the page).
//   3. Register the program with ctest, its cases prefixed with the target's
//      name, in the test command's presets.
// Every case of the table then runs against the new back-end; none is written
// for it alone.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/Bindings.h"
#include "controls/KeyPlace.h"
#include "platform/Controls.h"
#include "platform/Form.h"

namespace kestrune::contract {

struct ShownFont {
  std::string family;  // the first family the back-end asks for
  int pixels = 0;      // character height in window pixels
  bool bold = false;
  friend bool operator==(const ShownFont&, const ShownFont&) = default;
};

struct ShownLabel {
  std::string text;
  int left = 0;  // window pixels in the client area
  int top = 0;
  ShownFont font;
  TColor text_color = clBlack;  // plain RGB, never a system colour
  TColor background = clBlack;
};

struct ShownMenuEntry {
  TMenuEntry::Kind kind;
  std::string caption;  // as a person reads it; empty for a separator
  friend bool operator==(const ShownMenuEntry&, const ShownMenuEntry&) = default;
};

struct ShownTimer {
  bool running = false;  // ticks will come
  int interval = 0;      // milliseconds between them, while running
};

// How a person closes a message box: its OK button, or a key.
enum class BoxClose { OkButton, Enter, Escape };

struct ShownMessageBox {
  std::string text;
  std::string caption;
  int answer = 0;  // what MessageBox returned once the person closed it
  // False when the box stayed open after the key, and the probe pressed OK
  // so that the table could go on.
  bool closed_as_asked = true;
};

struct ShownRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  friend bool operator==(const ShownRect&, const ShownRect&) = default;
};

// A desktop window's size as the zoom keys left it, all on the screen.
struct ShownZoom {
  int scale = 1;  // screen pixels per layout pixel
  bool full_screen = false;
  ShownRect client;     // the client area, below the menu bar
  ShownRect content;    // the menu bar and the client area together
  ShownRect frame;      // the whole window, its frame included
  ShownRect screen;     // the screen the window is on
  ShownRect work_area;  // the part of it that windows may take
};

struct ShownHelp {
  bool open = false;
  // The help window's and its owner's places on the screen (or page), where
  // the back-end has windows; headless has none.
  std::optional<ShownRect> help;
  std::optional<ShownRect> owner;
};

class BackendProbe {
 public:
  virtual ~BackendProbe() = default;

  // Shows form with the application's back-end; called once, before the rest.
  virtual void Show(TForm& form) = 0;

  virtual ShownLabel Label(const TLabel& label) = 0;

  // The menu bar and its submenus in showing order, each submenu's entries
  // straight after its title.
  virtual std::vector<ShownMenuEntry> Menu() = 0;
  // Picks the index-th entry of Menu() as a person would (a separator is
  // there to be clicked too, and must do nothing).
  virtual void PickMenuEntry(std::size_t index) = 0;

  virtual ShownTimer Timer(const TTimer& timer) = 0;
  // Lets about that many milliseconds pass, serving whatever falls due: only
  // the ticks that fit in that time, so that a timer that wrongly ticks with
  // no interval fails its case rather than hanging it.
  virtual void LetTimePass(int milliseconds) = 0;

  // Calls Application->MessageBox(text, caption, MB_OK), reads the box while
  // it is open and closes it as asked: its OK pressed, or the key pressed
  // through the target's own key events (the box has the keyboard's focus,
  // as a newly opened box has).
  virtual ShownMessageBox RunMessageBox(const std::string& text, const std::string& caption, BoxClose how) = 0;

  // The image's pixels as shown, row by row, as plain RGB.
  virtual std::vector<TColor> ImagePixels(const TImage& image) = 0;

  // Asks for help with owner as the main window, as Help does, on the help
  // file this target ships, and reads back what opened.
  virtual ShownHelp OpenHelp(TForm& owner) = 0;
  // Closes the help window as a person would, if it is open.
  virtual void CloseHelp() = 0;
  // Moves the main window's frame so that its left edge is at left, keeping
  // its top, and reads the work area of the screen it is on: where the help
  // may go. None where the back-end has no windows of its own to place
  // (headless; the page, which lays the help out itself).
  virtual std::optional<ShownRect> MoveOwnerTo(int left) = 0;

  // Clicks the middle of control (the playfield image or the memo) as a
  // person would, which also gives it the focus.
  virtual void ClickOn(const TControl& control) = 0;
  // Presses and releases the key at place, as a US keyboard has it (letters
  // come out small, digits as digits), with Shift held if asked, as the
  // keyboard would: to whatever has the focus (the Controls window's, while
  // it is open), through the target's own key events.
  virtual void PressKey(controls::KeyPlace place, bool shift) = 0;
  // The Controls window's lines as shown, top to bottom, each its label and
  // (where it has one) its value after a tab, a setting's without the arrows
  // drawn around it; none while it is not shown.
  virtual std::optional<std::vector<std::string>> ControlsLines() = 0;
  // The binding table the back-end would read at its next start.
  virtual controls::Bindings BindingsAtNextStart() = 0;
  // The memo's text as shown, its lines joined by "\n".
  virtual std::string MemoText(const TMemo& memo) = 0;
  // The main window's title as a person reads it.
  virtual std::string Title() = 0;

  // The main window's zoom as shown; none where the back-end has no window
  // of its own to zoom (headless; the page, which the browser zooms).
  virtual std::optional<ShownZoom> Zoom() = 0;
  // Presses and releases key with Ctrl and Alt held as asked, through the
  // target's own key events, to whatever has the focus. Only where Zoom()
  // says there is a window.
  virtual void PressKeyWith(int key, bool ctrl, bool alt) = 0;
  // Moves the pointer over control, x and y screen pixels right of and below
  // the top left corner where it is shown now. Only where Zoom() says there
  // is a window.
  virtual void MovePointerOver(const TControl& control, int x, int y) = 0;
};

// How test failures print what was shown.
void PrintTo(const ShownFont& font, std::ostream* out);
void PrintTo(const ShownMenuEntry& entry, std::ostream* out);
void PrintTo(const ShownRect& rect, std::ostream* out);

// The probe of the back-end this test program is built with.
std::unique_ptr<BackendProbe> MakeBackendProbe();

}  // namespace kestrune::contract
