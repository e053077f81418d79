// Colours and fonts for the widgets.
#include "platform/qt/QtConvert.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>

#include "platform/FontsAndColors.h"

namespace kestrune::qt {

namespace {

// The palette role that plays each system colour's part here.
QPalette::ColorRole PaletteRole(ColorRole role) {
  switch (role) {
    case ColorRole::kWindow: return QPalette::Base;
    case ColorRole::kWindowText: return QPalette::Text;
    case ColorRole::kHighlight: return QPalette::Highlight;
    case ColorRole::kHighlightText: return QPalette::HighlightedText;
    case ColorRole::kButtonFace: return QPalette::Button;
    case ColorRole::kButtonText: return QPalette::ButtonText;
  }
  return QPalette::Base;
}

}  // namespace

QColor ToQColor(TColor color, const QColor& parent) {
  if (!IsSystemColor(color)) return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
  const SystemColorRow* row = FindSystemColor(color);
  return row != nullptr ? QApplication::palette().color(QPalette::Active, PaletteRole(row->role)) : parent;
}

QFont ToQFont(const TFont& font) {
  QFont result;
  QStringList families;
  if (!IsJapaneseGothicName(font.Name)) families << ToQString(font.Name);
  // The game's texts are partly Japanese, so every font falls back to a Gothic.
  // fontconfig maps none of the Windows names onto a Gothic by itself, so every one is named.
  for (const char* gothic : kGothicFamilies) families << QString::fromUtf8(gothic);
  result.setFamilies(families);
  // Negative: the characters' height in pixels. Positive: the cell height,
  // which we take as the pixel size too; 0 keeps the default.
  if (font.Height != 0) result.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
  result.setBold(font.Bold);
  return result;
}

QFont ScaledFont(const QFont& font, int scale) {
  QFont scaled = font;
  if (font.pixelSize() > 0)
    scaled.setPixelSize(font.pixelSize() * scale);
  else
    scaled.setPointSizeF(font.pointSizeF() * scale);
  return scaled;
}

}  // namespace kestrune::qt
