// The main window and the views of its controls.
#include "platform/win32/Win32Window.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Views.h"
#include "platform/win32/Win32WindowClass.h"
#include "platform/win32/ZoomSettingsFile.h"

namespace kestrune::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"KestruneWindow";
constexpr UINT_PTR kFirstMenuId = 1000;
constexpr int kMemoId = 100;
constexpr int kMenuPoints = 9;
// The pads' timer, apart from the TTimers' ids (1 up); about a frame of a 60 Hz screen.
constexpr UINT_PTR kPadTimerId = 0x7AD;

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Full screen: no frame, no caption, and the menu bar drawn by the window.
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_CLIPCHILDREN;

MONITORINFO MonitorOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor;
}

ScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

TShiftState ShiftStateOf(WPARAM w) {
  struct Row {
    bool down;
    TShiftFlag flag;
  };
  const Row rows[] = {
      {(w & MK_SHIFT) != 0, TShiftFlag::Shift},   {GetKeyState(VK_MENU) < 0, TShiftFlag::Alt},
      {(w & MK_CONTROL) != 0, TShiftFlag::Ctrl},  {(w & MK_LBUTTON) != 0, TShiftFlag::Left},
      {(w & MK_RBUTTON) != 0, TShiftFlag::Right}, {(w & MK_MBUTTON) != 0, TShiftFlag::Middle},
  };
  TShiftState shift;
  for (const Row& row : rows)
    if (row.down) shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(row.flag));
  return shift;
}

// The modifiers held as a key goes down or up.
TShiftState KeyShiftState() {
  TShiftState shift;
  for (const auto& [key, flag] : {std::pair{VK_SHIFT, TShiftFlag::Shift}, std::pair{VK_MENU, TShiftFlag::Alt},
                                  std::pair{VK_CONTROL, TShiftFlag::Ctrl}})
    if (GetKeyState(key) < 0) shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(flag));
  return shift;
}

}  // namespace

Win32Window::Win32Window(TForm& form, const FontCatalog& fonts) : form_(form), fonts_(fonts), pads_(SystemPadReader()) {
  // CS_DBLCLKS: the second press of a double click comes as its own message,
  // so it can be kept from firing a second time.
  const wchar_t* window_class = EnsureWindowClass({.name = kWindowClass, .style = CS_DBLCLKS, .program_icon = true});
  background_.Reset(CreateSolidBrush(ToGdi(form.Color)));
  HWND window =
      CreateWindowExW(0, window_class, Wide(form.Caption).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      form.ClientWidth, form.ClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr)
    throw std::runtime_error("cannot create the main window (error " + std::to_string(GetLastError()) + ")");
  window_.Reset(window);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  title_ = std::make_unique<FormView>(window, form);
  MakeControls(form, *this);
  // Builds the menu too, in the font for the window's DPI.
  ApplyDpi(DpiOf(window), nullptr);
  // Then the zoom kept from the last time, fitted to this screen.
  settings_path_ = ZoomSettingsPath();
  std::string line;
  const WindowZoom start = ZoomAtStart(settings_path_, WholeScale(dpi_), LargestStep(), line);
  if (!line.empty()) std::fprintf(stderr, "kestrune: %s\n", line.c_str());
  SetZoom(start);
}

Win32Window::~Win32Window() {
  StopTimers();
  timers_.clear();
  views_.clear();
  title_.reset();
  if (memo_ != nullptr && memo_procedure_ != nullptr) {
    SetWindowLongPtrW(memo_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(memo_procedure_));
    SetWindowLongPtrW(memo_, GWLP_USERDATA, 0);
  }
  if (window_.Get() != nullptr) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
  // In full screen the bar's menu is not the window's, which would destroy it.
  if (menu_ != nullptr && GetMenu(window_.Get()) != menu_) DestroyMenu(menu_);
}

const std::string& Win32Window::Caption() const { return form_.Caption; }

