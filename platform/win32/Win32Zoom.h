// The main window's zoom and full screen: the step it shows at, where its
// layout goes in the client area, and the zoom kept for the next start.
#pragma once

#include "platform/win32/Win32Api.h"

#include <string>

#include "platform/WindowZoom.h"
#include "platform/ZoomLayout.h"

class TForm;

namespace kestrune::win32 {

class Win32MenuBar;

// The main window's frame in a window, with its caption and border, and in
// full screen: no frame, no caption, and the menu bar drawn by the window.
constexpr DWORD kWindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_CLIPCHILDREN;

// What the zoom asks of the window it lays out.
class ZoomedWindow {
 public:
  virtual HWND Hwnd() const = 0;
  virtual int Dpi() const = 0;
  // Fonts, labels, the memo and the menu at the zoom's scale, the layout
  // drawn from its origin.
  virtual void RescaleContent() = 0;
  // Sizes the window for a client area of client, its top left at at.
  virtual void PlaceWindowed(POINT at, SIZE client) = 0;

 protected:
  ~ZoomedWindow() = default;
};

class Win32Zoom {
 public:
  Win32Zoom(ZoomedWindow& window, const TForm& form, Win32MenuBar& menu_bar);

  // The zoom kept from the last time, fitted to this screen; a line on
  // standard error where the settings were ignored.
  void Start();
  // The window's DPI is new (it was old_dpi, 0 at first): a window at its
  // screen's own scale takes the new screen's, at place's top left where
  // Windows suggests one.
  void FollowDpi(int old_dpi, const RECT* place);
  // A zoom key: the window at the new zoom, which is kept for the next start.
  void Apply(ZoomCommand command);

  const WindowZoom& Zoom() const { return zoom_; }
  bool FullScreen() const { return zoom_.full_screen; }
  // How many screen pixels a layout pixel takes: the zoom step in a window,
  // the screen's largest fit in full screen.
  int Scale() const { return scale_; }
  // The layout's top left corner in the client area.
  POINT Origin() const { return origin_; }
  // Where the layout's client area shows, in client pixels.
  RECT LayoutArea() const;
  // Whether the window draws its menu bar itself: in full screen, and at a
  // step other than the screen's own scale.
  bool DrawsItsBar() const;

 private:
  // The window at zoom, as from the start or after a key.
  void SetZoom(const WindowZoom& zoom);
  // What the zoom-layout rule needs to lay the window out at zoom on its screen.
  ZoomLayoutRequest Request(const WindowZoom& zoom) const;
  // The content at the scale and origin of layout, and the bar it draws.
  void Follow(const ZoomLayout& layout);
  // The window at step with its top left corner at at, or the largest step
  // below it whose frame fits the work area, kept on the work area.
  void ShowStep(int step, POINT at);
  void EnterFullScreen();
  void LeaveFullScreen();
  // Full screen on the window's screen, at the largest scale that fits.
  void LayFullScreen();
  // The largest step at which the whole window fits its screen's work area.
  int LargestStep() const;
  // Writes the zoom into the settings; a write that fails is told on stderr.
  void Keep() const;

  ZoomedWindow& window_;
  const TForm& form_;
  Win32MenuBar& menu_bar_;
  WindowZoom zoom_;
  int scale_ = 1;
  POINT origin_{};
  RECT windowed_frame_{};  // where the window was before full screen
  std::wstring settings_path_;
};

}  // namespace kestrune::win32
