// The main window: a TForm realised with its menu bar, controls and timers,
// shown at a whole-number zoom step or full screen.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <memory>
#include <vector>

#include "controls/Gamepad.h"
#include "platform/Component.h"
#include "platform/ControlMaker.h"
#include "platform/qt/QtMenuBar.h"
#include "platform/qt/QtPads.h"
#include "platform/qt/QtZoom.h"

class TForm;

namespace kestrune {
class ControlsWindow;
}

namespace kestrune::qt {

class QtControlsWindow;
class QtImageView;
class QtLabelView;
class QtMemoView;
class QtTimer;

class QtWindow final : public QMainWindow, public PeerOf<TForm>, private ControlMaker {
 public:
  // Builds the window, a widget for each control of form and a Qt timer for
  // each of its timers; the window's close button calls form.Close(). The
  // playfield (the image that takes keys) has the keyboard from the start.
  // The zoom the last run kept comes back where it still fits.
  QtWindow(TForm& form, QWidget* parent = nullptr);
  ~QtWindow() override;

  // Shows the window as the last run left it: full screen, or at its step.
  void ShowAsKept();

  QtMenuBar* MenuBar() const { return menu_bar_; }
  QWidget* Client() const { return client_; }
  // The menu bar and the client area together, in window coordinates.
  QRect ContentGeometry() const;
  // The window's zoom steps and full screen.
  const QtZoom& Zoom() const { return *zoom_; }
  // The pads, read for the images that take keys while the window is seen.
  QtPadPolling& PadPolling() { return pad_polling_; }

  // Shows the Controls window's lines in a window of ours beside this one,
  // made on the first call (again for another model).
  void ShowControls(ControlsWindow& model);
  // That window, once made; null before.
  QtControlsWindow* ControlsView() const { return controls_; }

  // No tick comes after this: the program is ending.
  void StopTimers();

  // The form's caption changed: the title follows it.
  void Changed() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Minimised and restored: the form holds its timers and lets them go.
  void changeEvent(QEvent* event) override;
  // The zoom keys, wherever the keyboard is in the window; then F2, and
  // while the Controls window is open every key, to the playfield; Esc in
  // the memo hands the keyboard back to the playfield.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The form is gone, and with it the Controls window's model.
  void ComponentGone() override;
  // Whether the key goes to the playfield wherever it was pressed.
  bool KeyForThePlayfield(const QKeyEvent& key) const;
  // Pads are read while the window is shown and not minimised.
  void FollowShown();
  // Every view of the client area at scale window pixels per layout pixel.
  void ScaleViews(int scale);

  void MakeImage(TImage& image) override;
  void MakeLabel(TLabel& label) override;
  void MakeMemo(TMemo& memo) override;
  void MakeTimer(TTimer& timer) override;

  TForm& form_;
  QWidget* stage_ = nullptr;    // the whole window below its frame, in the form's colour
  QWidget* content_ = nullptr;  // the menu bar and the client area, on the stage
  QtMenuBar* menu_bar_ = nullptr;
  QWidget* client_ = nullptr;
  QtMemoView* memo_ = nullptr;            // the first visible memo
  QtImageView* playfield_ = nullptr;      // the first visible image that takes keys
  QtControlsWindow* controls_ = nullptr;  // a child window of ours, once shown
  bool minimised_ = false;
  std::vector<QtImageView*> images_;
  std::vector<QtImageView*> key_views_;  // the images that take keys, and with them the pads
  std::vector<QtLabelView*> labels_;
  std::vector<QtMemoView*> memos_;
  std::vector<std::unique_ptr<QtTimer>> timers_;
  QtPadPolling pad_polling_;
  std::unique_ptr<QtZoom> zoom_;
};

}  // namespace kestrune::qt
