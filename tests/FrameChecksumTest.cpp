// The replay's frame checksum: the same colours give the same number whatever
// order the target keeps the channels in, and any one changed pixel shows.
#include "replay/FrameChecksum.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 2;
const std::vector<TColor> kColours = {0x123456, 0xFFFFFF, 0x000000, 0xA1B2C3, 0x0F00F0, 0x808080};

Surface Frame(const std::vector<TColor>& colours) {
  Surface s;
  s.Reset(kWidth, kHeight, false);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) s.SetPixel(x, y, colours[static_cast<std::size_t>(y * kWidth + x)]);
  return s;
}

// FNV-1a over red, green, blue and an opaque alpha, from the colours alone:
// no word is involved, so this is the number both targets must print.
std::uint64_t ChecksumOfColours(const std::vector<TColor>& colours) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const TColor c : colours)
    for (const std::uint8_t byte : {GetRValue(c), GetGValue(c), GetBValue(c), std::uint8_t{0xFF}}) {
      hash ^= byte;
      hash *= 0x100000001b3u;
    }
  return hash;
}

TEST(FrameChecksum, IsTheChecksumOfTheColoursOnEveryTarget) {
  EXPECT_EQ(FrameChecksum(Frame(kColours)), ChecksumOfColours(kColours));
}

// One channel of one pixel off by a single bit, at either end of the frame,
// and a pixel with red and blue exchanged (a word read in the wrong order).
TEST(FrameChecksum, AnyOnePixelThatDiffersShows) {
  struct Change {
    const char* name;
    std::size_t pixel;
    TColor colour;
  };
  const std::vector<Change> changes = {
      {"RedLowBit", 0, 0x133456},  {"GreenLowBit", 0, 0x123556}, {"BlueLowBit", 0, 0x123457},
      {"RedHighBit", 5, 0x008080}, {"BlueHighBit", 5, 0x808000}, {"RedAndBlueExchanged", 3, 0xC3B2A1},
  };
  const std::uint64_t original = FrameChecksum(Frame(kColours));
  for (const Change& change : changes) {
    std::vector<TColor> colours = kColours;
    colours[change.pixel] = change.colour;
    EXPECT_NE(FrameChecksum(Frame(colours)), original) << change.name;
  }
}

TEST(FrameChecksum, TwoPixelsExchangedShow) {
  std::vector<TColor> colours = kColours;
  std::swap(colours[0], colours[3]);
  EXPECT_NE(FrameChecksum(Frame(colours)), FrameChecksum(Frame(kColours)));
}

}  // namespace
