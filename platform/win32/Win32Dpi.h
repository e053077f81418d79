// Screen density: per-monitor awareness, a window's DPI, and its frame's size at a DPI.
#pragma once

#include "platform/win32/Win32Api.h"

namespace kestrune::win32 {

// Asks for Per-Monitor v2 awareness, which the manifest asks for too; where
// the manifest already did, or Windows is older, this changes nothing.
void BecomeDpiAware();

// The window's DPI (96 where Windows cannot say).
int DpiOf(HWND window);

// The outer size of a window with that client size and style, and a menu bar
// of one line where asked.
SIZE WindowSizeFor(SIZE client, DWORD style, DWORD ex_style, int dpi, bool menu = true);

}  // namespace kestrune::win32
