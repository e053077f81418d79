// The view of the TMemo: an EDIT control in the main window, in the memo's
// colours, where Tab and Esc move the focus rather than type.
#pragma once

#include "platform/win32/Win32Api.h"

#include <functional>

#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"

class TMemo;

namespace kestrune::win32 {

class Win32MemoView {
 public:
  // What the memo's keys and focus ask of the window around it.
  struct Window {
    // A key message for the memo: true when it was a zoom key, which goes no further.
    std::function<bool(HWND memo, UINT message, WPARAM w, LPARAM l)> zoom_key;
    // Then: true when it went to the playfield (F2, or any key while the
    // Controls window is open), which types nothing.
    std::function<bool(HWND memo, UINT message, WPARAM w, LPARAM l)> playfield_key;
    // Tab or Esc: the keyboard back to the playfield, where there is one.
    std::function<void()> leave;
    // The memo got the focus.
    std::function<void()> focused;
  };

  Win32MemoView(HWND parent, const TMemo& memo, Window window);
  ~Win32MemoView();
  Win32MemoView(const Win32MemoView&) = delete;
  Win32MemoView& operator=(const Win32MemoView&) = delete;

  HWND Hwnd() const { return edit_; }
  bool Shown() const { return edit_ != nullptr && IsWindowVisible(edit_); }
  // Its font and place at scale, the layout drawn from origin.
  void Rescale(const FontCatalog& fonts, int scale, POINT origin);
  // WM_CTLCOLOREDIT: the memo's colours into dc, and the brush of its background.
  LRESULT OnColors(WinHDC dc) const;

 private:
  static LRESULT CALLBACK Procedure(HWND edit, UINT message, WPARAM w, LPARAM l);

  const TMemo& memo_;
  Window window_;
  HWND edit_ = nullptr;
  Brush background_;
  Font font_;
  WNDPROC edit_procedure_ = nullptr;  // the EDIT control's own
};

}  // namespace kestrune::win32