Win32Window* Win32Window::FromHandle(HWND window) {
  wchar_t name[64] = {};
  if (window == nullptr || GetClassNameW(window, name, 64) == 0 || std::wstring(name) != kWindowClass) return nullptr;
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

const std::wstring* Win32Window::MenuCaption(ULONG_PTR item_data) const {
  if (item_data == 0 || item_data > menu_texts_.size()) return nullptr;
  return &menu_texts_[item_data - 1].text;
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
  for (const auto& timer : timers_) timer->Stop();
  timers_stopped_ = true;
  UpdatePadPolling();
}

void Win32Window::SetPadReader(PadSlotReader read) {
  pads_.SetReader(read);
  UpdatePadPolling();
}

void Win32Window::UpdatePadPolling() {
  HWND window = window_.Get();
  const bool poll = pads_.Available() && !timers_stopped_ && IsWindowVisible(window) && !IsIconic(window);
  if (poll == polling_pads_) return;
  polling_pads_ = poll;
  if (poll)
    SetTimer(window, kPadTimerId, controls::kPadPollInterval, nullptr);
  else
    KillTimer(window, kPadTimerId);
}

Win32Window::ImageView* Win32Window::Playfield() const {
  for (const auto& view : views_)
    if (auto* image = dynamic_cast<ImageView*>(view.get());
        image != nullptr && image->Image() != nullptr && image->Image()->HasKeyHandler())
      return image;
  return nullptr;
}

void Win32Window::FocusPlayfield() {
  memo_keeps_focus_ = false;
  SetFocus(window_.Get());
}

void Win32Window::FocusMemo() {
  if (memo_ != nullptr && IsWindowVisible(memo_)) SetFocus(memo_);
}

void Win32Window::Invalidate(const RECT& layout_rect) {
  RECT r = Scaled(layout_rect, scale_);
  OffsetRect(&r, origin_.x, origin_.y);
  InvalidateRect(window_.Get(), &r, FALSE);
}

RECT Win32Window::LayoutArea() const {
  return {origin_.x, origin_.y, origin_.x + form_.ClientWidth * scale_, origin_.y + form_.ClientHeight * scale_};
}

std::optional<RECT> Win32Window::DrawnBar() const {
  if (!drawn_bar_.Shown()) return std::nullopt;
  return drawn_bar_.Bar();
}

void Win32Window::BuildMenu() {
  if (form_.Menu == nullptr) return;
  // Owner-drawn, so the captions are set in our font: the system's menu font
  // has no Japanese where Windows (or Wine) has no Japanese font of its own.
  HMENU old = menu_;
  menu_items_.clear();
  menu_texts_.clear();
  popups_.clear();
  menu_bar_ = CreateMenu();
  MakeMenu(*form_.Menu, *this);
  menu_ = menu_bar_;
  // The window owns the menu from here and destroys it with itself; where it
  // draws the bar itself, the menu waits.
  SetMenu(window_.Get(), DrawsItsBar() ? nullptr : menu_);
  menu_bar_ = nullptr;
  popups_.clear();
  if (old != nullptr) DestroyMenu(old);
}

const wchar_t* Win32Window::MenuTextData(const std::string& caption, bool on_bar) {
  menu_texts_.push_back({Wide(caption), on_bar});
  return reinterpret_cast<const wchar_t*>(static_cast<UINT_PTR>(menu_texts_.size()));
}

void Win32Window::AddMenuCommand(HMENU menu, TMenuItem& item) {
  const UINT_PTR id = kFirstMenuId + menu_items_.size();
  menu_items_.push_back(&item);
  AppendMenuW(menu, MF_OWNERDRAW, id, MenuTextData(item.Caption, menu == menu_bar_));
}

void Win32Window::AddCommand(int /*entry*/, TMenuItem& item) { AddMenuCommand(menu_bar_, item); }

void Win32Window::AddSubmenu(int entry, TMenuItem& item) {
  popups_.resize(static_cast<std::size_t>(entry) + 1, nullptr);
  HMENU popup = CreatePopupMenu();
  popups_[static_cast<std::size_t>(entry)] = popup;
  AppendMenuW(menu_bar_, MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(popup), MenuTextData(item.Caption, true));
}

void Win32Window::AddItem(int /*entry*/, int submenu, TMenuItem& item) {
  AddMenuCommand(popups_[static_cast<std::size_t>(submenu)], item);
}

void Win32Window::AddSeparator(int /*entry*/, int submenu) {
  AppendMenuW(popups_[static_cast<std::size_t>(submenu)], MF_SEPARATOR, 0, nullptr);
}

void Win32Window::OnMeasureMenuItem(MEASUREITEMSTRUCT& item) const {
  if (MenuCaption(item.itemData) == nullptr) return;
  const MenuText& text = menu_texts_[item.itemData - 1];
  WindowDc dc(window_.Get());
  const Selected font(dc.Get(), menu_font_.Get());
  SIZE extent{};
  GetTextExtentPoint32W(dc.Get(), text.text.c_str(), static_cast<int>(text.text.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  // Room either side on the bar; in a popup, Windows adds the check mark's.
  item.itemWidth = static_cast<UINT>(extent.cx + (text.on_bar ? 6 : 16) * scale_);
  item.itemHeight = static_cast<UINT>(metrics.tmHeight + 6 * scale_);
}

void Win32Window::OnDrawMenuItem(const DRAWITEMSTRUCT& item) const {
  if (MenuCaption(item.itemData) == nullptr) return;
  const MenuText& text = menu_texts_[item.itemData - 1];
  const bool selected = (item.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
  const bool grey = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  const Selected font(item.hDC, menu_font_.Get());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  RECT r = item.rcItem;
  r.left += (text.on_bar ? 3 : 16) * scale_;
  DrawTextW(item.hDC, text.text.c_str(), static_cast<int>(text.text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (text.on_bar ? DT_CENTER : DT_LEFT));
}

void Win32Window::MakeImage(TImage& image) { views_.push_back(std::make_unique<ImageView>(*this, image)); }

void Win32Window::MakeLabel(TLabel& label) { views_.push_back(std::make_unique<LabelView>(*this, label)); }

void Win32Window::MakeMemo(TMemo& memo) {
  if (memo_ != nullptr) return;  // one memo is all a window of ours has
  std::wstring text;
  for (std::size_t i = 0; i < memo.Lines.size(); ++i) text += (i == 0 ? L"" : L"\r\n") + Wide(memo.Lines[i]);
  // Without ES_AUTOHSCROLL the lines wrap at the memo's width.
  const DWORD style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                      (memo.WordWrap ? 0 : ES_AUTOHSCROLL) | (memo.Visible ? WS_VISIBLE : 0);
  memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), style, 0, 0, 0, 0, window_.Get(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMemoId)), GetModuleHandleW(nullptr), nullptr);
  memo_component_ = &memo;
  memo_background_.Reset(CreateSolidBrush(ToGdi(memo.Color)));
  if (memo_ == nullptr) return;
  SetWindowLongPtrW(memo_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  memo_procedure_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(memo_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MemoProcedure)));
}

LRESULT CALLBACK Win32Window::MemoProcedure(HWND memo, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(memo, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(memo, message, w, l);
  switch (message) {
    case WM_SYSKEYDOWN:
      // Alt+Enter, then the control's own handling (see Handle).
      self->OnZoomKey(memo, message, w, l);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (self->OnZoomKey(memo, message, w, l)) return 0;
      break;
    case WM_KEYDOWN:
      if (self->OnZoomKey(memo, message, w, l)) return 0;
      // Tab and Esc give the keyboard back to the playfield.
      if (w == VK_TAB || w == VK_ESCAPE) {
        if (self->Playfield() != nullptr) self->FocusPlayfield();
        return 0;
      }
      break;
    case WM_CHAR:
      // Their characters follow the key to the memo: no tab typed, no beep.
      if (w == L'\t' || w == 0x1B) return 0;
      break;
    case WM_SETFOCUS: self->memo_keeps_focus_ = true; break;
    default: break;
  }
  return CallWindowProcW(self->memo_procedure_, memo, message, w, l);
}

void Win32Window::MakeTimer(TTimer& timer) {
  timers_.push_back(std::make_unique<TimerView>(window_.Get(), timers_.size() + 1, timer));
}

void Win32Window::ApplyDpi(int dpi, const RECT* place) {
  const int screen_scale = dpi_ == 0 ? 0 : WholeScale(dpi_);
  dpi_ = dpi;
  // A window at its screen's own scale takes the new screen's; one zoomed on
  // purpose keeps its step, as far as it fits.
  if (screen_scale == 0 || zoom_.step == screen_scale) zoom_.step = WholeScale(dpi);
  if (zoom_.full_screen) return LayFullScreen();
  ShowStep(zoom_.step,
           place != nullptr ? POINT{place->left, place->top} : POINT{form_.Left * zoom_.step, form_.Top * zoom_.step});
}

void Win32Window::RescaleContent() {
  menu_font_ = fonts_.CreateUiFont(kMenuPoints, MenuDpi(scale_));
  // Windows measures owner-drawn items once: new items, measured anew.
  BuildMenu();
  for (const auto& view : views_)
    if (auto* label = dynamic_cast<LabelView*>(view.get())) label->Rescale(fonts_, scale_);
  if (memo_ != nullptr) {
    memo_font_ = fonts_.Create(memo_component_->Font, scale_);
    SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(memo_font_.Get()), TRUE);
    MoveWindow(memo_, origin_.x + memo_component_->Left * scale_, origin_.y + memo_component_->Top * scale_,
               memo_component_->Width * scale_, memo_component_->Height * scale_, TRUE);
  }
}

bool Win32Window::DrawsItsBar() const {
  return form_.Menu != nullptr && (zoom_.full_screen || scale_ != WholeScale(dpi_));
}

void Win32Window::LayDrawnBar(const RECT& bar) {
  drawn_bar_.Lay(window_.Get(), menu_, bar, [this](ULONG_PTR data) {
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemData = data;
    OnMeasureMenuItem(item);
    return static_cast<int>(item.itemWidth);
  });
}

void Win32Window::PlaceWindowed(POINT at) {
  // The drawn bar, where there is one, is part of the client area.
  const SIZE client{form_.ClientWidth * scale_, origin_.y + form_.ClientHeight * scale_};
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(window_.Get(), GWL_EXSTYLE));
  SIZE outer = WindowSizeFor(client, kStyle, ex_style, dpi_, !drawn_bar_.Shown());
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

int Win32Window::MenuDpi(int step) const { return MulDiv(dpi_, step, WholeScale(dpi_)); }

int Win32Window::MenuBarHeight(int step) const {
  const Font font = fonts_.CreateUiFont(kMenuPoints, MenuDpi(step));
  WindowDc dc(window_.Get());
  const Selected selected(dc.Get(), font.Get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  // As OnMeasureMenuItem measures a title.
  return metrics.tmHeight + 6 * step;
}

int Win32Window::LargestStep() const {
  const RECT work = MonitorOf(window_.Get()).rcWork;
  // The frame's borders and caption stay as they are; the menu bar and the
  // client area grow with the step.
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(window_.Get(), GWL_EXSTYLE));
  const SIZE frame = WindowSizeFor({0, 0}, kStyle, ex_style, dpi_, false);
  ScreenRect room = ScreenRectOf(work);
  room.width -= frame.cx;
  room.height -= frame.cy;
  return LargestZoomThatFits(form_.ClientWidth, form_.ClientHeight + MenuBarHeight(1), room);
}

void Win32Window::SetZoom(const WindowZoom& zoom) {
  if (zoom.full_screen && zoom_.full_screen) return;
  if (zoom_.full_screen) {
    zoom_.step = zoom.step;
    return LeaveFullScreen();
  }
  RECT frame{};
  GetWindowRect(window_.Get(), &frame);
  ShowStep(zoom.step, {frame.left, frame.top});
  if (zoom.full_screen) EnterFullScreen();
}

void Win32Window::ShowStep(int step, POINT at) {
  const MONITORINFO monitor = MonitorOf(window_.Get());
  const RECT& work = monitor.rcWork;
  RECT frame{};
  for (;;) {
    zoom_.step = step;
    scale_ = step;
    // Windows makes its menu bar for the screen's DPI only: at another step
    // the window draws its bar itself, at the step's size.
    const int bar = DrawsItsBar() ? step * MenuBarHeight(1) : 0;
    origin_ = {0, bar};
    RescaleContent();
    if (bar > 0)
      LayDrawnBar({0, 0, form_.ClientWidth * step, bar});
    else
      drawn_bar_.Clear();
    PlaceWindowed(at);
    GetWindowRect(window_.Get(), &frame);
    // The largest step is measured before the menu bar is: where that was a
    // few pixels out, the step below.
    if (step == 1 ||
        (frame.right - frame.left <= work.right - work.left && frame.bottom - frame.top <= work.bottom - work.top))
      break;
    --step;
  }
  // Grown past the work area's right or bottom edge: back onto it.
  const int dx = std::max<LONG>(std::min<LONG>(0, work.right - frame.right), work.left - frame.left);
  const int dy = std::max<LONG>(std::min<LONG>(0, work.bottom - frame.bottom), work.top - frame.top);
  if (dx != 0 || dy != 0)
    SetWindowPos(window_.Get(), nullptr, frame.left + dx, frame.top + dy, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void Win32Window::EnterFullScreen() {
  GetWindowRect(window_.Get(), &windowed_frame_);
  zoom_.full_screen = true;
  SetMenu(window_.Get(), nullptr);
  const LONG_PTR visible = GetWindowLongPtrW(window_.Get(), GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window_.Get(), GWL_STYLE, static_cast<LONG_PTR>(kFullScreenStyle) | visible);
  LayFullScreen();
}

void Win32Window::LayFullScreen() {
  const RECT screen = MonitorOf(window_.Get()).rcMonitor;
  const int bar = MenuBarHeight(1);
  const FullScreenLayout layout =
      FullScreenPlacement(form_.ClientWidth, form_.ClientHeight + bar, ScreenRectOf(screen));
  scale_ = layout.scale;
  const RECT bar_box{layout.left - screen.left, layout.top - screen.top,
                     layout.left - screen.left + form_.ClientWidth * scale_, layout.top - screen.top + bar * scale_};
  origin_ = {bar_box.left, bar_box.bottom};
  RescaleContent();
  LayDrawnBar(bar_box);
  SetWindowPos(window_.Get(), HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_FRAMECHANGED | SWP_NOACTIVATE);
  InvalidateRect(window_.Get(), nullptr, FALSE);
}

void Win32Window::LeaveFullScreen() {
  zoom_.full_screen = false;
  const LONG_PTR visible = GetWindowLongPtrW(window_.Get(), GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window_.Get(), GWL_STYLE, static_cast<LONG_PTR>(kStyle) | visible);
  SetWindowPos(window_.Get(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowStep(zoom_.step, {windowed_frame_.left, windowed_frame_.top});
}

bool Win32Window::OnZoomKey(HWND target, UINT message, WPARAM w, LPARAM l) {
  const int key = static_cast<int>(w);
  const auto down_before = std::find(zoom_keys_down_.begin(), zoom_keys_down_.end(), key);
  if (message == WM_KEYUP || message == WM_SYSKEYUP) {
    if (down_before == zoom_keys_down_.end()) return false;
    zoom_keys_down_.erase(down_before);
    return true;
  }
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0 || (message == WM_SYSKEYDOWN && (l & (LPARAM{1} << 29)) != 0);
  const std::optional<ZoomCommand> command = ZoomCommandForKey(key, ctrl, alt, zoom_.full_screen);
  if (!command) return false;
  if (down_before == zoom_keys_down_.end()) zoom_keys_down_.push_back(key);
  // Nor is anything typed: the characters the loop made of the key go too.
  MSG typed;
  while (PeekMessageW(&typed, target, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {
  }
  while (PeekMessageW(&typed, target, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
  }
  // Held down, a key zooms once.
  if ((l & (LPARAM{1} << 30)) == 0) Zoom(*command);
  return true;
}

void Win32Window::Zoom(ZoomCommand command) {
  const WindowZoom next = ApplyZoom(zoom_, command, WholeScale(dpi_), LargestStep());
  if (next == zoom_) return;
  SetZoom(next);
  KeepZoom();
}

void Win32Window::KeepZoom() const {
  std::string problem;
  if (!WriteZoomSettings(settings_path_, zoom_, problem))
    std::fprintf(stderr, "kestrune: the window's zoom is not kept for the next start: %s\n", problem.c_str());
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  // Nothing may unwind through Windows' own frames: whatever escapes is
  // shown in the error box, and the loop goes on.
  try {
    return self->Handle(message, w, l);
  } catch (...) {
    Application->HandleException();
    return 0;
  }
}

LRESULT Win32Window::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_MOUSEMOVE: OnMouseMove(w, l); return 0;
    case WM_LBUTTONDOWN: OnLeftDown(l, false); return 0;
    case WM_LBUTTONDBLCLK: OnLeftDown(l, true); return 0;
    case WM_LBUTTONUP: OnLeftUp(l); return 0;
    case WM_CAPTURECHANGED:
      // Taken away (a box opened): no click, no more moves from outside.
      if (reinterpret_cast<HWND>(l) != window_.Get()) {
        pressed_ = nullptr;
        click_armed_ = false;
      }
      return 0;
    case WM_COMMAND: OnCommand(w); return 0;
    case WM_MEASUREITEM:
      if (reinterpret_cast<MEASUREITEMSTRUCT*>(l)->CtlType != ODT_MENU) break;
      OnMeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(l));
      return TRUE;
    case WM_DRAWITEM:
      if (reinterpret_cast<DRAWITEMSTRUCT*>(l)->CtlType != ODT_MENU) break;
      OnDrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
      return TRUE;
    case WM_TIMER:
      if (w == kPadTimerId)
        OnPadTimer();
      else
        OnTimer(w);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (OnZoomKey(window_.Get(), message, w, l) || OnKey(w, l, message == WM_KEYDOWN)) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt+Enter; then Windows' own handling too, which forgets the Alt
      // pressed before it, so that letting go of Alt opens no menu.
      OnZoomKey(window_.Get(), message, w, l);
      break;
    case WM_SYSKEYUP:
      // A key let go while Alt was held comes as a system key: the playfield
      // sees it go up, and the menu still gets Alt and F10.
      if (!OnZoomKey(window_.Get(), message, w, l)) OnKey(w, l, false);
      break;
    case WM_SYSCOMMAND:
      // Alt or F10 in full screen: the drawn bar's first menu. The captions
      // have no accelerator letters, so Alt with a letter opens nothing.
      if (drawn_bar_.Shown() && (w & 0xFFF0) == SC_KEYMENU) {
        if (l == 0) drawn_bar_.OpenFromKeyboard();
        return 0;
      }
      break;
    case WM_CHAR: return 0;  // the playfield's keys type nothing and beep at nothing
    case WM_ENTERMENULOOP:
      // The menu takes the keys, their releases too: none may stay held.
      if (ImageView* playfield = Playfield(); playfield != nullptr && GetFocus() == window_.Get()) {
        TImage* image = playfield->Image();
        Application->Dispatch([image] { image->Exit(); });
      }
      break;
    case WM_KILLFOCUS:
      if (ImageView* playfield = Playfield()) {
        TImage* image = playfield->Image();
        Application->Dispatch([image] { image->Exit(); });
      }
      return 0;
    case WM_SIZE: OnSize(w); return 0;
    case WM_DEVICECHANGE: pads_.ProbeEmptySlotsSoon(); break;
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(l) == memo_) return OnMemoColors(reinterpret_cast<WinHDC>(w));
      break;
    case WM_SETFOCUS:
      // Activated again: the keyboard goes back to where it was.
      if (memo_keeps_focus_ || Playfield() == nullptr) FocusMemo();
      return 0;
    case WM_CLOSE: {
      // The close button is Close: for the main window it ends the program.
      TForm* form = &form_;
      Application->Dispatch([form] { form->Close(); });
      return 0;
    }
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
  drawn_bar_.Paint(buffer, [this](const DRAWITEMSTRUCT& item) { OnDrawMenuItem(item); });
  // The views draw in the layout's place, wherever it is in the client area.
  POINT before{};
  SetViewportOrgEx(buffer, origin_.x, origin_.y, &before);
  for (const auto& view : views_) view->Paint(buffer, scale_);
  SetViewportOrgEx(buffer, before.x, before.y, nullptr);
  BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, buffer, ps.rcPaint.left, ps.rcPaint.top, kGdiSrcCopy);
  EndPaint(window_.Get(), &ps);
}

Win32Window::ImageView* Win32Window::ImageAt(POINT client) const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    auto* image = dynamic_cast<ImageView*>(it->get());
    if (image == nullptr || !image->Visible()) continue;
    RECT box = Scaled(image->Box(), scale_);
    OffsetRect(&box, origin_.x, origin_.y);
    if (PtInRect(&box, client)) return image;
  }
  return nullptr;
}

POINT Win32Window::ImagePixel(const ImageView& view, POINT client) const {
  const RECT box = view.Box();
  return {ContentPixel(client.x, origin_.x, scale_) - box.left, ContentPixel(client.y, origin_.y, scale_) - box.top};
}

void Win32Window::OnMouseMove(WPARAM w, LPARAM l) {
  // While the left button pressed over an image is held, the capture brings
  // moves from anywhere, outside the window and negative included.
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ImageView* view = pressed_ != nullptr ? pressed_ : ImageAt(at);
  if (view == nullptr || view->Image() == nullptr) return;
  TImage* image = view->Image();
  const POINT p = ImagePixel(*view, at);
  const TShiftState shift = ShiftStateOf(w);
  Application->Dispatch([image, shift, p] { image->MouseMove(shift, p.x, p.y); });
}

void Win32Window::OnLeftDown(LPARAM l, bool second_of_double) {
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (drawn_bar_.Contains(at)) return drawn_bar_.OpenAt(at);
  ImageView* view = ImageAt(at);
  if (view == nullptr) return;
  if (view == Playfield()) FocusPlayfield();
  pressed_ = view;
  // A quick double click is one click: its second press, and the release
  // that follows, give none, as on the other back-ends.
  click_armed_ = !second_of_double;
  SetCapture(window_.Get());
}

void Win32Window::OnLeftUp(LPARAM l) {
  ImageView* view = pressed_;
  const bool armed = click_armed_;
  pressed_ = nullptr;
  click_armed_ = false;
  if (GetCapture() == window_.Get()) ReleaseCapture();
  if (view == nullptr || !armed || view->Image() == nullptr) return;
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (ImageAt(at) != view) return;  // released elsewhere: no click
  TImage* image = view->Image();
  Application->Dispatch([image] { image->Click(); });
}

void Win32Window::OnCommand(WPARAM w) {
  const UINT id = LOWORD(w);
  if (id < kFirstMenuId || id - kFirstMenuId >= menu_items_.size() || HIWORD(w) > 1) return;
  TMenuItem* item = menu_items_[id - kFirstMenuId];
  Application->Dispatch([item] { item->Click(); });
}

void Win32Window::OnTimer(WPARAM w) {
  for (const auto& timer : timers_)
    if (timer->Id() == w) return timer->Tick();
}

bool Win32Window::OnKey(WPARAM w, LPARAM l, bool down) {
  const int key = static_cast<int>(w);
  if (down && key == VK_TAB && memo_ != nullptr && IsWindowVisible(memo_)) {
    FocusMemo();
    return true;
  }
  ImageView* playfield = Playfield();
  if (playfield == nullptr) return false;
  // Bit 30: the key was already down, so this is the keyboard's own repeat.
  if (down && (l & (LPARAM{1} << 30)) != 0) return true;
  TImage* image = playfield->Image();
  const TShiftState shift = KeyShiftState();
  Application->Dispatch([image, key, shift, down] {
    if (down)
      image->KeyDown(key, shift);
    else
      image->KeyUp(key, shift);
  });
  return true;
}

void Win32Window::OnSize(WPARAM w) {
  if (w != SIZE_MINIMIZED && w != SIZE_RESTORED && w != SIZE_MAXIMIZED) return;
  const bool minimised = w == SIZE_MINIMIZED;
  TForm* form = &form_;
  Application->Dispatch([form, minimised] { form->SetMinimised(minimised); });
  UpdatePadPolling();
}

void Win32Window::OnPadTimer() {
  const controls::PadState& state = pads_.Poll(GetTickCount64());
  for (const auto& view : views_)
    if (auto* image = dynamic_cast<ImageView*>(view.get());
        image != nullptr && image->Image() != nullptr && image->Image()->HasKeyHandler()) {
      TImage* taker = image->Image();
      Application->Dispatch([taker, &state] { taker->PadRead(state); });
    }
}

LRESULT Win32Window::OnMemoColors(WinHDC dc) {
  SetTextColor(dc, ToGdi(memo_component_->Font.Color));
  SetBkColor(dc, ToGdi(memo_component_->Color));
  return reinterpret_cast<LRESULT>(memo_background_.Get());
}

}  // namespace kestrune::win32
