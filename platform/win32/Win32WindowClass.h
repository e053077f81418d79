// The window classes of our own windows, registered once each: what they
// share is said here, what sets one apart is asked for by name.
#pragma once

#include "platform/win32/Win32Api.h"

namespace kestrune::win32 {

struct WindowClass {
  const wchar_t* name = nullptr;
  // Windows that take over their procedure once made (by GWLP_WNDPROC, with
  // their object at hand) keep the default one here.
  WNDPROC procedure = DefWindowProcW;
  UINT style = 0;
  // None: the window paints its whole client area itself.
  HBRUSH background = nullptr;
  // The program's icon (IDI_KESTRUNE) in the caption and the task bar.
  bool program_icon = false;
};

// Registers the class the first time a window of it is about to be made;
// later calls find it registered and leave it as it is. Returns its name, for
// CreateWindowExW. A class that cannot be registered shows when the window
// cannot be made.
const wchar_t* EnsureWindowClass(const WindowClass& window_class);

}  // namespace kestrune::win32
