// Shows a TLabel: its text on a rectangle of its colour, sized to the text.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include "platform/Component.h"

class TLabel;

namespace kestrune::qt {

class QtLabelView final : public QWidget, public PeerOf<TLabel> {
 public:
  // font and background are the label's Font and Color as the layout reader
  // resolved them; they do not change at run time.
  QtLabelView(TLabel& label, const QFont& font, const QColor& background, QWidget* parent);

  // A new caption: resize to it and repaint.
  void Changed() override;

  // Shows the label at scale window pixels per layout pixel: its place, its
  // size and its font's pixel size all times scale.
  void SetScale(int scale);

  // What the view paints with, for tests that read back what is shown.
  QString Text() const;
  const QColor& Background() const { return background_; }
  const QColor& TextColor() const { return text_color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect layout_place_;  // at scale 1
  QFont layout_font_;   // at scale 1
  QColor background_;
  QColor text_color_;
  bool transparent_;
  bool auto_size_;
};

}  // namespace kestrune::qt
