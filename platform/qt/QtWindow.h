// The main window: a TForm realised with its menu bar, controls and timers,
// at a whole-number zoom step or full screen.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QRect>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "controls/Gamepad.h"
#include "platform/Component.h"
#include "platform/ControlMaker.h"
#include "platform/MenuMaker.h"
#include "platform/WindowZoom.h"
#include "platform/qt/QtZoomSettings.h"

class QMenu;
class QKeyEvent;
class QMenuBar;
class QPlainTextEdit;
class TForm;

namespace kestrune::qt {

class QtImageView;
class QtLabelView;
class QtTimer;
class SdlGamepads;

class QtWindow final : public QMainWindow, public PeerOf<TForm>, private ControlMaker, private MenuMaker {
 public:
  // Builds the window, a widget for each control of form and a Qt timer for
  // each of its timers; the window's close button calls form.Close(). The
  // playfield (the image that takes keys) has the keyboard from the start.
  // The zoom the last run kept comes back where it still fits.
  QtWindow(TForm& form, QWidget* parent = nullptr);
  ~QtWindow() override;

  // Shows the window as the last run left it: full screen, or at its step.
  void ShowAsKept();

  QMenuBar* MenuBar() const { return menu_bar_; }
  // The zoom as kept, and the scale the content is shown at now (the full
  // screen's in full screen).
  const WindowZoom& Zoom() const { return zoom_; }
  int ShownScale() const { return shown_scale_; }
  // The menu bar and the client area together, in window coordinates.
  QRect ContentGeometry() const;
  QWidget* Client() const { return client_; }
  // Does what a zoom key does: a step larger or smaller, the screen's own
  // scale, full screen and back.
  void Command(ZoomCommand command);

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
  // The zoom keys, wherever the keyboard is in the window; Esc in the memo
  // hands the keyboard back to the playfield; the content stays centred in
  // full screen.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Starts or stops reading the pads as the window is shown, hidden, minimised.
  void FollowShown();

  // Shows everything at scale window pixels per layout pixel.
  void LayOut(int scale);
  // The largest step at which the window fits its screen's work area.
  int LargestStep() const;
  void EnterFullScreen();
  void LeaveFullScreen();
  // In full screen, the content in the middle of the screen.
  void CentreContent();
  bool ZoomKey(const QKeyEvent& event);

  void MakeImage(TImage& image) override;
  void MakeLabel(TLabel& label) override;
  void MakeMemo(TMemo& memo) override;
  void MakeTimer(TTimer& timer) override;

  void AddCommand(int entry, TMenuItem& item) override;
  void AddSubmenu(int entry, TMenuItem& item) override;
  void AddItem(int entry, int submenu, TMenuItem& item) override;
  void AddSeparator(int entry, int submenu) override;

  TForm& form_;
  QWidget* stage_ = nullptr;    // the whole window below its frame, in the form's colour
  QWidget* content_ = nullptr;  // the menu bar and the client area, on the stage
  QMenuBar* menu_bar_ = nullptr;
  QFont menu_font_;  // at step 1
  QWidget* client_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;    // the first visible memo
  QtImageView* playfield_ = nullptr;  // the first visible image that takes keys
  bool minimised_ = false;
  std::vector<QtImageView*> key_views_;  // the images that take keys, and with them the pads
  std::unique_ptr<SdlGamepads> pads_;
  controls::PadState pad_state_;  // the last reading, as handed over
  QTimer pad_timer_;
  std::vector<QMenu*> submenus_;  // by the entry index of their submenu
  std::vector<QtImageView*> images_;
  std::vector<QtLabelView*> labels_;
  struct ShownMemo {
    QPlainTextEdit* edit;
    QRect layout_place;
    QFont layout_font;
  };
  std::vector<ShownMemo> memos_;
  QtZoomSettings settings_;
  WindowZoom zoom_;
  int shown_scale_ = 1;
  QRect normal_geometry_;  // the window's place and size before full screen
  std::vector<std::unique_ptr<QtTimer>> timers_;
};

}  // namespace kestrune::qt
