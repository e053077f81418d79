// The main window's menu bar: owner-drawn in our font, on Windows' own bar at
// the screen's scale and drawn by the window itself at other steps and in
// full screen.
#pragma once

#include "platform/win32/Win32Api.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/MenuMaker.h"
#include "platform/win32/DrawnMenuBar.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"

class TMainMenu;
class TMenuItem;

namespace kestrune::win32 {

class Win32MenuBar : private MenuMaker {
 public:
  // The bar of window for menu (none: the form has no menu); nothing made
  // until Rebuild.
  Win32MenuBar(HWND window, const TMainMenu* menu, const FontCatalog& fonts);
  ~Win32MenuBar() override;
  Win32MenuBar(const Win32MenuBar&) = delete;
  Win32MenuBar& operator=(const Win32MenuBar&) = delete;

  // The menu made again in the font for scale at dpi: Windows measures
  // owner-drawn items once. drawn: the window draws the bar itself, so
  // Windows shows none.
  void Rebuild(int scale, int dpi, bool drawn);
  // The bar's height at step on a screen of dpi, as its titles measure.
  int Height(int step, int dpi) const;
  // The drawn bar's titles laid out in bar (client pixels), or no drawn bar.
  void LayDrawn(const RECT& bar);
  void ClearDrawn() { drawn_.Clear(); }
  bool Drawn() const { return drawn_.Shown(); }
  // The drawn bar in client pixels; none where Windows draws it.
  std::optional<RECT> DrawnBar() const;
  // The bar's menu, once built.
  HMENU Menu() const { return menu_; }
  // The caption an owner-drawn item shows, by the item's data; none for data
  // that is not ours.
  const std::wstring* Caption(ULONG_PTR item_data) const;

  // A menu command (WM_COMMAND): the item's click; false when it is none of ours.
  bool OnCommand(WPARAM w);
  void OnMeasureItem(MEASUREITEMSTRUCT& item) const;
  void OnDrawItem(const DRAWITEMSTRUCT& item) const;
  // The drawn bar, where there is one, into the window's picture.
  void PaintDrawn(WinHDC dc) const;
  // The left button went down at client: true when on the drawn bar, whose
  // title under it opens.
  bool OnPress(POINT client);
  // Alt or F10 (SC_KEYMENU with l as its lParam): true when the drawn bar
  // took it.
  bool OnKeyMenu(LPARAM l);

 private:
  void AddCommand(int entry, TMenuItem& item) override;
  void AddSubmenu(int entry, TMenuItem& item) override;
  void AddItem(int entry, int submenu, TMenuItem& item) override;
  void AddSeparator(int entry, int submenu) override;
  // An owner-drawn entry's item data: its text, from 1.
  const wchar_t* TextData(const std::string& caption, bool on_bar);
  void AddMenuCommand(HMENU menu, TMenuItem& item);

  HWND window_;
  const TMainMenu* menu_source_;
  const FontCatalog& fonts_;
  int scale_ = 1;
  DrawnMenuBar drawn_;
  std::vector<TMenuItem*> items_;  // by command id minus kFirstMenuId
  // Menu captions are plain text: no accelerator letters, so "&" means itself.
  struct Text {
    std::wstring text;
    bool on_bar = false;
  };
  std::vector<Text> texts_;  // by item data minus 1
  Font font_;
  HMENU menu_ = nullptr;       // the bar's menu, once built
  HMENU building_ = nullptr;   // while the menu is being built
  std::vector<HMENU> popups_;  // while it is being built, by the entry index of their submenu
};

}  // namespace kestrune::win32
