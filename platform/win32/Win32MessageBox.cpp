// The message box window and its modal loop.
#include "platform/win32/Win32MessageBox.h"

#include <algorithm>
#include <vector>

#include "platform/win32/Win32WindowClass.h"

namespace kestrune::win32 {

namespace {

constexpr wchar_t kBoxClass[] = L"KestruneMessageBox";
constexpr int kOkId = 1;      // Windows' IDOK: what Enter sends
constexpr int kCancelId = 2;  // Windows' IDCANCEL: what Esc sends

struct BoxState {
  bool done = false;
};

LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if ((LOWORD(w) == kOkId || LOWORD(w) == kCancelId) && state != nullptr) state->done = true;
      return 0;
    case WM_CLOSE:
      if (state != nullptr) state->done = true;
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<WinHDC>(w), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default: return DefWindowProcW(window, message, w, l);
  }
}

BOOL CALLBACK CollectEnabled(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

void RunMessageBox(HWND owner, const MessageBoxText& box, HFONT font, int scale) {
  const wchar_t* box_class =
      EnsureWindowClass({.name = kBoxClass, .procedure = BoxProcedure, .background = GetSysColorBrush(COLOR_BTNFACE)});
  const int margin = 14 * scale, gap = 10 * scale;
  const SIZE button{80 * scale, 26 * scale};
  const int icon = box.error ? GetSystemMetrics(SM_CXICON) : 0;

  // The text's size, wrapped at a readable width.
  RECT text{0, 0, 360 * scale, 0};
  {
    WinHDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
  }
  const int text_left = margin + (icon > 0 ? icon + gap : 0);
  const int body = std::max<int>(text.bottom, icon);
  const SIZE client{std::max<int>(text_left + text.right + margin, button.cx + 2 * margin),
                    margin + body + gap + button.cy + margin};

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD ex_style = WS_EX_DLGMODALFRAME;
  RECT outer{0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&outer, style, FALSE, ex_style);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // Centred over the window it belongs to.
  RECT over{};
  if (owner == nullptr || !GetWindowRect(owner, &over))
    over = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const int x = over.left + (over.right - over.left - width) / 2, y = over.top + (over.bottom - over.top - height) / 2;

  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND window = CreateWindowExW(ex_style, box_class, box.caption.c_str(), style, x, y, width, height, owner, nullptr,
                                instance, nullptr);
  if (window == nullptr) return;
  BoxState state;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  if (icon > 0) {
    HWND picture = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin, icon, icon,
                                   window, nullptr, instance, nullptr);
    SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(32513))),
                 0);  // IDI_HAND
  }
  HWND label =
      CreateWindowExW(0, L"STATIC", box.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, text_left,
                      margin + (body - text.bottom) / 2, text.right, text.bottom, window, nullptr, instance, nullptr);
  HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            (client.cx - button.cx) / 2, client.cy - margin - button.cy, button.cx, button.cy, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOkId)), instance, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  // Modal: every window of ours takes no input until the box is closed.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
  disabled.erase(std::remove(disabled.begin(), disabled.end(), window), disabled.end());
  for (HWND w : disabled) EnableWindow(w, FALSE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(ok);

  bool quit = false;
  WPARAM quit_code = 0;
  MSG msg;
  while (!state.done) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      quit = true;
      quit_code = msg.wParam;
      break;
    }
    if (got == -1) break;
    if (!IsDialogMessageW(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Enabled again before the box goes, so the activation returns to them.
  for (HWND w : disabled)
    if (IsWindow(w)) EnableWindow(w, TRUE);
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
}

}  // namespace kestrune::win32
