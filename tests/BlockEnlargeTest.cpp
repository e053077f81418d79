// Enlarging a picture by whole blocks: every pixel a step-by-step square of
// its own colour, cut at the target's edges, and nothing written outside.
#include "platform/drawing/BlockEnlarge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestrune::drawing {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

struct EnlargeRow {
  const char* name;
  int width, height;  // the picture
  int step;
  int into_width, into_height;  // the room given for the enlarged picture
};

// Steps the compiler knows (2 to 6) and one it does not (7); whole rooms and
// rooms that cut a block at the right and at the bottom.
const EnlargeRow kRows[] = {
    {"StepOneIsACopy", 5, 3, 1, 5, 3},
    {"StepTwo", 5, 3, 2, 10, 6},
    {"StepThree", 7, 4, 3, 21, 12},
    {"StepThreeCutRightAndBelow", 7, 4, 3, 19, 10},
    {"StepFour", 3, 2, 4, 12, 8},
    {"StepSix", 2, 2, 6, 12, 12},
    {"StepSevenOnlyAtRunTime", 3, 2, 7, 20, 14},
    {"RoomLargerThanThePicture", 4, 2, 2, 11, 7},
    {"RoomNarrowerThanOneBlock", 4, 2, 3, 2, 6},
    {"NoRoom", 4, 2, 3, 0, 0},
};

void PrintTo(const EnlargeRow& row, std::ostream* out) { *out << row.name; }

class BlockEnlargeTest : public ::testing::TestWithParam<EnlargeRow> {};

TEST_P(BlockEnlargeTest, EachPixelBecomesAWholeBlockAndNothingElseIsWritten) {
  const EnlargeRow& row = GetParam();
  // Rows with a gap after them, on both sides, as windows' images have.
  const int from_stride = row.width + 3;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(from_stride * row.height), kUntouched);
  for (int y = 0; y < row.height; ++y)
    for (int x = 0; x < row.width; ++x)
      picture[static_cast<std::size_t>(y * from_stride + x)] = 0xFF000000u | (y << 8) | x;
  // The room sits inside a larger image, one pixel in from its top left.
  const int stride = row.into_width + row.step * row.width + 5;
  const int image_height = row.into_height + row.step * row.height + 3;
  std::vector<std::uint32_t> image(static_cast<std::size_t>(stride * image_height), kUntouched);

  EnlargeByBlocks({picture.data(), row.width, row.height, from_stride}, row.step,
                  {image.data() + stride + 1, row.into_width, row.into_height, stride});

  for (int y = 0; y < image_height; ++y)
    for (int x = 0; x < stride; ++x) {
      const int in_x = x - 1, in_y = y - 1;  // in the room
      const bool written = in_x >= 0 && in_y >= 0 && in_x < row.into_width && in_y < row.into_height &&
                           in_x < row.width * row.step && in_y < row.height * row.step;
      const std::uint32_t expected = written ? 0xFF000000u | ((in_y / row.step) << 8) | (in_x / row.step) : kUntouched;
      ASSERT_EQ(image[static_cast<std::size_t>(y * stride + x)], expected)
          << "at " << in_x << "," << in_y << " of the room";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockEnlargeTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<EnlargeRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kestrune::drawing
