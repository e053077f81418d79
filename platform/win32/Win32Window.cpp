// The main window: made, placed at its screen's DPI, shown, and its messages
// handed to the part of the window each concerns.
#include "platform/win32/Win32Window.h"

#include <stdexcept>
#include <string>

#include "controls/Bindings.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32ImageView.h"
#include "platform/win32/Win32LabelView.h"
#include "platform/win32/Win32WindowClass.h"

namespace kestrune::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"KestruneWindow";

// The window, hidden, at the form's size until its DPI places it.
HWND CreateFrame(const TForm& form) {
  // CS_DBLCLKS: the second press of a double click comes as its own message,
  // so it can be kept from firing a second time.
  const wchar_t* window_class = EnsureWindowClass({.name = kWindowClass, .style = CS_DBLCLKS, .program_icon = true});
  HWND window =
      CreateWindowExW(0, window_class, Wide(form.Caption).c_str(), kWindowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      form.ClientWidth, form.ClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr)
    throw std::runtime_error("cannot create the main window (error " + std::to_string(GetLastError()) + ")");
  return window;
}

}  // namespace

Win32Window::Win32Window(TForm& form, const FontCatalog& fonts)
    : form_(form),
      fonts_(fonts),
      background_(CreateSolidBrush(ToGdi(form.Color))),
      window_(CreateFrame(form)),
      menu_bar_(window_.Get(), form.Menu, fonts),
      zoom_(*this, form, menu_bar_),
      zoom_keys_(zoom_),
      pads_(window_.Get(), SystemPadReader()),
      timers_(window_.Get()),
      pointer_(window_.Get(), views_, zoom_) {
  SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  title_ = std::make_unique<Win32TitleView>(window_.Get(), form);
  MakeControls(form, *this);
  // Builds the menu too, in the font for the window's DPI.
  ApplyDpi(DpiOf(window_.Get()), nullptr);
  // Then the zoom kept from the last time, fitted to this screen.
  zoom_.Start();
}

