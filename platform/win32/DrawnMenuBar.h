// The menu bar of the window in full screen, drawn in its client area above
// the centred content: Windows keeps a window's own menu bar along its top
// edge, across the whole screen. Its titles open their menus as the real
// bar's do: with the mouse, and with Alt or F10 and the arrow keys.
#pragma once

#include "platform/win32/Win32Api.h"

#include <functional>
#include <vector>

namespace kestrune::win32 {

class DrawnMenuBar {
 public:
  // An entry's width by its item data; how an entry is drawn (as the owner
  // draws its owner-drawn items).
  using Measure = std::function<int(ULONG_PTR item_data)>;
  using Draw = std::function<void(const DRAWITEMSTRUCT&)>;

  // menu's entries from left to right in bar, in the owner's client pixels.
  void Lay(HWND owner, HMENU menu, const RECT& bar, const Measure& width_of);
  // No bar: nothing drawn, nothing opened.
  void Clear();
  bool Shown() const { return owner_ != nullptr; }
  const RECT& Bar() const { return bar_; }
  bool Contains(POINT client) const { return Shown() && PtInRect(&bar_, client) != FALSE; }

  void Paint(WinHDC dc, const Draw& draw) const;
  // The mouse went down on the bar: the entry under it opens its menu, or
  // gives its command.
  void OpenAt(POINT client);
  // Alt or F10: the first entry's menu opens; the keys then go as on the
  // real bar (Enter or Down selects its first item, Enter gives it, the
  // arrows move along the bar).
  void OpenFromKeyboard();

 private:
  struct Entry {
    RECT box{};
    ULONG_PTR data = 0;
    HMENU popup = nullptr;  // none for a command on the bar
    UINT id = 0;
  };
  int EntryAt(POINT client) const;
  // Shows entry's menu, then the next one's as the arrow keys or the mouse
  // move along the bar, until a menu closes for good.
  void Track(int entry, bool keyboard);
  void SetOpen(int entry);
  static LRESULT CALLBACK Filter(int code, WPARAM w, LPARAM l);

  HWND owner_ = nullptr;
  RECT bar_{};
  std::vector<Entry> entries_;
  int open_ = -1;  // the entry whose menu is open, drawn selected
  int next_ = -1;  // where the keys or the mouse moved while it was open
  bool next_by_keyboard_ = false;
  // Opened by Alt or F10, no key pressed in it yet.
  bool waits_for_first_key_ = false;
  POINT pointer_at_open_{};
  static inline DrawnMenuBar* tracking_ = nullptr;  // for the message filter
};

}  // namespace kestrune::win32
