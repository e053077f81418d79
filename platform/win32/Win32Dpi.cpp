// The DPI functions of Windows 10 are looked up at run time: the program then
// still starts where one of them is missing, at 96 DPI.
#include "platform/win32/Win32Dpi.h"

#include "platform/win32/Win32Handles.h"

namespace kestrune::win32 {

namespace {

// GetModuleHandleW finds user32.dll only if the process has it loaded already, and takes no
// reference, so nothing is freed later. A missing module or function gives null, and each caller
// checks for that before calling.
template <typename Function>
Function User32(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 == nullptr ? nullptr
                           : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  // Where Windows lacks this function, the process keeps whatever awareness the manifest gave it.
  if (const auto set = User32<SetContext>("SetProcessDpiAwarenessContext"))
    set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

int DpiOf(HWND window) {
  using GetDpi = UINT(WINAPI*)(HWND);
  if (const auto get = User32<GetDpi>("GetDpiForWindow")) {
    const UINT dpi = get(window);
    // A result of 0 means Windows could not tell, so the device context is read instead.
    if (dpi > 0) return static_cast<int>(dpi);
  }
  WindowDc dc(window);
  // A failed GetDC gives 0 here, which becomes 96.
  const int dpi = dc.Get() != nullptr ? GetDeviceCaps(dc.Get(), LOGPIXELSX) : 0;
  return dpi > 0 ? dpi : 96;
}

SIZE WindowSizeFor(SIZE client, DWORD style, DWORD ex_style, int dpi, bool menu) {
  RECT r{0, 0, client.cx, client.cy};
  using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  // Without the per-DPI function, the frame is measured at the system's DPI and dpi goes unused.
  if (const auto adjust = User32<Adjust>("AdjustWindowRectExForDpi"))
    adjust(&r, style, menu ? TRUE : FALSE, ex_style, static_cast<UINT>(dpi));
  else
    AdjustWindowRectEx(&r, style, menu ? TRUE : FALSE, ex_style);
  // The frame pushes left and top below 0, so the width is right minus left. For example, left -8
  // and right 648 give 656.
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace kestrune::win32
