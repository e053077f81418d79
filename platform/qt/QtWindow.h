// The main window: a TForm realised with its menu bar, controls and timers.
#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "platform/ControlMaker.h"
#include "platform/MenuMaker.h"

class QMenu;
class QPlainTextEdit;
class TForm;

namespace kestrune::qt {

class QtTimer;

class QtWindow final : public QMainWindow, private ControlMaker, private MenuMaker {
 public:
  // Builds the window, a widget for each control of form and a Qt timer for
  // each of its timers; the window's close button calls form.Close().
  QtWindow(TForm& form, QWidget* parent = nullptr);
  ~QtWindow() override;

  // No tick comes after this: the program is ending.
  void StopTimers();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void MakeImage(TImage& image) override;
  void MakeLabel(TLabel& label) override;
  void MakeMemo(TMemo& memo) override;
  void MakeTimer(TTimer& timer) override;

  void AddCommand(int entry, TMenuItem& item) override;
  void AddSubmenu(int entry, TMenuItem& item) override;
  void AddItem(int entry, int submenu, TMenuItem& item) override;
  void AddSeparator(int entry, int submenu) override;

  TForm& form_;
  QWidget* client_ = nullptr;
  QPlainTextEdit* focus_ = nullptr;  // the first visible memo: it takes the keyboard
  std::vector<QMenu*> submenus_;     // by the entry index of their submenu
  std::vector<std::unique_ptr<QtTimer>> timers_;
};

}  // namespace kestrune::qt
