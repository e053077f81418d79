// The window's scale on dense screens: always a whole number, whatever sets it.
#pragma once

#include <optional>
#include <string>

namespace kestrune::qt {

// The screen's scale counted in Qt's own pixels: Qt multiplies every size by
// the screen's scale itself, so in them every screen has a scale of 1.
inline constexpr int kQtScreenScale = 1;

// To be called before the QApplication is made. A whole-number ratio keeps
// each pixel of the playfield a square block of screen pixels, so 1.5 becomes
// 2. Qt rounds the screen's own factor (from Xft.dpi or a Wayland output) by
// the policy set here, but applies QT_SCALE_FACTOR as it is: that one is
// rounded here, in the environment Qt reads it from. A rounding policy of the
// user's (QT_SCALE_FACTOR_ROUNDING_POLICY) leaves both as the user wants.
void UseWholeNumberScale();

// value rounded to the nearest whole number, halves up, at least 1; nothing
// when it is not a positive number, which Qt ignores anyway.
std::optional<int> WholeScaleFactor(const std::string& value);

}  // namespace kestrune::qt
