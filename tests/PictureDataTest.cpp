// The picture loader: 24-bit BMP files and picture blocks, good and bad.
#include "platform/drawing/PictureData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

// Two colours set in a bitmap before a load that must fail, so the test can see that the bitmap
// kept its picture.
constexpr TColor kA = 0x12F0A5;
constexpr TColor kB = 0x8C3C5A;

// Header fields by their byte offset in the file.
constexpr std::size_t kSizeField = 2, kOffsetField = 10, kInfoSizeField = 14, kWidthField = 18, kHeightField = 22,
                      kPlanesField = 26, kBitsField = 28, kCompressionField = 30, kHeadersSize = 54;

// Writes v little-endian, low byte first, so 78 goes in as 4E 00 00 00; b must already hold at + 4
// bytes, as the indexing does not grow it.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The same for a 16-bit field, such as the plane count or the bits per pixel.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Reads back what Put32 writes, with the byte at at + 3 as the highest.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
// After an edit that changes the file's length, makes the size field at offset 2 match it again,
// so the load meets the fault under test and not a size mismatch.
void FixSizeField(Bytes& b) { Put32(b, kSizeField, static_cast<std::uint32_t>(b.size())); }

// 3 by 2 pixels, every one different: 9 bytes a row, padded to 12.
TColor PixelColour(int x, int y) {
  // Red moves with x and green with y, so a flipped row or a swapped column shows; blue's 200 + x
  // + y stays under 256 for every size used here.
  return RGB(static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(100 + y),
             static_cast<std::uint8_t>(200 + x + y));
}

// Sizes b and fills every pixel with PixelColour, which ExpectPicture later checks pixel by pixel.
void MakePicture(TBitmap& b, int width, int height) {
  b.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.Pixels().SetPixel(x, y, PixelColour(x, y));
}

// A file as SaveBmp writes it; the bad-file and bad-block cases spoil this 3 by 2 one, which is 78
// bytes long.
Bytes ValidFile(int width = 3, int height = 2) {
  TBitmap b;
  MakePicture(b, width, height);
  return SaveBmp(b);
}

// Row by row from the top, so a kept 2 by 1 picture reads as kA, then kB.
std::vector<TColor> PixelsOf(const TBitmap& b) {
  std::vector<TColor> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.Pixels().Pixel(x, y));
  return out;
}

// The size asserts end the test before the pixel loop could read outside the bitmap.
void ExpectPicture(const TBitmap& b, int width, int height) {
  ASSERT_EQ(b.Width(), width);
  ASSERT_EQ(b.Height(), height);
  EXPECT_FALSE(b.Monochrome());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(b.Pixels().Pixel(x, y), PixelColour(x, y)) << "at (" << x << ", " << y << ")";
}

// ---------------------------------------------------------------------------

TEST(SaveBmp, WritesA24BitBottomUpFileWithPaddedRows) {
  // 54 bytes of headers and two rows of 12 bytes each: 78 bytes.
  const Bytes file = ValidFile(3, 2);
  ASSERT_EQ(file.size(), kHeadersSize + 2 * 12);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Get32(file, kSizeField), file.size());
  EXPECT_EQ(Get32(file, kOffsetField), kHeadersSize);
  EXPECT_EQ(Get32(file, kInfoSizeField), 40u);
  EXPECT_EQ(Get32(file, kWidthField), 3u);
  EXPECT_EQ(Get32(file, kHeightField), 2u);
  EXPECT_EQ(file[kBitsField], 24);
  EXPECT_EQ(Get32(file, kCompressionField), 0u);
  // The first row in the file is the bottom one, blue green red.
  EXPECT_EQ(file[kHeadersSize + 0], GetBValue(PixelColour(0, 1)));
  EXPECT_EQ(file[kHeadersSize + 1], GetGValue(PixelColour(0, 1)));
  EXPECT_EQ(file[kHeadersSize + 2], GetRValue(PixelColour(0, 1)));
  // Offset 66, the second row in the file, holds the top row.
  EXPECT_EQ(file[kHeadersSize + 12], GetBValue(PixelColour(0, 0)));
}

