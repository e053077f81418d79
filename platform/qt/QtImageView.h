// Shows a TImage's picture, each of its pixels a square of whole screen
// pixels, and turns the mouse and keys into its events.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

#include "controls/Gamepad.h"
#include "controls/KeyPlace.h"
#include "platform/ClickRule.h"
#include "platform/Component.h"

class QPaintDevice;
class QKeyEvent;
class QPainter;
class TImage;

namespace kestrune::qt {

class QtImageView final : public QWidget, public PeerOf<TImage> {
 public:
  QtImageView(TImage& image, QWidget* parent);

  // The image has a new picture: show it.
  void Changed() override;

  // Hands a key to the image by its place, wherever in the window it was
  // pressed; false for one that meant nothing to it, which Qt then has.
  bool HandKey(const QKeyEvent& event, bool down);

  // Hands a reading of the pads to an image that takes keys.
  void PadRead(const controls::PadState& state);

  // Shows the picture and takes the pointer at scale window pixels per pixel
  // of the picture, at the layout's place times scale.
  void SetScale(int scale);
  int Scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The image is gone: no picture from now on, and no longer opaque, since an
  // opaque widget that paints nothing leaves its last picture on the screen.
  void ComponentGone() override { Changed(); }

  // The picture's pixels as a QImage that shares them; null without one.
  QImage Frame() const;
  // Paints the frame straight into the window's backing store and shows it,
  // where that is all a repaint would do; false where it is not.
  bool PresentNow(const QImage& frame);
  // Writes frame at our scale straight into device (a window's store) at
  // place, where the store is an image that takes our pixels as they are;
  // false, writing nothing, where it is not.
  bool EnlargeInto(QPaintDevice* device, const QRect& place, const QImage& frame) const;
  // Draws frame with its top left corner at at, at our scale.
  void Draw(QPainter& painter, const QPoint& at, const QImage& frame) const;
  // Whether a visible widget stacked above us overlaps us.
  bool CoveredBySibling() const;

  // Whether the left button's release over us clicks: the rule every
  // back-end shares, with us as its one image.
  ClickRule clicks_;
  QRect layout_place_;  // where the layout puts us, at scale 1
  int scale_ = 1;
  // The keys down whose press meant something to the image: their repeats
  // and releases are taken too.
  std::vector<controls::KeyPlace> taken_;
};

}  // namespace kestrune::qt
