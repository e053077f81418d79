// Screen density: per-monitor awareness, and the whole-number scale of the window.
#pragma once

#include "platform/win32/Win32Api.h"

namespace kestrune::win32 {

// Asks for Per-Monitor v2 awareness, which the manifest asks for too; where
// the manifest already did, or Windows is older, this changes nothing.
void BecomeDpiAware();

// The window's DPI (96 where Windows cannot say).
int DpiOf(HWND window);

// How many screen pixels each pixel of the layout takes: round(dpi / 96), at
// least 1, halves up, so every playfield pixel is a square block.
constexpr int WholeScale(int dpi) { return dpi < 96 ? 1 : (dpi + 48) / 96; }

// The outer size of a window with that client size and style, and a menu bar
// of one line where asked.
SIZE WindowSizeFor(SIZE client, DWORD style, DWORD ex_style, int dpi, bool menu = true);

}  // namespace kestrune::win32
