// Labels: a painted rectangle that grows and shrinks with each new caption.
#include "platform/qt/QtLabelView.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/CaptionMeasure.h"
#include "platform/Controls.h"
#include "platform/qt/QtConvert.h"

namespace kestrune::qt {

// The place, font, colours, transparency and auto size are read from the label once here.
// Afterwards only the caption is followed, through Changed.
QtLabelView::QtLabelView(TLabel& label, const QFont& font, const QColor& background, QWidget* parent)
    : QWidget(parent),
      PeerOf<TLabel>(label),
      layout_place_(label.Left, label.Top, label.Width, label.Height),
      layout_font_(font),
      background_(background),
      text_color_(ToQColor(label.Font.Color, Qt::black)),
      transparent_(label.Transparent),
      auto_size_(label.AutoSize) {
  // Set before Changed below, which measures the caption with font().
  setFont(font);
  setFocusPolicy(Qt::NoFocus);
  // Clicks and moves fall through to whatever lies below, as on a painted label.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The layout's size at scale 1; an auto-size label is resized to its text by Changed just after.
  setGeometry(layout_place_);
  setVisible(label.Visible);
  Changed();
}

void QtLabelView::SetScale(int scale) {
  // The font comes first so that Changed measures at the new scale. setGeometry resets the size to
  // the scaled layout size, which Changed then replaces for an auto-size label.
  setFont(ScaledFont(layout_font_, scale));
  setGeometry(ScaledRect(layout_place_, scale));
  Changed();
}

QString QtLabelView::Text() const { return component() == nullptr ? QString() : ToQString(component()->Caption()); }

void QtLabelView::Changed() {
  if (auto_size_) {
    // The width is taken from CaptionToMeasure's text, while paintEvent draws Caption itself. With
    // no label left, the empty text gives width 0.
    const QString text = component() == nullptr ? QString() : ToQString(CaptionToMeasure(component()->Caption()));
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text);
    // Only the size changes; the top left corner stays where setGeometry put it.
    resize(width, metrics.height());
  }
  update();
}

void QtLabelView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), background_);
  painter.setFont(font());
  painter.setPen(text_color_);
  // The baseline at the font's ascent puts the top of the text at the widget's top edge.
  painter.drawText(0, QFontMetrics(font()).ascent(), Text());
}

}  // namespace kestrune::qt
