// The main window: a TForm's frame, its placement at the screen's DPI, and
// its window procedure, which hands each message to the part of the window
// it concerns (menu bar, zoom, keys, pointer, pads, timers, views).
#pragma once

#include "platform/win32/Win32Api.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ControlMaker.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32MemoView.h"
#include "platform/win32/Win32MenuBar.h"
#include "platform/win32/Win32Pads.h"
#include "platform/win32/Win32PaintBuffer.h"
#include "platform/win32/Win32Pointer.h"
#include "platform/win32/Win32Timer.h"
#include "platform/win32/Win32TitleView.h"
#include "platform/win32/Win32Views.h"
#include "platform/win32/Win32Zoom.h"

class TForm;
class TImage;
class TMemo;

namespace kestrune::win32 {

class Win32ImageView;

class Win32Window : private ControlMaker, private ViewHost, private ZoomedWindow {
 public:
  // Builds the window and everything in it, hidden; Show shows it.
  Win32Window(TForm& form, const FontCatalog& fonts);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  void Show();
  HWND Hwnd() const override { return window_.Get(); }
  // The window of ours behind a handle, or none: how tests find what shows.
  static Win32Window* FromHandle(HWND window);
  // The caption an owner-drawn menu item shows, by the item's data; none for
  // data that is not ours.
  const std::wstring* MenuCaption(ULONG_PTR item_data) const { return menu_bar_.Caption(item_data); }
  int Scale() const { return zoom_.Scale(); }
  int Dpi() const override { return dpi_; }
  bool FullScreen() const { return zoom_.FullScreen(); }
  // Where the layout's client area shows, in client pixels: below the drawn
  // menu bar where there is one, centred in full screen.
  RECT LayoutArea() const { return zoom_.LayoutArea(); }
  // The menu bar the window draws itself (client pixels), in full screen and
  // at steps other than the screen's scale; none where Windows draws it.
  std::optional<RECT> DrawnBar() const { return menu_bar_.DrawnBar(); }
  // The menu bar's menu, shown on the window's own bar or drawn in full screen.
  HMENU MenuBar() const { return menu_bar_.Menu(); }
  const std::string& Caption() const;
  // No more ticks, whatever the timers say: the program is ending.
  void StopTimers();
  // Reads the pads with read from now on (a test's fake); none: no pads.
  void SetPadReader(PadSlotReader read);
  // Whether the pads are being polled now (only while the window shows).
  bool PollingPads() const { return pads_.Polling(); }
  // While the Controls window is open every key the window gets, the memo's
  // too, goes to the playfield, which hands it to the Controls window.
  void SetControlsWindowOpen(bool open) { controls_window_open_ = open; }
  // Activates the window and gives the keyboard back where it was: the
  // playfield, or the memo where the memo had it last.
  void TakeKeyboardBack();

  // What a view reports: part of the client area (in layout pixels) shows
  // something new.
  void Invalidate(const RECT& layout_rect) override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);

  void MakeImage(TImage& image) override;
  void MakeLabel(TLabel& label) override;
  void MakeMemo(TMemo& memo) override;
  void MakeTimer(TTimer& timer) override;
  // Sizes the window, its fonts and the memo for dpi; at the place given, or
  // where the layout puts it.
  void ApplyDpi(int dpi, const RECT* place);
  void RescaleContent() override;
  void PlaceWindowed(POINT at, SIZE client) override;

  // The message handlers, one a message.
  void OnPaint();
  void OnLeftDown(LPARAM l, bool second_of_double);
  void OnTimer(WPARAM w);
  // A key went down or up in the main window; false when it is not ours.
  bool OnKey(WPARAM w, LPARAM l, bool down);
  // A key for the memo: true when it goes to the playfield instead (F2, and
  // every key while the Controls window is open).
  bool OnMemoKey(HWND memo, UINT message, LPARAM l);
  bool OnSysCommand(WPARAM w, LPARAM l);
  void OnEnterMenuLoop();
  void OnKillFocus();
  void OnSetFocus();
  void OnSize(WPARAM w);
  void OnClose();
  void OnPadTimer();
  // Polls the pads while the window shows and is not minimised, and not otherwise.
  void UpdatePadPolling();

  // The image that takes the keys (the playfield), or none.
  Win32ImageView* Playfield() const;
  // The playfield has the focus when the main window itself has it.
  void FocusPlayfield();
  void FocusMemo();

  TForm& form_;
  const FontCatalog& fonts_;
  Brush background_;
  WindowHandle window_;
  int dpi_ = 0;  // none yet
  Win32MenuBar menu_bar_;
  Win32Zoom zoom_;
  ZoomKeys zoom_keys_;
  PadPolling pads_;
  Win32Timers timers_;
  PaintBuffer paint_buffer_;
  std::vector<std::unique_ptr<View>> views_;  // in stacking order, bottom first
  Win32Pointer pointer_;
  std::unique_ptr<Win32MemoView> memo_;
  std::unique_ptr<Win32TitleView> title_;
  // Whether the memo had the focus last, so that it gets it back when the
  // window is activated again; otherwise the playfield does.
  bool memo_keeps_focus_ = false;
  bool controls_window_open_ = false;
};

}  // namespace kestrune::win32