struct SizeCase {
  const char* name;
  int width, height;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
class RoundTrip : public ::testing::TestWithParam<SizeCase> {};

// Saves a picture of each size, loads it back and checks every pixel.
TEST_P(RoundTrip, LoadGivesBackWhatSaveWrote) {
  const SizeCase& c = GetParam();
  TBitmap loaded;
  LoadBmp(loaded, ValidFile(c.width, c.height));
  ExpectPicture(loaded, c.width, c.height);
}

// Row lengths of every remainder mod 4, so every amount of padding is crossed.
const SizeCase kSizes[] = {
    {"OneByOne", 1, 1}, {"ThreeByTwo", 3, 2}, {"FourWideNoPadding", 4, 3}, {"FiveWide", 5, 1}, {"SixWide", 6, 2},
};
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTrip, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& row) { return std::string(row.param.name); });

TEST(LoadBmp, TopDownFileLoadsTheRightWayUp) {
  const Bytes bottom_up = ValidFile(3, 2);
  Bytes top_down = bottom_up;
  // A negative height marks a top-down file; -2 is stored as 0xFFFFFFFE, which the loader has to
  // read as signed.
  Put32(top_down, kHeightField, static_cast<std::uint32_t>(-2));
  // Swap the two 12-byte rows: the top row now comes first.
  for (std::size_t i = 0; i < 12; ++i) {
    top_down[kHeadersSize + i] = bottom_up[kHeadersSize + 12 + i];
    top_down[kHeadersSize + 12 + i] = bottom_up[kHeadersSize + i];
  }
  TBitmap loaded;
  LoadBmp(loaded, top_down);
  ExpectPicture(loaded, 3, 2);
}

