// The screen's whole-number scale, from a scale factor and from a DPI.
#include "platform/ScreenScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ScreenScaleTest, AFactorRoundsHalvesUpBetweenOneAndTheCap) {
  struct Row {
    double factor;
    int scale;
  };
  const Row rows[] = {
      {1.0, 1},
      {1.25, 1},
      {1.49, 1},
      {1.5, 2},
      {1.75, 2},
      {2.0, 2},
      {2.5, 3},
      {3.0, 3},
      {0.4, 1},
      {0.5, 1},
      {0.0, 1},
      {-2.0, 1},
      {63.5, 64},
      {64.49, 64},
      {65.0, 64},
      {1e9, 64},
      {std::numeric_limits<double>::infinity(), 64},
      {std::nan(""), 1},
  };
  for (const Row& row : rows) EXPECT_EQ(WholeScreenScale(row.factor), row.scale) << row.factor;
}

TEST(ScreenScaleTest, ADpiIsAFactorOf96) {
  struct Row {
    int dpi;
    int scale;
  };
  // Windows' own steps (100 % to 500 %), and the edges between whole scales.
  const Row rows[] = {
      {96, 1},  {120, 1}, {143, 1}, {144, 2}, {168, 2}, {192, 2},   {239, 2},     {240, 3},
      {288, 3}, {480, 5}, {0, 1},   {-96, 1}, {72, 1},  {6144, 64}, {100000, 64},
  };
  for (const Row& row : rows) EXPECT_EQ(WholeScreenScaleOfDpi(row.dpi), row.scale) << row.dpi << " dpi";
}

}  // namespace
