// Laying the main window out at a zoom step or in full screen.
#include "platform/win32/Win32Zoom.h"

#include <algorithm>
#include <cstdio>

#include "platform/Form.h"
#include "platform/ScreenScale.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32MenuBar.h"
#include "platform/win32/Win32Settings.h"

namespace kestrune::win32 {

namespace {

// GetMonitorInfoW reads only a structure whose cbSize is set, and MONITOR_DEFAULTTONEAREST still
// gives a screen for a window that lies off every screen.
MONITORINFO MonitorOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor;
}

// Windows' edges become left, top, width and height: {10, 20, 110, 70} gives {10, 20, 100, 50}.
ScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

Win32Zoom::Win32Zoom(ZoomedWindow& window, const TForm& form, Win32MenuBar& menu_bar)
    : window_(window), form_(form), menu_bar_(menu_bar) {}

void Win32Zoom::Start() {
  settings_path_ = ZoomSettingsPath();
  std::string line;
  // The kept zoom is fitted to this screen's whole scale and to the largest step that fits it; a
  // non-empty line says what was not taken.
  const WindowZoom start = ZoomAtStart(settings_path_, WholeScreenScaleOfDpi(window_.Dpi()), LargestStep(), line);
  if (!line.empty()) std::fprintf(stderr, "kestrune: %s\n", line.c_str());
  SetZoom(start);
}

void Win32Zoom::FollowDpi(int old_dpi, const RECT* place) {
  // An old_dpi of 0 means there was no DPI before, so the step always takes the new screen's
  // scale. Otherwise only a step equal to the old screen's scale follows: with an old scale of 1,
  // a step of 1 becomes the new scale, while a step of 3 stays 3.
  const int screen_scale = old_dpi == 0 ? 0 : WholeScreenScaleOfDpi(old_dpi);
  // A window at its screen's own scale takes the new screen's; one zoomed on
  // purpose keeps its step, as far as it fits.
  if (screen_scale == 0 || zoom_.step == screen_scale) zoom_.step = WholeScreenScaleOfDpi(window_.Dpi());
  if (zoom_.full_screen) return LayFullScreen();
  // Without a place from Windows, the form's Left and Top are in layout pixels, so they are
  // scaled: a Left of 40 at step 2 puts the window at x 80.
  ShowStep(zoom_.step,
           place != nullptr ? POINT{place->left, place->top} : POINT{form_.Left * zoom_.step, form_.Top * zoom_.step});
}

void Win32Zoom::Apply(ZoomCommand command) {
  const WindowZoom next = ApplyZoom(zoom_, command, WholeScreenScaleOfDpi(window_.Dpi()), LargestStep());
  // An unchanged zoom neither lays the window out again nor writes the settings.
  if (next == zoom_) return;
  SetZoom(next);
  Keep();
}

RECT Win32Zoom::LayoutArea() const {
  // For example, origin (0, 20) and a 320 by 200 form at scale 2 give {0, 20, 640, 420}.
  return {origin_.x, origin_.y, origin_.x + form_.ClientWidth * scale_, origin_.y + form_.ClientHeight * scale_};
}

bool Win32Zoom::DrawsItsBar() const {
  return form_.Menu != nullptr && (zoom_.full_screen || scale_ != WholeScreenScaleOfDpi(window_.Dpi()));
}

ZoomLayoutRequest Win32Zoom::Request(const WindowZoom& zoom) const {
  HWND window = window_.Hwnd();
  const int dpi = window_.Dpi();
  const MONITORINFO monitor = MonitorOf(window);
  // The frame's borders and caption stay as they are; the menu bar and the
  // client area grow with the step.
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const SIZE frame = WindowSizeFor({0, 0}, kWindowedStyle, ex_style, dpi, false);
  // Windows makes its menu bar for the screen's DPI only: at another step
  // the window draws its bar itself, at the step's size.
  const int bar = form_.Menu != nullptr ? menu_bar_.Height(1, dpi) : 0;
  const int screen_scale = WholeScreenScaleOfDpi(dpi);
  ZoomLayoutRequest request;
  request.layout_width = form_.ClientWidth;
  request.layout_height = form_.ClientHeight;
  request.zoom = zoom;
  request.menu_bar = [bar, screen_scale](int step) { return MenuBarAtStep{bar * step, step == screen_scale}; };
  request.frame_width = frame.cx;
  request.frame_height = frame.cy;
  request.work_area = ScreenRectOf(monitor.rcWork);
  request.monitor = ScreenRectOf(monitor.rcMonitor);
  return request;
}

int Win32Zoom::LargestStep() const { return LayOutZoom(Request(zoom_)).largest_step; }

void Win32Zoom::Follow(const ZoomLayout& layout) {
  scale_ = layout.scale;
  origin_ = {layout.left, layout.top};
  // Scale and Origin already give the new values when RescaleContent runs.
  window_.RescaleContent();
  const ScreenRect& bar = layout.menu_bar;
  // A zero height means there is no bar for the window to draw, so any bar drawn before is
  // dropped.
  if (bar.height > 0)
    menu_bar_.LayDrawn({bar.left, bar.top, bar.left + bar.width, bar.top + bar.height});
  else
    menu_bar_.ClearDrawn();
}

void Win32Zoom::SetZoom(const WindowZoom& zoom) {
  if (zoom.full_screen && zoom_.full_screen) return;
  // This leaves full screen: the step is stored, and LeaveFullScreen shows it at the frame saved
  // on entering.
  if (zoom_.full_screen) {
    zoom_.step = zoom.step;
    return LeaveFullScreen();
  }
  RECT frame{};
  GetWindowRect(window_.Hwnd(), &frame);
  // The step is shown in a window first, at the current top left, so that EnterFullScreen saves
  // the frame at this step.
  ShowStep(zoom.step, {frame.left, frame.top});
  if (zoom.full_screen) EnterFullScreen();
}

void Win32Zoom::ShowStep(int step, POINT at) {
  const ZoomLayout layout = LayOutZoom(Request({step, false}));
  // The layout may give a smaller scale when the step does not fit, and zoom_ keeps the scale that
  // actually shows.
  zoom_.step = layout.scale;
  Follow(layout);
  window_.PlaceWindowed(at, {layout.client_width, layout.client_height});
  // Grown past the work area's right or bottom edge: back onto it.
  HWND window = window_.Hwnd();
  const RECT work = MonitorOf(window).rcWork;
  RECT frame{};
  GetWindowRect(window, &frame);
  // A frame past the right edge moves left by the overrun; a frame past the left edge then moves
  // right. With a work area of 0 to 1920, a frame at 1800..2200 moves by -280; a frame at
  // -50..1000 moves by 50.
  const int dx = std::max<LONG>(std::min<LONG>(0, work.right - frame.right), work.left - frame.left);
  const int dy = std::max<LONG>(std::min<LONG>(0, work.bottom - frame.bottom), work.top - frame.top);
  if (dx != 0 || dy != 0)
    SetWindowPos(window, nullptr, frame.left + dx, frame.top + dy, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void Win32Zoom::EnterFullScreen() {
  HWND window = window_.Hwnd();
  // The frame is saved while the window still has its windowed style and size.
  GetWindowRect(window, &windowed_frame_);
  zoom_.full_screen = true;
  SetMenu(window, nullptr);
  // Only WS_VISIBLE is carried over, so swapping the style neither shows nor hides the window.
  const LONG_PTR visible = GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(kFullScreenStyle) | visible);
  LayFullScreen();
}

void Win32Zoom::LayFullScreen() {
  HWND window = window_.Hwnd();
  Follow(LayOutZoom(Request(zoom_)));
  const RECT screen = MonitorOf(window).rcMonitor;
  SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_FRAMECHANGED | SWP_NOACTIVATE);
  // The whole client area is repainted, because the layout's origin and scale moved.
  InvalidateRect(window, nullptr, FALSE);
}

void Win32Zoom::LeaveFullScreen() {
  HWND window = window_.Hwnd();
  zoom_.full_screen = false;
  const LONG_PTR visible = GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(kWindowedStyle) | visible);
  // The frame must change before ShowStep places the window, so that the windowed borders and
  // caption are in place.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowStep(zoom_.step, {windowed_frame_.left, windowed_frame_.top});
}

void Win32Zoom::Keep() const {
  std::string problem;
  if (WriteZoomSettings(settings_path_, zoom_, problem)) return;
  // Where the profile names no folder, where it would have been.
  const std::string where = settings_path_.empty() ? "%APPDATA%\\Kestrune\\Kestrune.ini" : Utf8(settings_path_);
  std::fprintf(stderr, "kestrune: %s\n", ZoomNotKeptLine(where, problem).c_str());
}

}  // namespace kestrune::win32