TEST(LoadBmp, PixelsStartAtTheOffsetTheHeaderGives) {
  Bytes file = ValidFile(3, 2);
  // Six filler bytes between the headers and the pixels, with the offset moved to 60 and the size
  // to 84; a loader that began right after the headers would take the filler for pixels.
  file.insert(file.begin() + kHeadersSize, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  Put32(file, kOffsetField, kHeadersSize + 6);
  FixSizeField(file);
  TBitmap loaded;
  LoadBmp(loaded, file);
  ExpectPicture(loaded, 3, 2);
}

TEST(LoadBmp, ALargerInfoHeaderIsSteppedOver) {
  // Newer writers use 108- or 124-byte info headers; the first 40 bytes mean the same.
  Bytes file = ValidFile(3, 2);
  // 68 zero bytes make the info header 40 + 68 = 108 bytes long, move the pixels to 122 and grow
  // the file to 146 bytes.
  file.insert(file.begin() + kHeadersSize, 68, std::uint8_t{0});
  Put32(file, kInfoSizeField, 108);
  Put32(file, kOffsetField, kHeadersSize + 68);
  FixSizeField(file);
  TBitmap loaded;
  LoadBmp(loaded, file);
  ExpectPicture(loaded, 3, 2);
}

TEST(LoadBmp, ReplacesAMonochromeBitmapWithAColourOne) {
  // A 9 by 9 monochrome bitmap; ExpectPicture then checks that the load gave it the file's size
  // and made it colour.
  TBitmap b;
  b.SetSize(9, 9);
  b.SetMonochrome(true);
  LoadBmp(b, ValidFile(3, 2));
  ExpectPicture(b, 3, 2);
}

// ---------------------------------------------------------------------------
// Every malformed file is refused with a message that names the fault, and
// the bitmap keeps what it had.

struct BadCase {
  // Edits a valid 3 by 2 file in place to make one fault.
  const char* name;
  std::function<void(Bytes&)> spoil;
  const char* message_part;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
class BadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFile, IsRefusedAndTheBitmapKeepsItsPicture) {
  const BadCase& c = GetParam();
  Bytes file = ValidFile(3, 2);
  c.spoil(file);
  TBitmap b;
  // A 2 by 1 picture that the failed load must leave as it is.
  b.SetSize(2, 1);
  b.Pixels().SetPixel(0, 0, kA);
  b.Pixels().SetPixel(1, 0, kB);
  // A load that returns reaches FAIL(), which ends the test; only EInvalidGraphic is caught, so
  // any other exception escapes and fails the test as well.
  try {
    LoadBmp(b, file);
    FAIL() << "a malformed file was loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_THAT(e.what(), HasSubstr(c.message_part));
  }
  EXPECT_EQ(PixelsOf(b), (std::vector<TColor>{kA, kB}));
}

// Each message part carries the numbers the spoiled 78-byte file gives: one more byte is 79, an
// offset of 58 leaves 20 pixel bytes of the 24 that 3 by 2 needs, and a height of 3 needs 36.
const BadCase kBadCases[] = {
    {"EmptyFile", [](Bytes& f) { f.clear(); }, "file of 0 bytes is shorter than"},
    {"ShorterThanTheHeaders", [](Bytes& f) { f.resize(53); }, "file of 53 bytes is shorter than"},
    {"WrongMagic", [](Bytes& f) { f[1] = 'A'; }, "does not start with \"BM\""},
    {"SizeFieldTooLarge", [](Bytes& f) { Put32(f, kSizeField, static_cast<std::uint32_t>(f.size() + 1)); },
     "size field says 79 bytes but the file has 78"},
    {"SizeFieldTooSmall", [](Bytes& f) { Put32(f, kSizeField, 54); }, "size field says 54 bytes"},
    {"FileLongerThanItsSizeField", [](Bytes& f) { f.push_back(0); }, "size field says 78 bytes but the file has 79"},
    {"ThirtyTwoBits", [](Bytes& f) { Put16(f, kBitsField, 32); }, "32 bits per pixel"},
    {"EightBits", [](Bytes& f) { Put16(f, kBitsField, 8); }, "8 bits per pixel"},
    {"ZeroBits", [](Bytes& f) { Put16(f, kBitsField, 0); }, "0 bits per pixel"},
    {"TwoPlanes", [](Bytes& f) { Put16(f, kPlanesField, 2); }, "plane count is 2"},
    {"RunLengthCompressed", [](Bytes& f) { Put32(f, kCompressionField, 1); }, "compression 1"},
    {"BitFields", [](Bytes& f) { Put32(f, kCompressionField, 3); }, "compression 3"},
    {"CoreInfoHeader", [](Bytes& f) { Put32(f, kInfoSizeField, 12); }, "info header size 12"},
    {"InfoHeaderPastTheFile", [](Bytes& f) { Put32(f, kInfoSizeField, 0xFFFFFFF0u); }, "info header size"},
    {"ZeroWidth", [](Bytes& f) { Put32(f, kWidthField, 0); }, "size 0 by 2"},
    {"NegativeWidth", [](Bytes& f) { Put32(f, kWidthField, static_cast<std::uint32_t>(-3)); }, "size -3 by 2"},
    {"ZeroHeight", [](Bytes& f) { Put32(f, kHeightField, 0); }, "size 3 by 0"},
    {"HugeWidth", [](Bytes& f) { Put32(f, kWidthField, INT_MAX); }, "out of range"},
    {"HugeHeight", [](Bytes& f) { Put32(f, kHeightField, INT_MAX); }, "out of range"},
    {"MostNegativeHeight", [](Bytes& f) { Put32(f, kHeightField, 0x80000000u); }, "out of range"},
    {"LargestSidesWithoutTheirPixels",
     [](Bytes& f) {
       // At 16384 wide a row is 49152 bytes with no padding, and 16384 such rows need 805306368
       // bytes, against the 24 that are present.
       Put32(f, kWidthField, 16384);
       Put32(f, kHeightField, 16384);
     },
     "pixel data is truncated: 16384 by 16384 needs 805306368 bytes"},
    {"LastRowCutShort",
     [](Bytes& f) {
       // Drops the last byte of the last row, leaving 77 bytes, 23 of them pixels.
       f.resize(f.size() - 1);
       FixSizeField(f);
     },
     "pixel data is truncated: 3 by 2 needs 24 bytes, the file has 23"},
    {"NoPixelsAtAll",
     [](Bytes& f) {
       // Only the 54 bytes of headers remain, with no pixel bytes after them.
       f.resize(kHeadersSize);
       FixSizeField(f);
     },
     "pixel data is truncated"},
    {"TallerThanItsPixels", [](Bytes& f) { Put32(f, kHeightField, 3); }, "pixel data is truncated"},
    {"PixelOffsetPastTheEnd", [](Bytes& f) { Put32(f, kOffsetField, static_cast<std::uint32_t>(f.size() + 1)); },
     "pixel data offset 79 lies past the end of the 78-byte file"},
    {"PixelOffsetHuge", [](Bytes& f) { Put32(f, kOffsetField, 0xFFFFFFFFu); }, "pixel data offset 4294967295"},
    {"PixelOffsetInsideTheHeaders", [](Bytes& f) { Put32(f, kOffsetField, 20); },
     "pixel data offset 20 lies inside the 54 bytes of headers"},
    {"PixelOffsetLeavesTooFewBytes", [](Bytes& f) { Put32(f, kOffsetField, 58); }, "pixel data is truncated"},
};
INSTANTIATE_TEST_SUITE_P(Malformed, BadFile, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------

Bytes Block(const Bytes& file, std::uint32_t count) {
  // Puts a 4-byte little-endian count before the file; the count is a separate argument, so the
  // cases can make it disagree with the file.
  Bytes block(4 + file.size());
  Put32(block, 0, count);
  std::copy(file.begin(), file.end(), block.begin() + 4);
  return block;
}

TEST(LoadPictureData, LoadsTheFileAfterItsByteCount) {
  const Bytes file = ValidFile(3, 2);
  TBitmap b;
  // The count matches the 78 bytes that follow it.
  LoadPictureData(b, Block(file, static_cast<std::uint32_t>(file.size())));
  ExpectPicture(b, 3, 2);
}

struct BadBlockCase {
  const char* name;
  std::function<Bytes()> block;
  const char* message_part;
};
void PrintTo(const BadBlockCase& c, std::ostream* os) { *os << c.name; }
class BadBlock : public ::testing::TestWithParam<BadBlockCase> {};

TEST_P(BadBlock, IsRefusedAndTheBitmapKeepsItsPicture) {
  const BadBlockCase& c = GetParam();
  TBitmap b;
  // One kA pixel that must still be there after the failed load.
  b.SetSize(1, 1);
  b.Pixels().SetPixel(0, 0, kA);
  try {
    LoadPictureData(b, c.block());
    FAIL() << "a malformed block was loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_THAT(e.what(), HasSubstr(c.message_part));
  }
  EXPECT_EQ(PixelsOf(b), std::vector<TColor>{kA});
}

// A block must hold its 4-byte count and exactly that many bytes after it; the numbers in these
// messages come from the 78-byte valid file.
const BadBlockCase kBadBlocks[] = {
    {"Empty", [] { return Bytes{}; }, "picture block of 0 bytes has no byte count"},
    {"ShorterThanItsCount",
     [] {
       // Three bytes, one short of a whole count.
       return Bytes{1, 0, 0};
     },
     "picture block of 3 bytes has no byte count"},
    {"CountTooLarge", [] { return Block(ValidFile(), 79); }, "count says 79 bytes but 78 follow"},
    {"CountTooSmall", [] { return Block(ValidFile(), 77); }, "count says 77 bytes but 78 follow"},
    {"CountHuge", [] { return Block(ValidFile(), 0xFFFFFFFFu); }, "count says 4294967295 bytes"},
    {"CountRightFileWrong",
     [] {
       // The count agrees with the file, so the refusal has to come from the file's own check of
       // its first two bytes.
       Bytes file = ValidFile();
       file[0] = 'X';
       return Block(file, static_cast<std::uint32_t>(file.size()));
     },
     "does not start with \"BM\""},
    {"CountOnly", [] { return Block(Bytes{}, 0); }, "file of 0 bytes is shorter than"},
};
INSTANTIATE_TEST_SUITE_P(Malformed, BadBlock, ::testing::ValuesIn(kBadBlocks),
                         [](const ::testing::TestParamInfo<BadBlockCase>& row) { return std::string(row.param.name); });

}  // namespace
