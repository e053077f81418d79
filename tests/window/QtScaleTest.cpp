// QT_SCALE_FACTOR made a whole number before Qt reads it, odd values included.
#include "platform/qt/QtScale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrune::window_test {
namespace {

// One row: the raw QT_SCALE_FACTOR text and the whole number expected back, or nullopt where the
// text is refused.
struct Factor {
  const char* value;
  std::optional<int> whole;
};

TEST(QtScaleTest, WholeScaleFactorRoundsHalvesUpAndNeverBelowOne) {
  // Halves round up ("2.5" gives 3, "1.25" gives 1), a positive value under one becomes 1, and
  // "1e9" is expected to come back as 64.
  const Factor factors[] = {
      {"1", 1},
      {"1.25", 1},
      {"1.5", 2},
      {"1.75", 2},
      {"2", 2},
      {"2.5", 3},
      {"3", 3},
      {" 1.5 ", 2},
      {"0.4", 1},
      {"0.5", 1},
      {"0", std::nullopt},
      {"-2", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e9", 64},
  };
  // The quoted value names the failing row and keeps its spaces visible, as in " 1.5 ".
  for (const Factor& f : factors) EXPECT_EQ(qt::WholeScaleFactor(f.value), f.whole) << '"' << f.value << '"';
}

TEST(QtScaleTest, QtScaleFactorIsRoundedInTheEnvironmentUnlessTheUserChoseARoundingPolicy) {
  // Cleared first, because a rounding policy already set would leave the factor untouched.
  unsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
  setenv("QT_SCALE_FACTOR", "1.5", 1);
  qt::UseWholeNumberScale();
  EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "2");

  setenv("QT_SCALE_FACTOR", "not a number", 1);
  qt::UseWholeNumberScale();
  EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "not a number") << "left for Qt to ignore";

  // A policy the user chose wins: the factor stays fractional.
  setenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough", 1);
  setenv("QT_SCALE_FACTOR", "1.5", 1);
  qt::UseWholeNumberScale();
  EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "1.5");
  // Both cleared so that later tests start without either variable.
  unsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
  unsetenv("QT_SCALE_FACTOR");
}

}  // namespace
}  // namespace kestrune::window_test
