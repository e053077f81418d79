// <windows.h> (and the few other Windows headers the back-end uses) for the
// back-end's files, without the names that clash with the drawing layer and
// the components, which name the same classic things in their own way:
// - HDC, a GDI device context, is WinHDC here: the drawing layer's HDC is its
//   own surface;
// - SRCCOPY and the other raster operations are the drawing layer's; GDI's
//   copy is kGdiSrcCopy;
// - MessageBox (a method of the back-end), MB_OK, IDOK and HELP_CONTENTS (the
//   application object's constants, with the same values), RGB and GetRValue
//   and friends (colours, red in the high byte here, in the low one for GDI).
// Include it before any of the project's headers, and no Windows header after it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#define HDC WinHDC
// <windows.h> comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <windowsx.h>
#include <richedit.h>
#include <timeapi.h>
#include <xinput.h>
// clang-format on
#undef HDC

#undef SRCCOPY
#undef SRCAND
#undef SRCPAINT
#undef DSTINVERT

#undef MessageBox
#undef MB_OK
#undef IDOK
#undef HELP_CONTENTS
#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
#undef CreateWindow
#undef DrawText

#include <cstdint>
#include <string>

namespace kestrune::win32 {

constexpr DWORD kGdiSrcCopy = 0x00CC0020;

// The game's text is UTF-8 throughout; Windows' wide calls take UTF-16.
// Invalid UTF-8 becomes U+FFFD rather than vanishing.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// A GDI colour (0x00BBGGRR) from one of ours (0xRRGGBB).
constexpr COLORREF GdiColor(std::uint32_t rgb) {
  return static_cast<COLORREF>(((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu));
}

}  // namespace kestrune::win32
