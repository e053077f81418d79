// The memo keeps what the layout gave it and scales from that, so text is
// drawn anew at each size rather than stretched.
#include "platform/qt/QtMemoView.h"

#include <QPalette>
#include <QStringList>
#include <string>

#include "platform/Controls.h"
#include "platform/qt/QtConvert.h"

namespace kestrune::qt {

QtMemoView::QtMemoView(const TMemo& memo, const QColor& window_color, QWidget* parent)
    : QPlainTextEdit(parent),
      layout_place_(memo.Left, memo.Top, memo.Width, memo.Height),
      layout_font_(ToQFont(memo.Font)) {
  setFont(layout_font_);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, ToQColor(memo.Color, window_color));
  colours.setColor(QPalette::Text, ToQColor(memo.Font.Color, Qt::black));
  setPalette(colours);
  setLineWrapMode(memo.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QStringList lines;
  for (const std::string& line : memo.Lines) lines << ToQString(line);
  setPlainText(lines.join('\n'));
  // Tab goes on to the next control, as in a dialog: the memo is for notes.
  setTabChangesFocus(true);
  setObjectName(ToQString(memo.Name));
  setVisible(memo.Visible);
}

void QtMemoView::SetScale(int scale) {
  setFont(ScaledFont(layout_font_, scale));
  setGeometry(ScaledRect(layout_place_, scale));
}

}  // namespace kestrune::qt
