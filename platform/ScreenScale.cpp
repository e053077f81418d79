// The screen's scale as the window uses it: always a whole number.
#include "platform/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace {

// The DPI of a screen at a scale factor of 1, on every system that counts so.
constexpr double kDpiOfFactorOne = 96.0;

}  // namespace

int WholeScreenScale(double factor) {
  // Negated, so that NaN is caught too.
  if (!(factor > 0)) return 1;
  return static_cast<int>(std::clamp(std::floor(factor + 0.5), 1.0, double{kLargestScreenScale}));
}

int WholeScreenScaleOfDpi(int dpi) { return WholeScreenScale(dpi / kDpiOfFactorOne); }
