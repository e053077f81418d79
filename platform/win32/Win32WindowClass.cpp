// Registering our window classes, once each.
#include "platform/win32/Win32WindowClass.h"

#include "platform/win32/ResourceIds.h"

namespace kestrune::win32 {

const wchar_t* EnsureWindowClass(const WindowClass& window_class) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Windows itself remembers what is registered: nothing of ours to keep.
  WNDCLASSEXW registered{};
  registered.cbSize = sizeof registered;
  if (GetClassInfoExW(instance, window_class.name, &registered)) return window_class.name;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = window_class.style;
  wc.lpfnWndProc = window_class.procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hIcon = window_class.program_icon ? LoadIconW(instance, MAKEINTRESOURCEW(IDI_KESTRUNE)) : nullptr;
  wc.hbrBackground = window_class.background;
  wc.lpszClassName = window_class.name;
  RegisterClassExW(&wc);
  return window_class.name;
}

}  // namespace kestrune::win32
