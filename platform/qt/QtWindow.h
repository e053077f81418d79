// The main window: a TForm realised with its menu bar, controls and timers.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <vector>

#include "controls/Gamepad.h"
#include "platform/Component.h"
#include "platform/ControlMaker.h"
#include "platform/MenuMaker.h"

class QMenu;
class QPlainTextEdit;
class TForm;

namespace kestrune::qt {

class QtImageView;
class QtTimer;
class SdlGamepads;

class QtWindow final : public QMainWindow, public PeerOf<TForm>, private ControlMaker, private MenuMaker {
 public:
  // Builds the window, a widget for each control of form and a Qt timer for
  // each of its timers; the window's close button calls form.Close(). The
  // playfield (the image that takes keys) has the keyboard from the start.
  QtWindow(TForm& form, QWidget* parent = nullptr);
  ~QtWindow() override;

  // No tick comes after this: the program is ending.
  void StopTimers();

  // The form's caption changed: the title follows it.
  void Changed() override;

  // Reads the pads and hands what they say to every image that takes keys;
  // the window's own timer calls it every controls::kPadPollInterval while shown.
  void PollPads();
  // The pads the window reads; null where SDL could not start.
  SdlGamepads* Pads() const;
  bool PollingPads() const { return pad_timer_.isActive(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Minimised and restored: the form holds its timers and lets them go.
  void changeEvent(QEvent* event) override;
  // Esc in the memo hands the keyboard back to the playfield.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Starts or stops reading the pads as the window is shown, hidden, minimised.
  void FollowShown();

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
  QPlainTextEdit* memo_ = nullptr;    // the first visible memo
  QtImageView* playfield_ = nullptr;  // the first visible image that takes keys
  bool minimised_ = false;
  std::vector<QtImageView*> key_views_;  // the images that take keys, and with them the pads
  std::unique_ptr<SdlGamepads> pads_;
  controls::PadState pad_state_;  // the last reading, as handed over
  QTimer pad_timer_;
  std::vector<QMenu*> submenus_;  // by the entry index of their submenu
  std::vector<std::unique_ptr<QtTimer>> timers_;
};

}  // namespace kestrune::qt
