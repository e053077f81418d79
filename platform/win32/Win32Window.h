// The main window: a TForm realised with its menu bar, painted labels and
// images, the memo as an EDIT control, and its timers.
#pragma once

#include "platform/win32/Win32Api.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ControlMaker.h"
#include "platform/MenuMaker.h"
#include "platform/WindowZoom.h"
#include "platform/drawing/Types.h"
#include "platform/win32/DrawnMenuBar.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32PaintBuffer.h"
#include "platform/win32/XInputPads.h"

class TForm;
class TImage;
class TMenuItem;
class TMemo;

namespace kestrune::win32 {

class Win32Window : private ControlMaker, private MenuMaker {
 public:
  // Builds the window and everything in it, hidden; Show shows it.
  Win32Window(TForm& form, const FontCatalog& fonts);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  void Show();
  HWND Handle() const { return window_.Get(); }
  // The window of ours behind a handle, or none: how tests find what shows.
  static Win32Window* FromHandle(HWND window);
  // The caption an owner-drawn menu item shows, by the item's data; none for
  // data that is not ours.
  const std::wstring* MenuCaption(ULONG_PTR item_data) const;
  int Scale() const { return scale_; }
  int Dpi() const { return dpi_; }
  bool FullScreen() const { return zoom_.full_screen; }
  // Where the layout's client area shows, in client pixels: below the drawn
  // menu bar where there is one, centred in full screen.
  RECT LayoutArea() const;
  // The menu bar the window draws itself (client pixels), in full screen and
  // at steps other than the screen's scale; none where Windows draws it.
  std::optional<RECT> DrawnBar() const;
  // The menu bar's menu, shown on the window's own bar or drawn in full screen.
  HMENU MenuBar() const { return menu_; }
  const std::string& Caption() const;
  // No more ticks, whatever the timers say: the program is ending.
  void StopTimers();
  // Reads the pads with read from now on (a test's fake); none: no pads.
  void SetPadReader(PadSlotReader read);
  // Whether the pads are being polled now (only while the window shows).
  bool PollingPads() const { return polling_pads_; }

  // What a view reports: part of the client area (in layout pixels) shows
  // something new.
  void Invalidate(const RECT& layout_rect);

  class View;
  class FormView;
  class ImageView;
  class LabelView;
  class TimerView;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);

  // Made again at every new DPI: Windows measures owner-drawn items once.
  void BuildMenu();
  void MakeImage(TImage& image) override;
  void MakeLabel(TLabel& label) override;
  void MakeMemo(TMemo& memo) override;
  void MakeTimer(TTimer& timer) override;
  void AddCommand(int entry, TMenuItem& item) override;
  void AddSubmenu(int entry, TMenuItem& item) override;
  void AddItem(int entry, int submenu, TMenuItem& item) override;
  void AddSeparator(int entry, int submenu) override;
  // An owner-drawn entry's item data: its text, from 1.
  const wchar_t* MenuTextData(const std::string& caption, bool on_bar);
  void AddMenuCommand(HMENU menu, TMenuItem& item);
  // Sizes the window, its fonts and the memo for dpi; at the place given, or
  // where the layout puts it.
  void ApplyDpi(int dpi, const RECT* place);

  // The zoom keys, wherever the focus is in the window (target has it): true
  // when the key was one, or is the release of one, which then goes no further.
  bool OnZoomKey(HWND target, UINT message, WPARAM w, LPARAM l);
  void Zoom(ZoomCommand command);
  // The window at zoom, as from the start or after a key.
  void SetZoom(const WindowZoom& zoom);
  // The window at step with its top left corner at at, or the largest step
  // below it whose frame fits the work area, kept on the work area.
  void ShowStep(int step, POINT at);
  void EnterFullScreen();
  void LeaveFullScreen();
  // Full screen on the window's screen, at the largest scale that fits.
  void LayFullScreen();
  // Sizes the window for its client area at scale_, its top left at at.
  void PlaceWindowed(POINT at);
  // Whether the window draws its menu bar itself: in full screen, and at a
  // step other than the screen's own scale.
  bool DrawsItsBar() const;
  // The drawn bar's titles laid out in bar (client pixels).
  void LayDrawnBar(const RECT& bar);
  // Fonts, labels, the memo and the menu at scale_, the layout drawn from origin_.
  void RescaleContent();
  // The largest step at which the whole window fits its screen's work area.
  int LargestStep() const;
  // The DPI at which the menu's font is made at step: the screen's own at its
  // own scale, in proportion at the others.
  int MenuDpi(int step) const;
  // The menu bar's height at step, as the owner-drawn titles measure.
  int MenuBarHeight(int step) const;
  // Writes the zoom into the settings; a write that fails is told on stderr.
  void KeepZoom() const;

