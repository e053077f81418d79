// The settings' decimals read and written the same whatever the locale.
#include "controls/Thousandths.h"

#include <gtest/gtest.h>

#include <clocale>

namespace kestrune::controls {
namespace {

TEST(ThousandthsTest, DecimalsAreReadToTheNearestThousandth) {
  struct Row {
    const char* text;
    std::optional<long long> thousandths;
  };
  const Row rows[] = {
      {"0.25", 250},
      {"0.3", 300},
      {"1", 1000},
      {"1.", 1000},
      {".5", 500},
      {"+2.75", 2750},
      {"-0.1", -100},
      {"0.3334", 333},
      {"0.3335", 334},
      {"0.99951", 1000},
      {"007", 7000},
      {"1000000000", 1'000'000'000'000},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"0,25", std::nullopt},
      {"1e3", std::nullopt},
      {"nan", std::nullopt},
      {"0.2.5", std::nullopt},
      {" 1", std::nullopt},
      {"1000000001", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(ReadThousandths(row.text), row.thousandths) << '"' << row.text << '"';
}

// Written as short as it reads back, never with the locale's comma.
TEST(ThousandthsTest, WrittenShortestAndReadBack) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where the machine has it; C's comma must not show either way
  struct Row {
    long long thousandths;
    const char* text;
  };
  const Row rows[] = {{250, "0.25"}, {300, "0.3"}, {1500, "1.5"}, {3000, "3"}, {0, "0"}, {5, "0.005"}, {-100, "-0.1"}};
  for (const Row& row : rows) {
    EXPECT_EQ(ThousandthsText(row.thousandths), row.text);
    EXPECT_EQ(ReadThousandths(ThousandthsText(row.thousandths)), row.thousandths);
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace kestrune::controls
