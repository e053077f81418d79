// The message box: measured by Windows, laid out by MessageBoxLayout, made,
// and run in a modal loop of its own.
#include "platform/win32/Win32MessageBox.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/win32/MessageBoxLayout.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32WindowClass.h"

namespace kestrune::win32 {

namespace {

constexpr wchar_t kBoxClass[] = L"KestruneMessageBox";
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kBoxExStyle = WS_EX_DLGMODALFRAME;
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

TRect FromRect(const RECT& r) { return Rect(r.left, r.top, r.right, r.bottom); }

// What the layout needs from Windows: the frame the box's style adds, the
// window it goes over and the screen that window is on, and the text's size
// in the box's font, wrapped where the label will wrap it.
MessageBoxMeasures Measure(HWND owner, const MessageBoxText& box, HFONT font, int scale) {
  MessageBoxMeasures measures;
  measures.scale = scale;
  measures.icon = box.error ? GetSystemMetrics(SM_CXICON) : 0;
  RECT frame{};
  AdjustWindowRectEx(&frame, kBoxStyle, FALSE, kBoxExStyle);
  measures.frame = FromRect(frame);
  const RECT primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT over{};
  if (owner == nullptr || !GetWindowRect(owner, &over)) over = primary;
  measures.over = FromRect(over);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const bool found = GetMonitorInfoW(MonitorFromRect(&over, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE;
  measures.screen = FromRect(found ? monitor.rcWork : primary);

  RECT text{0, 0, MessageBoxWrapWidth(measures), 0};
  const WindowDc screen(nullptr);
  const Selected in_font(screen.Get(), font);
  DrawTextW(screen.Get(), box.text.c_str(), static_cast<int>(box.text.size()), &text,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  measures.text_width = text.right;
  measures.text_height = text.bottom;
  return measures;
}

// The box's window, hidden, with its icon, text and OK button where the
// layout puts them; none where Windows cannot make it.
HWND CreateBox(HWND owner, const MessageBoxText& box, HFONT font, const MessageBoxLayout& layout) {
  const wchar_t* box_class =
      EnsureWindowClass({.name = kBoxClass, .procedure = BoxProcedure, .background = GetSysColorBrush(COLOR_BTNFACE)});
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const TRect& outer = layout.window;
  HWND window = CreateWindowExW(kBoxExStyle, box_class, box.caption.c_str(), kBoxStyle, outer.Left, outer.Top,
                                outer.Right - outer.Left, outer.Bottom - outer.Top, owner, nullptr, instance, nullptr);
  if (window == nullptr) return nullptr;
  const auto add = [window, instance](const wchar_t* control_class, const wchar_t* text, DWORD style, const TRect& r,
                                      int id) {
    return CreateWindowExW(0, control_class, text, WS_CHILD | WS_VISIBLE | style, r.Left, r.Top, r.Right - r.Left,
                           r.Bottom - r.Top, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           nullptr);
  };
  if (layout.icon.Right > layout.icon.Left) {
    HWND picture = add(L"STATIC", nullptr, SS_ICON, layout.icon, 0);
    SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(32513))),
                 0);  // IDI_HAND
  }
  HWND label = add(L"STATIC", box.text.c_str(), SS_LEFT | SS_NOPREFIX, layout.text, 0);
  HWND ok = add(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, layout.button, kOkId);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

BOOL CALLBACK CollectEnabled(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Modal: every other window of ours takes no input while this lives, and is
// enabled again when it goes.
class OthersDisabled {
 public:
  explicit OthersDisabled(HWND box) {
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&disabled_));
    disabled_.erase(std::remove(disabled_.begin(), disabled_.end(), box), disabled_.end());
    for (HWND window : disabled_) EnableWindow(window, FALSE);
  }
  ~OthersDisabled() {
    for (HWND window : disabled_)
      if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  OthersDisabled(const OthersDisabled&) = delete;
  OthersDisabled& operator=(const OthersDisabled&) = delete;

 private:
  std::vector<HWND> disabled_;
};

// Serves the thread's messages, the box's keys as a dialog's, until the box
// is done; a quit asked for meanwhile ends it too, and its exit code comes back.
std::optional<WPARAM> ServeUntilDone(HWND box, const BoxState& state) {
  MSG msg;
  while (!state.done) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return msg.wParam;
    if (got == -1) break;
    if (!IsDialogMessageW(box, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return std::nullopt;
}

}  // namespace

void RunMessageBox(HWND owner, const MessageBoxText& box, HFONT font, int scale) {
  const MessageBoxLayout layout = LayOutMessageBox(Measure(owner, box, font, scale));
  WindowHandle window(CreateBox(owner, box, font, layout));
  if (window.Get() == nullptr) return;
  BoxState state;
  SetWindowLongPtrW(window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  std::optional<WPARAM> quit;
  {
    // The others are enabled again before the box goes, so the activation
    // returns to them.
    const OthersDisabled modal(window.Get());
    ShowWindow(window.Get(), SW_SHOW);
    SetForegroundWindow(window.Get());
    SetFocus(GetDlgItem(window.Get(), kOkId));
    quit = ServeUntilDone(window.Get(), state);
  }
  SetWindowLongPtrW(window.Get(), GWLP_USERDATA, 0);
  window.Reset();
  if (quit) PostQuitMessage(static_cast<int>(*quit));
}

}  // namespace kestrune::win32
