// The pads as the browser's Gamepad API shows them, as the game's one merged
// pad reading (controls/Gamepad.h): which pads are read, what their buttons
// and stick are, and which readings reach the game.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Gamepad.h"

namespace kestrune::web {

// One pad as the page hands it over each frame.
struct BrowserPad {
  std::string mapping;        // Gamepad.mapping: "standard", or "" where the browser knows no layout
  std::vector<bool> pressed;  // Gamepad.buttons[i].pressed, by the browser's index
  std::vector<double> axes;   // Gamepad.axes, each -1 to 1
};

// Only a pad with the standard mapping says which button is which.
bool IsReadable(std::string_view mapping);

// A readable pad's buttons and left stick; a pad left alone reads as at rest.
controls::PadState PadStateOf(const BrowserPad& pad);

// The pads of one frame collected as the page hands them over, one call at a
// time, and merged into the reading the game is told of.
class WebPads {
 public:
  // Where a pad left alone is told of: the console.
  explicit WebPads(std::function<void(const std::string&)> tell_console);

  // A pad is plugged in (or was there when the page began): true when it is
  // read. A pad left alone is told of once, by its slot and name.
  bool Plugged(int index, std::string_view id, std::string_view mapping);

  // A new frame's reading begins; then each pad, each of its buttons and axes in order.
  void Begin();
  void AddPad(std::string_view mapping);
  void AddButton(bool pressed);
  void AddAxis(double value);
  // The frame's pads merged, when the game is to be told: the first reading,
  // one that differs from the last told, or any while a stick is tilted (the
  // gun slides on while it stays so).
  std::optional<controls::PadState> End();
  // The next frame's reading is told whatever it is: one who starts to
  // listen (the Controls window as it opens) needs it to tell a press from
  // a button already held.
  void TellNextReading() { last_told_.reset(); }

 private:
  std::function<void(const std::string&)> tell_console_;
  std::vector<std::string> told_of_;  // "index id" of each pad left alone that was told of
  std::vector<BrowserPad> frame_;
  std::optional<controls::PadState> last_told_;
};

}  // namespace kestrune::web
