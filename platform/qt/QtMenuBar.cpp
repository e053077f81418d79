// The menu bar is the window content's own, not QMainWindow's, so that it
// moves with the content in full screen.
#include "platform/qt/QtMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <string>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/qt/QtConvert.h"

namespace kestrune::qt {

namespace {

// Menu captions are plain text: no accelerator letters, so "&" means itself.
QString MenuText(const std::string& caption) { return ToQString(caption).replace('&', QStringLiteral("&&")); }

QAction* AddMenuAction(QWidget* menu, TMenuItem* item) {
  auto* action = new QAction(MenuText(item->Caption), menu);
  QObject::connect(action, &QAction::triggered, action, [item] { Application->Dispatch([item] { item->Click(); }); });
  menu->addAction(action);
  return action;
}

}  // namespace

QtMenuBar::QtMenuBar(const TMainMenu* menu, QWidget* parent) : QMenuBar(parent) {
  setNativeMenuBar(false);
  font_ = font();
  if (menu != nullptr) MakeMenu(*menu, *this);
  // Qt's menu bar answers Alt by itself; F10 opens its first menu, as on
  // other desktops.
  auto* menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
  QObject::connect(menu_key, &QShortcut::activated, this, [this] {
    const QList<QAction*> titles = actions();
    if (!titles.isEmpty()) setActiveAction(titles.front());
  });
}

int QtMenuBar::HeightAt(int scale, int width) {
  if (actions().isEmpty()) return 0;
  // Qt measures a bar by its own font: lent the one at scale, then given back.
  const QFont shown = font();
  setFont(ScaledFont(font_, scale));
  const int height = heightForWidth(width);
  setFont(shown);
  return height;
}

void QtMenuBar::Place(int scale, const QRect& place) {
  const QFont scaled = ScaledFont(font_, scale);
  setFont(scaled);
  for (QMenu* submenu : submenus_)
    if (submenu != nullptr) submenu->setFont(scaled);
  setGeometry(place);
  setVisible(!place.isEmpty());
}

void QtMenuBar::AddCommand(int /*entry*/, TMenuItem& item) { AddMenuAction(this, &item); }

void QtMenuBar::AddSubmenu(int entry, TMenuItem& item) {
  submenus_.resize(static_cast<std::size_t>(entry) + 1, nullptr);
  submenus_[static_cast<std::size_t>(entry)] = addMenu(MenuText(item.Caption));
}

void QtMenuBar::AddItem(int /*entry*/, int submenu, TMenuItem& item) {
  AddMenuAction(submenus_[static_cast<std::size_t>(submenu)], &item);
}

void QtMenuBar::AddSeparator(int /*entry*/, int submenu) {
  submenus_[static_cast<std::size_t>(submenu)]->addSeparator();
}

}  // namespace kestrune::qt
