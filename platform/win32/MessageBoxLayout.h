// Where the parts of a message box go: plain arithmetic from the sizes
// Windows measured, with no Windows call, so it is built and tested natively.
#pragma once

#include "platform/drawing/Types.h"

namespace kestrune::win32 {

// What the layout needs from Windows, in screen pixels.
struct MessageBoxMeasures {
  int scale = 1;  // screen pixels per layout pixel
  // The text as drawn wrapped at MessageBoxWrapWidth: its widest line (wider
  // than that width only where one word is) and all its lines' height.
  int text_width = 0;
  int text_height = 0;
  int icon = 0;  // the error icon's side; 0 for a box without one
  // The window's rectangle around an empty client area at (0, 0), as
  // AdjustWindowRectEx gives it: the caption and borders on each side.
  TRect frame;
  TRect over;    // what the box is centred over: its owner, or the screen
  TRect screen;  // the work area the box has to stay within
};

// The box's parts: the window on the screen (frame included); the icon, the
// text and the OK button in its client area. Rectangles leave out their right
// and bottom edges; the icon's is empty in a box without one.
struct MessageBoxLayout {
  TRect window;
  TRect client;
  TRect icon;
  TRect text;
  TRect button;
};

// The width the text is wrapped at: a comfortable reading width, or less
// where the screen has no room for it.
int MessageBoxWrapWidth(const MessageBoxMeasures& measures);

// The text beside the icon, the button centred below both, the window
// centred over measures.over and moved only as far as it must to lie on the
// screen. A text the screen cannot hold (a word too long for it, or too many
// lines) is cut to the room there is: the button always shows.
MessageBoxLayout LayOutMessageBox(const MessageBoxMeasures& measures);

}  // namespace kestrune::win32
