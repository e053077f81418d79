// The opaque spans of a see-through picture: which columns of each row they
// hold, and a draw through them that gives, bit for bit, what the two raster
// operations give (SRCAND through the mask, then SRCPAINT from the image),
// for every span length, clip and source window, each way the processor can
// draw rows, and the cases that must fall back to those operations.
#include "platform/drawing/OpaqueSpans.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr TColor kKey = clBlack;

std::vector<TColor> PixelsOf(const Surface& s) {
  std::vector<TColor> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) out.push_back(s.Pixel(x, y));
  return out;
}

// A colour for each place that differs from its neighbours and from the key.
TColor Colour(int x, int y, unsigned seed) {
  const TColor c = ((static_cast<unsigned>(x * 7 + y * 13) + seed) * 2654435761u >> 8) & 0xFFFFFFu;
  return c == kKey ? 0x010203 : c;
}

// A picture as the sprite holds it, its mask and keyed image, from rows of
// text: '.' is the key colour (see-through), anything else opaque.
struct Picture {
  Surface mask;
  Surface image;
};

Picture MakePicture(const std::vector<std::string>& rows, bool monochrome = false) {
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  Picture p;
  p.mask.Reset(width, height, false);
  p.image.Reset(width, height, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool key = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.';
      p.mask.SetPixel(x, y, key ? clWhite : clBlack);
      p.image.SetPixel(x, y, key ? clBlack : (monochrome ? clWhite : Colour(x, y, 3)));
    }
  if (monochrome) {
    p.mask.ConvertToMonochrome();
    p.image.ConvertToMonochrome();
  }
  return p;
}

