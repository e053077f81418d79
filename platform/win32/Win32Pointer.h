// The mouse over the main window: moves and clicks on its images, in each
// image's own pixels.
#pragma once

#include "platform/win32/Win32Api.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/ClickRule.h"
#include "platform/win32/Win32Views.h"

namespace kestrune::win32 {

class Win32ImageView;
class Win32Zoom;

class Win32Pointer {
 public:
  // views: the window's, in stacking order, bottom first; zoom: where they show.
  Win32Pointer(HWND window, const std::vector<std::unique_ptr<View>>& views, const Win32Zoom& zoom)
      : window_(window), views_(views), zoom_(zoom) {}

  void OnMove(WPARAM w, LPARAM l);
  // The topmost visible image under a point of the client area, or none.
  Win32ImageView* ImageAt(POINT client) const;
  // The left button went down on view, the second press of a double click or
  // not: view has the mouse until it comes up.
  void Press(const Win32ImageView& view, bool second_of_double);
  void OnRelease(LPARAM l);
  // The capture went to taker: unless it is the window, no click, no more
  // moves from outside.
  void OnCaptureChanged(HWND taker);

 private:
  // The image among the views by its index, which names it to the click
  // rule; the index of one; none where it is no image of ours.
  Win32ImageView* ImageOf(std::optional<int> index) const;
  std::optional<int> IndexOf(const Win32ImageView* view) const;
  // A point of the client area in an image's own pixels: whole pixels,
  // rounding down, so outside it (while dragging) may be negative.
  POINT ImagePixel(const Win32ImageView& view, POINT client) const;

  HWND window_;
  const std::vector<std::unique_ptr<View>>& views_;
  const Win32Zoom& zoom_;
  ClickRule clicks_;
};

}  // namespace kestrune::win32
