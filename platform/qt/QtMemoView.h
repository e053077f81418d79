// Shows a TMemo: its lines in a plain text editor for the player's notes.
#pragma once

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QRect>

class TMemo;

namespace kestrune::qt {

class QtMemoView final : public QPlainTextEdit {
 public:
  // Named after the memo, so tests find it; window_color stands behind a
  // memo of the window's colour.
  QtMemoView(const TMemo& memo, const QColor& window_color, QWidget* parent);

  // Shows the memo at scale window pixels per layout pixel: its place, its
  // size and its font all times scale.
  void SetScale(int scale);

 private:
  QRect layout_place_;  // at scale 1
  QFont layout_font_;   // at scale 1
};

}  // namespace kestrune::qt