Surface Destination(int width, int height, bool monochrome = false) {
  Surface s;
  s.Reset(width, height, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.SetPixel(x, y, (x + y) % 4 == 0 ? clWhite : Colour(x, y, 1));
  if (monochrome) s.ConvertToMonochrome();
  return s;
}

// Every length a row's span can take a different way through the draw (one
// word; two and three; four to seven; eight to sixteen; three blocks and more
// before the last one; a loop beyond), rows with holes, and see-through rows
// above, between and below.
const std::vector<std::string> kShapes = {
    "........................................", ".....x..................................",
    "......xx................................", ".......xxx..............................",
    "..xxxxx.................................", "xxxxxxxx................................",
    "...............................xxxxxxxxx", "........................................",
    "....xxxxxxxxxxxxxxxx....................", "....xxxxxxxxxxxxxxxxx...................",
    "xxxxxxxxxxxxxxxxxxxxxxxxx...............", "......xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.",
    "xx..x...xxxx..........x.........xxxxxx.x", "x......................................x",
    "........................................",
};

// ---------------------------------------------------------------------------
// What Build finds.

TEST(OpaqueSpans, EachRowSpansItsFirstToItsLastOpaquePixel) {
  OpaqueSpans spans;
  const Picture p = MakePicture({"......", "..xx..", ".x..x.", "xxxxxx", "......"});
  spans.Build(p.mask, p.image);
  ASSERT_TRUE(spans.Describe(p.mask, p.image));
  struct Expected {
    int begin, end;
    bool solid;
  };
  const Expected expected[] = {{0, 0, false}, {2, 4, true}, {1, 5, false}, {0, 6, true}, {0, 0, false}};
  ASSERT_EQ(spans.Rows().size(), std::size(expected));
  for (std::size_t y = 0; y < spans.Rows().size(); ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_EQ(spans.Rows()[y].begin, expected[y].begin);
    EXPECT_EQ(spans.Rows()[y].end, expected[y].end);
    EXPECT_EQ(spans.Rows()[y].solid, expected[y].solid);
  }
  EXPECT_EQ(spans.Top(), 1);
  EXPECT_EQ(spans.Bottom(), 4);
}

TEST(OpaqueSpans, APictureAllKeyShowsNoRowAndOneWithoutKeyIsSolidThroughout) {
  OpaqueSpans spans;
  const Picture none = MakePicture({"...", "..."});
  spans.Build(none.mask, none.image);
  EXPECT_EQ(spans.Top(), spans.Bottom());
  for (const OpaqueSpans::Row& row : spans.Rows()) EXPECT_EQ(row.begin, row.end);

  const Picture all = MakePicture({"xxx", "xxx"});
  spans.Build(all.mask, all.image);  // rebuilt in place
  EXPECT_EQ(spans.Top(), 0);
  EXPECT_EQ(spans.Bottom(), 2);
  for (const OpaqueSpans::Row& row : spans.Rows()) {
    EXPECT_EQ(row.begin, 0);
    EXPECT_EQ(row.end, 3);
    EXPECT_TRUE(row.solid);
  }
}

TEST(OpaqueSpans, CopyMasksMarkTheColumnsThatComeOutAsTheImage) {
  OpaqueSpans spans;
  const Picture p = MakePicture({"......", "..xx..", ".x..x.", "xxxxxx", "......"});
  spans.Build(p.mask, p.image);
  const std::vector<std::uint32_t> expected = {0b000000, 0b001100, 0b010010, 0b111111, 0b000000};
  EXPECT_EQ(spans.CopyMasks(), expected);

  // Column 31 is the last a mask holds.
  const Picture widest = MakePicture({std::string(31, '.') + "x"});
  spans.Build(widest.mask, widest.image);
  EXPECT_EQ(spans.CopyMasks(), std::vector<std::uint32_t>{0x80000000u});
}

// Copy masks stand only for pictures drawn by copying alone, within their width.
TEST(OpaqueSpans, PicturesThatCannotBeCopiedHaveNoCopyMasks) {
  OpaqueSpans spans;
  const Picture wider = MakePicture({std::string(OpaqueSpans::kMaxCopyWidth, 'x') + "x"});
  spans.Build(wider.mask, wider.image);
  EXPECT_TRUE(spans.CopyMasks().empty());

  // One pixel whose mask keeps some of the destination where its image has
  // colour: it needs both, so the picture is no copy.
  Picture mixed = MakePicture({"x.x", "xxx"});
  mixed.mask.SetPixel(1, 1, 0x0000FF);
  spans.Build(mixed.mask, mixed.image);
  EXPECT_TRUE(spans.CopyMasks().empty());
  // A see-through pixel with colour in its image is drawn as an OR.
  mixed = MakePicture({"x.x"});
  mixed.image.SetPixel(1, 0, 0x00FF00);
  spans.Build(mixed.mask, mixed.image);
  EXPECT_TRUE(spans.CopyMasks().empty());
}

TEST(OpaqueSpans, MaskAndImageOfDifferentSizesOrFormatsGiveNone) {
  OpaqueSpans spans;
  const Picture p = MakePicture({"x.", ".x"});
  Surface narrower;
  narrower.Reset(1, 2, false);
  spans.Build(p.mask, narrower);
  EXPECT_FALSE(spans.Describe(p.mask, narrower));
  EXPECT_TRUE(spans.Rows().empty());
  EXPECT_TRUE(spans.CopyMasks().empty());
  Surface monochrome = p.image;
  monochrome.ConvertToMonochrome();
  spans.Build(p.mask, monochrome);
  EXPECT_FALSE(spans.Describe(p.mask, monochrome));
}

// ---------------------------------------------------------------------------
// Drawing through the spans against the two raster operations, each way this
// processor can draw rows.

const char* NameOf(SpanRows way) { return way == SpanRows::kBlocks ? "Blocks" : "MaskedStores"; }

class OpaqueSpansDraw : public testing::TestWithParam<SpanRows> {
 protected:
  void SetUp() override {
    if (!UseSpanRows(GetParam())) GTEST_SKIP() << "this processor cannot draw rows that way";
  }
  void TearDown() override { UseSpanRows(used_before_); }

 private:
  SpanRows used_before_ = SpanRowsInUse();
};

INSTANTIATE_TEST_SUITE_P(EachWay, OpaqueSpansDraw, testing::Values(SpanRows::kBlocks, SpanRows::kMaskedStores),
                         [](const testing::TestParamInfo<SpanRows>& way) { return NameOf(way.param); });

// The first width columns of rows.
std::vector<std::string> Cut(const std::vector<std::string>& rows, int width) {
  std::vector<std::string> cut;
  for (const std::string& row : rows) cut.push_back(row.substr(0, static_cast<std::size_t>(width)));
  return cut;
}

struct Window {
  int x, y, width, height, x_src, y_src;
};

// Destination places and source windows: inside, past each edge, the whole
// width of the picture (nothing cut from a span) and parts of it (spans cut,
// as a frame of a strip is), from outside the picture, and absurd coordinates.
std::vector<Window> Windows() {
  std::vector<Window> windows;
  const std::pair<int, int> columns[] = {{0, 40}, {3, 30}, {8, 8}, {13, 1}, {-2, 45}, {35, 10}, {31, 9}};
  const std::pair<int, int> rows[] = {{0, 15}, {2, 5}, {-3, 9}, {10, 20}};
  const int xs[] = {-41, -17, -3, 0, 1, 9, 30, 49};
  const int ys[] = {-15, -5, 0, 3, 8, 19};
  for (const auto& [x_src, width] : columns)
    for (const auto& [y_src, height] : rows)
      for (const int x : xs)
        for (const int y : ys) windows.push_back({x, y, width, height, x_src, y_src});
  windows.push_back({INT_MAX - 1, INT_MIN + 1, INT_MAX, INT_MAX, INT_MIN, INT_MAX});
  windows.push_back({INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0});
  windows.push_back({0, 0, 0, 15, 0, 0});
  return windows;
}

std::string Name(const Window& w) {
  return "at (" + std::to_string(w.x) + ", " + std::to_string(w.y) + "), " + std::to_string(w.width) + " by " +
         std::to_string(w.height) + " from (" + std::to_string(w.x_src) + ", " + std::to_string(w.y_src) + ")";
}

// Draws p through spans and through the two operations, each on its own copy
// of dst, at every window; stops at the first window where they differ. p is
// a copy, sharing the caller's pixels, as the drawing calls take no const.
void ExpectSameAsTwoOperations(Picture p, const OpaqueSpans& spans, const Surface& dst) {
  for (const Window& w : Windows()) {
    Surface through_spans = dst;
    Surface two_calls = dst;
    const bool anded = BitBlt(&two_calls, w.x, w.y, w.width, w.height, &p.mask, w.x_src, w.y_src, SRCAND);
    const bool painted = BitBlt(&two_calls, w.x, w.y, w.width, w.height, &p.image, w.x_src, w.y_src, SRCPAINT);
    const bool drawn =
        BitBltOpaqueSpans(&through_spans, w.x, w.y, w.width, w.height, &p.mask, &p.image, spans, w.x_src, w.y_src);
    ASSERT_EQ(drawn, anded && painted) << Name(w);
    ASSERT_EQ(PixelsOf(through_spans), PixelsOf(two_calls)) << Name(w);
  }
}

// Widths with copy masks of one chunk and two (and one short of a chunk),
// and one without.
TEST_P(OpaqueSpansDraw, GivesWhatTheTwoRasterOperationsGiveForEverySpanAndWindow) {
  for (const int width : {40, 32, 20, 16, 9}) {
    SCOPED_TRACE("picture " + std::to_string(width) + " wide");
    const std::vector<std::string> shapes = Cut(kShapes, width);
    const Picture p = MakePicture(shapes);
    OpaqueSpans spans;
    spans.Build(p.mask, p.image);
    EXPECT_EQ(spans.CopyMasks().empty(), width > OpaqueSpans::kMaxCopyWidth);
    ExpectSameAsTwoOperations(p, spans, Destination(50, 20));
    // The sources are only read.
    EXPECT_EQ(PixelsOf(p.mask), PixelsOf(MakePicture(shapes).mask));
    EXPECT_EQ(PixelsOf(p.image), PixelsOf(MakePicture(shapes).image));
  }
}

TEST_P(OpaqueSpansDraw, MonochromeThroughoutGivesWhatTheTwoOperationsGive) {
  for (const int width : {40, 20}) {
    SCOPED_TRACE("picture " + std::to_string(width) + " wide");
    const Picture p = MakePicture(Cut(kShapes, width), true);
    OpaqueSpans spans;
    spans.Build(p.mask, p.image);
    ASSERT_TRUE(spans.Describe(p.mask, p.image));
    ExpectSameAsTwoOperations(p, spans, Destination(50, 20, true));
  }
}

// A mask and image that no sprite makes: masks of any colour, images with
// colour where the mask is white. Every row then needs both operations.
TEST_P(OpaqueSpansDraw, AnyMaskAndImageGiveWhatTheTwoOperationsGive) {
  Picture p = MakePicture(kShapes);
  for (int y = 0; y < p.mask.Height(); ++y)
    for (int x = 0; x < p.mask.Width(); ++x) {
      if ((x + 2 * y) % 5 == 0) p.mask.SetPixel(x, y, Colour(x, y, 7));
      if ((x + y) % 7 == 0) p.image.SetPixel(x, y, Colour(x, y, 9));
    }
  OpaqueSpans spans;
  spans.Build(p.mask, p.image);
  ExpectSameAsTwoOperations(p, spans, Destination(50, 20));
}

// Spans that do not describe the surfaces they are given (stale after a
// change of size, or of another format than the destination) are not used.
TEST_P(OpaqueSpansDraw, FallsBackToTheOperationsWhereTheSpansCannotStandForThem) {
  const Picture built_from = MakePicture({"xxxx", "xxxx"});
  OpaqueSpans stale;
  stale.Build(built_from.mask, built_from.image);
  ExpectSameAsTwoOperations(MakePicture(kShapes), stale, Destination(50, 20));
  ExpectSameAsTwoOperations(MakePicture(kShapes), OpaqueSpans(), Destination(50, 20));

  const Picture colour = MakePicture(kShapes);
  OpaqueSpans spans;
  spans.Build(colour.mask, colour.image);
  Surface monochrome_dst = Destination(50, 20, true);
  ExpectSameAsTwoOperations(colour, spans, monochrome_dst);
}

TEST_P(OpaqueSpansDraw, MissingOrAliasedSurfacesAreHandledAsBitBltMaskedHandlesThem) {
  Picture p = MakePicture({"x.", ".x"});
  OpaqueSpans spans;
  spans.Build(p.mask, p.image);
  Surface dst = Destination(2, 2);
  const std::vector<TColor> before = PixelsOf(dst);
  EXPECT_FALSE(BitBltOpaqueSpans(nullptr, 0, 0, 2, 2, &p.mask, &p.image, spans, 0, 0));
  EXPECT_FALSE(BitBltOpaqueSpans(&dst, 0, 0, 2, 2, nullptr, nullptr, spans, 0, 0));
  EXPECT_EQ(PixelsOf(dst), before);

  // The image drawn onto itself through its own spans: the two operations,
  // each reading the source as it was.
  Surface self = p.image;
  Surface expected = p.image;
  OpaqueSpans own;
  own.Build(p.mask, self);
  EXPECT_TRUE(BitBltOpaqueSpans(&self, 1, 0, 2, 2, &p.mask, &self, own, 0, 0));
  BitBltMasked(&expected, 1, 0, 2, 2, &p.mask, &expected, 0, 0);
  EXPECT_EQ(PixelsOf(self), PixelsOf(expected));
}

}  // namespace

// A failure names the way, not its bytes.
void PrintTo(SpanRows way, std::ostream* out) { *out << NameOf(way); }
