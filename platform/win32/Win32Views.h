// What every view of the main window is: something painted in the client
// area, told by the window it shows in where its changes go.
#pragma once

#include "platform/win32/Win32Api.h"

#include "platform/drawing/Color.h"

namespace kestrune::win32 {

// What a view asks of the window it shows in.
class ViewHost {
 public:
  // Part of the client area, in layout pixels, shows something new.
  virtual void Invalidate(const RECT& layout_rect) = 0;
  // The window, for a device context to measure text in.
  virtual HWND Hwnd() const = 0;

 protected:
  ~ViewHost() = default;
};

// Something painted in the client area, in stacking order.
class View {
 public:
  virtual ~View() = default;
  virtual void Paint(WinHDC dc, int scale) const = 0;
};

// A colour of the layout; a system colour (clWindow) as Windows has it now.
COLORREF ToGdi(TColor color);

// A rectangle of layout pixels in screen pixels at scale.
RECT Scaled(const RECT& r, int scale);

}  // namespace kestrune::win32
