// The program's message boxes, as a small window of our own rather than
// MessageBoxW: that one sets its text in the system font, which on a Windows
// or Wine without Japanese fonts shows the game's Japanese messages as boxes.
#pragma once

#include "platform/win32/Win32Api.h"

#include <string>

namespace kestrune::win32 {

struct MessageBoxText {
  std::wstring caption;
  std::wstring text;
  bool error = false;  // an error box: the system's error icon beside the text
};

// Shows the box over owner and waits until OK, Enter, Esc or its close
// button. Meanwhile every window of the program is disabled, and the loop
// serves the program's other messages (timers included, as a desktop's modal
// box does). A quit asked for meanwhile closes the box and stays asked for.
void RunMessageBox(HWND owner, const MessageBoxText& box, HFONT font, int scale);

}  // namespace kestrune::win32
