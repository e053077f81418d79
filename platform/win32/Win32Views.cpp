// The colour and rectangle conversions every view of the main window uses.
#include "platform/win32/Win32Views.h"

#include "platform/drawing/Color.h"

namespace kestrune::win32 {

COLORREF ToGdi(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return GdiColor(color);
}

RECT Scaled(const RECT& r, int scale) { return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale}; }

}  // namespace kestrune::win32