Win32Window::~Win32Window() {
  StopTimers();
  timers_.Clear();
  views_.clear();
  title_.reset();
  memo_.reset();
  if (window_.Get() != nullptr) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

const std::string& Win32Window::Caption() const { return form_.Caption; }

Win32Window* Win32Window::FromHandle(HWND window) {
  wchar_t name[64] = {};
  if (window == nullptr || GetClassNameW(window, name, 64) == 0 || std::wstring(name) != kWindowClass) return nullptr;
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Window::Show() {
  ShowWindow(window_.Get(), SW_SHOWNORMAL);
  UpdateWindow(window_.Get());
  // The playfield has the keyboard from the start; without one, the memo.
  if (Playfield() != nullptr)
    FocusPlayfield();
  else
    FocusMemo();
  UpdatePadPolling();
}

void Win32Window::StopTimers() {
  timers_.StopAll();
  UpdatePadPolling();
}

void Win32Window::SetPadReader(PadSlotReader read) {
  pads_.SetReader(read);
  UpdatePadPolling();
}

void Win32Window::UpdatePadPolling() {
  HWND window = window_.Get();
  pads_.Update(!timers_.Stopped() && IsWindowVisible(window) && !IsIconic(window));
}

Win32ImageView* Win32Window::Playfield() const {
  for (const auto& view : views_)
    if (auto* image = dynamic_cast<Win32ImageView*>(view.get());
        image != nullptr && image->Image() != nullptr && image->Image()->HasKeyHandler())
      return image;
  return nullptr;
}

void Win32Window::FocusPlayfield() {
  memo_keeps_focus_ = false;
  SetFocus(window_.Get());
}

void Win32Window::FocusMemo() {
  if (memo_ != nullptr && memo_->Shown()) SetFocus(memo_->Hwnd());
}

void Win32Window::Invalidate(const RECT& layout_rect) {
  RECT r = Scaled(layout_rect, zoom_.Scale());
  OffsetRect(&r, zoom_.Origin().x, zoom_.Origin().y);
  InvalidateRect(window_.Get(), &r, FALSE);
}

void Win32Window::MakeImage(TImage& image) {
  ViewHost& host = *this;
  views_.push_back(std::make_unique<Win32ImageView>(host, image));
}

void Win32Window::MakeLabel(TLabel& label) {
  ViewHost& host = *this;
  views_.push_back(std::make_unique<Win32LabelView>(host, label));
}

void Win32Window::MakeMemo(TMemo& memo) {
  if (memo_ != nullptr) return;  // one memo is all a window of ours has
  memo_ = std::make_unique<Win32MemoView>(
      window_.Get(), memo,
      Win32MemoView::Window{
          .zoom_key = [this](HWND edit, UINT message, WPARAM w,
                             LPARAM l) { return zoom_keys_.OnKey(edit, message, w, l); },
          .playfield_key = [this](HWND edit, UINT message, WPARAM /*w*/,
                                  LPARAM l) { return OnMemoKey(edit, message, l); },
          .leave =
              [this] {
                if (Playfield() != nullptr) FocusPlayfield();
              },
          .focused = [this] { memo_keeps_focus_ = true; },
      });
}

void Win32Window::MakeTimer(TTimer& timer) { timers_.Make(timer); }

void Win32Window::ApplyDpi(int dpi, const RECT* place) {
  const int old_dpi = dpi_;
  dpi_ = dpi;
  zoom_.FollowDpi(old_dpi, place);
}

void Win32Window::RescaleContent() {
  const int scale = zoom_.Scale();
  // Windows measures owner-drawn items once: new items, measured anew.
  menu_bar_.Rebuild(scale, dpi_, zoom_.DrawsItsBar());
  for (const auto& view : views_)
    if (auto* label = dynamic_cast<Win32LabelView*>(view.get())) label->Rescale(fonts_, scale);
  if (memo_ != nullptr) memo_->Rescale(fonts_, scale, zoom_.Origin());
}

void Win32Window::PlaceWindowed(POINT at, SIZE client) {
  // The drawn bar, where there is one, is part of the client area; Windows'
  // own is part of the frame.
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(window_.Get(), GWL_EXSTYLE));
  SIZE outer = WindowSizeFor(client, kWindowedStyle, ex_style, dpi_, !menu_bar_.Drawn());
  SetWindowPos(window_.Get(), nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps, or a frame Windows draws otherwise than it said,
  // leaves another client size: correct by the difference.
  RECT got{};
  GetClientRect(window_.Get(), &got);
  if (got.right != client.cx || got.bottom != client.cy) {
    outer.cx += client.cx - got.right;
    outer.cy += client.cy - got.bottom;
    SetWindowPos(window_.Get(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  InvalidateRect(window_.Get(), nullptr, FALSE);
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  // Nothing may unwind through Windows' own frames: whatever escapes is
  // shown in the error box, and the loop goes on.
  try {
    return self->HandleMessage(message, w, l);
  } catch (...) {
    Application->HandleException();
    return 0;
  }
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_MOUSEMOVE: pointer_.OnMove(w, l); return 0;
    case WM_LBUTTONDOWN: OnLeftDown(l, false); return 0;
    case WM_LBUTTONDBLCLK: OnLeftDown(l, true); return 0;
    case WM_LBUTTONUP: pointer_.OnRelease(l); return 0;
    case WM_CAPTURECHANGED: pointer_.OnCaptureChanged(reinterpret_cast<HWND>(l)); return 0;
    case WM_COMMAND: menu_bar_.OnCommand(w); return 0;
    case WM_MEASUREITEM:
      if (reinterpret_cast<MEASUREITEMSTRUCT*>(l)->CtlType != ODT_MENU) break;
      menu_bar_.OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(l));
      return TRUE;
    case WM_DRAWITEM:
      if (reinterpret_cast<DRAWITEMSTRUCT*>(l)->CtlType != ODT_MENU) break;
      menu_bar_.OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
      return TRUE;
    case WM_TIMER: OnTimer(w); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (zoom_keys_.OnKey(window_.Get(), message, w, l) || OnKey(w, l, message == WM_KEYDOWN)) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt+Enter; then Windows' own handling too, which forgets the Alt
      // pressed before it, so that letting go of Alt opens no menu.
      if (zoom_keys_.OnKey(window_.Get(), message, w, l)) break;
      // The Controls window takes F10 and Alt's chords as any key (and says
      // they are the window's), bar Alt+F4, which still closes the game.
      if (controls_window_open_ && w != VK_F4 && OnKey(w, l, true)) return 0;
      break;
    case WM_SYSKEYUP:
      // A key let go while Alt was held comes as a system key: the playfield
      // sees it go up, and the menu still gets Alt and F10.
      if (!zoom_keys_.OnKey(window_.Get(), message, w, l)) OnKey(w, l, false);
      break;
    case WM_SYSCOMMAND:
      if (OnSysCommand(w, l)) return 0;
      break;
    case WM_CHAR: return 0;  // the playfield's keys type nothing and beep at nothing
    case WM_ENTERMENULOOP: OnEnterMenuLoop(); break;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_SIZE: OnSize(w); return 0;
    case WM_DEVICECHANGE: pads_.DevicesChanged(); break;
    case WM_CTLCOLOREDIT:
      if (memo_ != nullptr && reinterpret_cast<HWND>(l) == memo_->Hwnd())
        return memo_->OnColors(reinterpret_cast<WinHDC>(w));
      break;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DPICHANGED: ApplyDpi(HIWORD(w), reinterpret_cast<const RECT*>(l)); return 0;
    default: break;
  }
  return DefWindowProcW(window_.Get(), message, w, l);
}

void Win32Window::OnPaint() {
  PAINTSTRUCT ps;
  WinHDC screen = BeginPaint(window_.Get(), &ps);
  RECT client{};
  GetClientRect(window_.Get(), &client);
  // Painted off screen first and copied in one go: no flicker of the
  // background between frames.
  WinHDC buffer = paint_buffer_.Prepare(screen, {client.right, client.bottom});
  FillRect(buffer, &ps.rcPaint, background_.Get());
  menu_bar_.PaintDrawn(buffer);
  // The views draw in the layout's place, wherever it is in the client area.
  const POINT origin = zoom_.Origin();
  POINT before{};
  SetViewportOrgEx(buffer, origin.x, origin.y, &before);
  for (const auto& view : views_) view->Paint(buffer, zoom_.Scale());
  SetViewportOrgEx(buffer, before.x, before.y, nullptr);
  BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, buffer, ps.rcPaint.left, ps.rcPaint.top, kGdiSrcCopy);
  EndPaint(window_.Get(), &ps);
}

void Win32Window::OnLeftDown(LPARAM l, bool second_of_double) {
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (menu_bar_.OnPress(at)) return;
  Win32ImageView* view = pointer_.ImageAt(at);
  if (view == nullptr) return;
  if (view == Playfield()) FocusPlayfield();
  pointer_.Press(*view, second_of_double);
}

void Win32Window::OnTimer(WPARAM w) {
  if (PadPolling::IsPollTimer(w))
    OnPadTimer();
  else
    timers_.Tick(w);
}

bool Win32Window::OnKey(WPARAM w, LPARAM l, bool down) {
  if (down && w == VK_TAB && !controls_window_open_ && memo_ != nullptr && memo_->Shown()) {
    FocusMemo();
    return true;
  }
  Win32ImageView* playfield = Playfield();
  if (playfield == nullptr) return false;
  return SendPlayfieldKey(*playfield->Image(), l, down);
}

bool Win32Window::OnMemoKey(HWND memo, UINT message, LPARAM l) {
  Win32ImageView* playfield = Playfield();
  if (playfield == nullptr) return false;
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (!controls_window_open_ && !(down && KeyPlaceOfMessage(l) == controls::kControlsWindowKey)) return false;
  if (message == WM_SYSKEYDOWN && (l & kAltHeldBit) != 0 && KeyPlaceOfMessage(l) == controls::KeyPlace::F4)
    return false;  // Alt+F4 still closes the game
  SendPlayfieldKey(*playfield->Image(), l, down);
  // Nothing typed into the memo.
  DropTypedCharacters(memo);
  return true;
}

void Win32Window::TakeKeyboardBack() {
  SetForegroundWindow(window_.Get());
  SetActiveWindow(window_.Get());
  // To the memo where the memo had it last, else to the playfield.
  if (memo_keeps_focus_ && memo_ != nullptr && memo_->Shown())
    FocusMemo();
  else
    SetFocus(window_.Get());
}

bool Win32Window::OnSysCommand(WPARAM w, LPARAM l) {
  // Alt or F10 in full screen: the drawn bar's first menu.
  return (w & 0xFFF0) == SC_KEYMENU && menu_bar_.OnKeyMenu(l);
}

void Win32Window::OnEnterMenuLoop() {
  // The menu takes the keys, their releases too: none may stay held.
  if (Win32ImageView* playfield = Playfield(); playfield != nullptr && GetFocus() == window_.Get()) {
    TImage* image = playfield->Image();
    Application->Dispatch([image] { image->Exit(); });
  }
}

void Win32Window::OnKillFocus() {
  if (Win32ImageView* playfield = Playfield()) {
    TImage* image = playfield->Image();
    Application->Dispatch([image] { image->Exit(); });
  }
}

void Win32Window::OnSetFocus() {
  // Activated again: the keyboard goes back to where it was.
  if (memo_keeps_focus_ || Playfield() == nullptr) FocusMemo();
}

void Win32Window::OnSize(WPARAM w) {
  if (w != SIZE_MINIMIZED && w != SIZE_RESTORED && w != SIZE_MAXIMIZED) return;
  const bool minimised = w == SIZE_MINIMIZED;
  TForm* form = &form_;
  Application->Dispatch([form, minimised] { form->SetMinimised(minimised); });
  UpdatePadPolling();
}

void Win32Window::OnClose() {
  // The close button is Close: for the main window it ends the program.
  TForm* form = &form_;
  Application->Dispatch([form] { form->Close(); });
}

void Win32Window::OnPadTimer() {
  const controls::PadState& state = pads_.Poll();
  for (const auto& view : views_)
    if (auto* image = dynamic_cast<Win32ImageView*>(view.get());
        image != nullptr && image->Image() != nullptr && image->Image()->HasKeyHandler()) {
      TImage* taker = image->Image();
      Application->Dispatch([taker, &state] { taker->PadRead(state); });
    }
}

}  // namespace kestrune::win32
