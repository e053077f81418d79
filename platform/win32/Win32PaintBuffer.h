// The main window's off-screen picture: every paint is drawn into it and
// copied to the screen in one go, so no background shows between frames.
#pragma once

#include "platform/win32/Win32Api.h"

#include <memory>
#include <optional>

#include "platform/win32/Win32Handles.h"

namespace kestrune::win32 {

// One bitmap the size of the client area, and a memory device context that
// holds it, kept from paint to paint: made again only when the size changes
// (a new DPI), not at every frame.
class PaintBuffer {
 public:
  // The context to paint into, with a bitmap of size compatible with screen,
  // in the drawing state a fresh context has. What the last paint left in the
  // bitmap stays there.
  WinHDC Prepare(WinHDC screen, SIZE size);

 private:
  // Declared in this order so that they go in the reverse one: the bitmap is
  // taken out of the context, the context deleted, then the bitmap.
  Bitmap bitmap_;
  std::unique_ptr<MemoryDc> dc_;
  std::optional<Selected> selected_;
  SIZE size_{};
};

}  // namespace kestrune::win32
