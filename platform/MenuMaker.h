// How a back-end realises a window's menu bar: it says what each kind of entry
// becomes on its target, and MakeMenu walks the menu's entries (MenuEntries)
// once for every back-end. entry is the entry's index among MenuEntries(menu),
// which a back-end may use as its id; submenu is the index of the submenu an
// item or separator belongs to.
#pragma once

class TMainMenu;
class TMenuItem;

class MenuMaker {
 public:
  virtual ~MenuMaker() = default;
  // On the bar, acting at once.
  virtual void AddCommand(int entry, TMenuItem& item) = 0;
  // On the bar, opening the items that follow it.
  virtual void AddSubmenu(int entry, TMenuItem& item) = 0;
  virtual void AddItem(int entry, int submenu, TMenuItem& item) = 0;
  virtual void AddSeparator(int entry, int submenu) = 0;
};

// Hands each entry of menu to maker, in showing order: a submenu before its
// items, so a back-end has made the submenu when its items come.
void MakeMenu(const TMainMenu& menu, MenuMaker& maker);
