// The text a self-sizing label measures: an empty caption is one space.
#include "platform/CaptionMeasure.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionMeasureTest, AnEmptyCaptionIsMeasuredAsOneSpaceAndAnyOtherAsItIs) {
  struct Row {
    const char* caption;
    const char* measured;
  };
  const Row rows[] = {
      {"", " "},
      {" ", " "},
      {"Score", "Score"},
      {"  ", "  "},
      {"\xE5\xBE\x97\xE7\x82\xB9", "\xE5\xBE\x97\xE7\x82\xB9"},  // not ASCII
  };
  for (const Row& row : rows) EXPECT_EQ(CaptionToMeasure(row.caption), row.measured) << '"' << row.caption << '"';
}

}  // namespace
