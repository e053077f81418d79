// Laying the main window out at a zoom step or in full screen.
#include "platform/win32/Win32Zoom.h"

#include <algorithm>
#include <cstdio>

#include "platform/Form.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32MenuBar.h"
#include "platform/win32/Win32Settings.h"

namespace kestrune::win32 {

namespace {

MONITORINFO MonitorOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor;
}

ScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

Win32Zoom::Win32Zoom(ZoomedWindow& window, const TForm& form, Win32MenuBar& menu_bar)
    : window_(window), form_(form), menu_bar_(menu_bar) {}

void Win32Zoom::Start() {
  settings_path_ = ZoomSettingsPath();
  std::string line;
  const WindowZoom start = ZoomAtStart(settings_path_, WholeScale(window_.Dpi()), LargestStep(), line);
  if (!line.empty()) std::fprintf(stderr, "kestrune: %s\n", line.c_str());
  SetZoom(start);
}

void Win32Zoom::FollowDpi(int old_dpi, const RECT* place) {
  const int screen_scale = old_dpi == 0 ? 0 : WholeScale(old_dpi);
  // A window at its screen's own scale takes the new screen's; one zoomed on
  // purpose keeps its step, as far as it fits.
  if (screen_scale == 0 || zoom_.step == screen_scale) zoom_.step = WholeScale(window_.Dpi());
  if (zoom_.full_screen) return LayFullScreen();
  ShowStep(zoom_.step,
           place != nullptr ? POINT{place->left, place->top} : POINT{form_.Left * zoom_.step, form_.Top * zoom_.step});
}

void Win32Zoom::Apply(ZoomCommand command) {
  const WindowZoom next = ApplyZoom(zoom_, command, WholeScale(window_.Dpi()), LargestStep());
  if (next == zoom_) return;
  SetZoom(next);
  Keep();
}

RECT Win32Zoom::LayoutArea() const {
  return {origin_.x, origin_.y, origin_.x + form_.ClientWidth * scale_, origin_.y + form_.ClientHeight * scale_};
}

bool Win32Zoom::DrawsItsBar() const {
  return form_.Menu != nullptr && (zoom_.full_screen || scale_ != WholeScale(window_.Dpi()));
}

int Win32Zoom::LargestStep() const {
  HWND window = window_.Hwnd();
  const RECT work = MonitorOf(window).rcWork;
  // The frame's borders and caption stay as they are; the menu bar and the
  // client area grow with the step.
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const SIZE frame = WindowSizeFor({0, 0}, kWindowedStyle, ex_style, window_.Dpi(), false);
  ScreenRect room = ScreenRectOf(work);
  room.width -= frame.cx;
  room.height -= frame.cy;
  return LargestZoomThatFits(form_.ClientWidth, form_.ClientHeight + menu_bar_.Height(1, window_.Dpi()), room);
}

void Win32Zoom::SetZoom(const WindowZoom& zoom) {
  if (zoom.full_screen && zoom_.full_screen) return;
  if (zoom_.full_screen) {
    zoom_.step = zoom.step;
    return LeaveFullScreen();
  }
  RECT frame{};
  GetWindowRect(window_.Hwnd(), &frame);
  ShowStep(zoom.step, {frame.left, frame.top});
  if (zoom.full_screen) EnterFullScreen();
}

void Win32Zoom::ShowStep(int step, POINT at) {
  HWND window = window_.Hwnd();
  const MONITORINFO monitor = MonitorOf(window);
  const RECT& work = monitor.rcWork;
  RECT frame{};
  for (;;) {
    zoom_.step = step;
    scale_ = step;
    // Windows makes its menu bar for the screen's DPI only: at another step
    // the window draws its bar itself, at the step's size.
    const int bar = DrawsItsBar() ? step * menu_bar_.Height(1, window_.Dpi()) : 0;
    origin_ = {0, bar};
    window_.RescaleContent();
    if (bar > 0)
      menu_bar_.LayDrawn({0, 0, form_.ClientWidth * step, bar});
    else
      menu_bar_.ClearDrawn();
    window_.PlaceWindowed(at);
    GetWindowRect(window, &frame);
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
    SetWindowPos(window, nullptr, frame.left + dx, frame.top + dy, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void Win32Zoom::EnterFullScreen() {
  HWND window = window_.Hwnd();
  GetWindowRect(window, &windowed_frame_);
  zoom_.full_screen = true;
  SetMenu(window, nullptr);
  const LONG_PTR visible = GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(kFullScreenStyle) | visible);
  LayFullScreen();
}

void Win32Zoom::LayFullScreen() {
  HWND window = window_.Hwnd();
  const RECT screen = MonitorOf(window).rcMonitor;
  const int bar = menu_bar_.Height(1, window_.Dpi());
  const FullScreenLayout layout =
      FullScreenPlacement(form_.ClientWidth, form_.ClientHeight + bar, ScreenRectOf(screen));
  scale_ = layout.scale;
  const RECT bar_box{layout.left - screen.left, layout.top - screen.top,
                     layout.left - screen.left + form_.ClientWidth * scale_, layout.top - screen.top + bar * scale_};
  origin_ = {bar_box.left, bar_box.bottom};
  window_.RescaleContent();
  menu_bar_.LayDrawn(bar_box);
  SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_FRAMECHANGED | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, FALSE);
}

void Win32Zoom::LeaveFullScreen() {
  HWND window = window_.Hwnd();
  zoom_.full_screen = false;
  const LONG_PTR visible = GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(kWindowedStyle) | visible);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowStep(zoom_.step, {windowed_frame_.left, windowed_frame_.top});
}

void Win32Zoom::Keep() const {
  std::string problem;
  if (!WriteZoomSettings(settings_path_, zoom_, problem))
    std::fprintf(stderr, "kestrune: the window's zoom is not kept for the next start: %s\n", problem.c_str());
}

}  // namespace kestrune::win32
