// The main window's menu bar: the form's menu as Qt menus, at the window's zoom.
#pragma once

#include <QFont>
#include <QMenuBar>
#include <QRect>
#include <vector>

#include "platform/MenuMaker.h"

class QMenu;
class TMainMenu;

namespace kestrune::qt {

class QtMenuBar final : public QMenuBar, private MenuMaker {
 public:
  // Holds menu's entries (none for a form without a menu); an entry picked
  // clicks its item in the program's dispatch. F10 opens the first menu
  // wherever the keyboard is in the window.
  QtMenuBar(const TMainMenu* menu, QWidget* parent);

  // How tall the bar is, width wide with its text at scale times its size;
  // 0 for a bar without entries. Measures without changing what is shown.
  int HeightAt(int scale, int width);
  // Shows the bar at place in its parent, its text at scale times its size;
  // an empty place hides it.
  void Place(int scale, const QRect& place);

 private:
  void AddCommand(int entry, TMenuItem& item) override;
  void AddSubmenu(int entry, TMenuItem& item) override;
  void AddItem(int entry, int submenu, TMenuItem& item) override;
  void AddSeparator(int entry, int submenu) override;

  QFont font_;                    // at step 1
  std::vector<QMenu*> submenus_;  // by the entry index of their submenu
};

}  // namespace kestrune::qt