  void OnPaint();
  void OnMouseMove(WPARAM w, LPARAM l);
  void OnLeftDown(LPARAM l, bool second_of_double);
  void OnLeftUp(LPARAM l);
  void OnCommand(WPARAM w);
  void OnMeasureMenuItem(MEASUREITEMSTRUCT& item) const;
  void OnDrawMenuItem(const DRAWITEMSTRUCT& item) const;
  void OnTimer(WPARAM w);
  LRESULT OnMemoColors(WinHDC dc);
  // A key went down or up in the main window; false when it is not ours.
  bool OnKey(WPARAM w, LPARAM l, bool down);
  void OnSize(WPARAM w);
  void OnPadTimer();
  // Polls the pads while the window shows and is not minimised, and not otherwise.
  void UpdatePadPolling();

  // The memo, with Tab and Esc moving the focus rather than typing.
  static LRESULT CALLBACK MemoProcedure(HWND memo, UINT message, WPARAM w, LPARAM l);
  // The image that takes the keys (the playfield), or none.
  ImageView* Playfield() const;
  // The playfield has the focus when the main window itself has it.
  void FocusPlayfield();
  void FocusMemo();

  // The topmost visible image under a point of the client area, or none.
  ImageView* ImageAt(POINT client) const;
  // A point of the client area in an image's own pixels: whole pixels,
  // rounding down, so outside it (while dragging) may be negative.
  POINT ImagePixel(const ImageView& view, POINT client) const;

  TForm& form_;
  const FontCatalog& fonts_;
  WindowHandle window_;
  HWND memo_ = nullptr;
  const TMemo* memo_component_ = nullptr;
  int dpi_ = 0;    // none yet
  int scale_ = 1;  // the zoom step in a window, the screen's largest fit in full screen
  WindowZoom zoom_;
  POINT origin_{};         // the layout's top left corner in the client area
  RECT windowed_frame_{};  // where the window was before full screen
  DrawnMenuBar drawn_bar_;
  std::wstring settings_path_;
  // Zoom keys that went down, whose release must not reach the game either.
  std::vector<int> zoom_keys_down_;
  Brush background_;
  PaintBuffer paint_buffer_;
  Brush memo_background_;
  Font memo_font_;
  std::vector<std::unique_ptr<View>> views_;  // in stacking order, bottom first
  std::vector<std::unique_ptr<TimerView>> timers_;
  std::unique_ptr<FormView> title_;
  WNDPROC memo_procedure_ = nullptr;  // the EDIT control's own
  // Whether the memo had the focus last, so that it gets it back when the
  // window is activated again; otherwise the playfield does.
  bool memo_keeps_focus_ = false;
  XInputPads pads_;
  bool polling_pads_ = false;
  bool timers_stopped_ = false;
  std::vector<TMenuItem*> menu_items_;  // by command id minus kFirstMenuId
  // Menu captions are plain text: no accelerator letters, so "&" means itself.
  struct MenuText {
    std::wstring text;
    bool on_bar = false;
  };
  std::vector<MenuText> menu_texts_;  // by item data minus 1
  Font menu_font_;
  HMENU menu_ = nullptr;       // the bar's menu, once built
  HMENU menu_bar_ = nullptr;   // while the menu is being built
  std::vector<HMENU> popups_;  // while it is being built, by the entry index of their submenu
  // The image the left button went down on, which gets every move until it
  // comes up; it clicks only if the press was not the second of a double click.
  ImageView* pressed_ = nullptr;
  bool click_armed_ = false;
};

}  // namespace kestrune::win32
