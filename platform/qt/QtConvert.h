// Turns the components' plain values (UTF-8 text, colours, fonts) into Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

#include "platform/Font.h"
#include "platform/drawing/Color.h"

namespace kestrune::qt {

inline QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A plain colour as it is; a system colour (clWindow) as the desktop's palette
// has it; an unknown system colour as parent.
QColor ToQColor(TColor color, const QColor& parent);

// The installed font nearest to the one the layout names, sized in pixels:
// nothing is rescaled to the screen's DPI.
QFont ToQFont(const TFont& font);

// font at scale times its size, in pixels or points as it was given: text
// drawn anew at the larger size.
QFont ScaledFont(const QFont& font, int scale);

// A place in the layout at scale times its size, from scale times as far.
inline QRect ScaledRect(const QRect& r, int scale) {
  return {r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale};
}

}  // namespace kestrune::qt
