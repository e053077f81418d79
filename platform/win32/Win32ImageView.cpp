// Painting a TImage's picture into the window, whole blocks, no smoothing.
#include "platform/win32/Win32ImageView.h"

#include <algorithm>

#include "platform/Form.h"

namespace kestrune::win32 {

RECT Win32ImageView::Box() const {
  if (component() != nullptr)
    box_ = {component()->Left, component()->Top, component()->Left + component()->Width,
            component()->Top + component()->Height};
  return box_;
}

void Win32ImageView::Paint(WinHDC dc, int scale) const {
  // Before its first picture the image paints nothing: the window's colour shows.
  if (!Visible() || !component()->Picture().HasBitmap()) return;
  const Surface& pixels = component()->Picture().Bitmap().Pixels();
  if (pixels.IsEmpty()) return;
  static_assert(drawing::kPixelOrder == drawing::PixelOrder::kXrgb, "a 32-bit DIB's pixel words are 0x00RRGGBB");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.Stride() / 4;
  info.bmiHeader.biHeight = -pixels.Height();  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Whole-number scale, each pixel a square block: no smoothing.
  SetStretchBltMode(dc, COLORONCOLOR);
  const int w = std::min(pixels.Width(), component()->Width), h = std::min(pixels.Height(), component()->Height);
  StretchDIBits(dc, component()->Left * scale, component()->Top * scale, w * scale, h * scale, 0, 0, w, h,
                pixels.Bits(), &info, DIB_RGB_COLORS, kGdiSrcCopy);
}

}  // namespace kestrune::win32
